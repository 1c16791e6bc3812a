// SPDX-License-Identifier: MIT
// What wasi-libc leaves out and the library's host layer names: tzset (WASI has no time zones,
// so engineAbi.cpp defines it to do nothing; the package never asks the module for today).
#pragma once
#ifdef __cplusplus
extern "C" {
#endif
void tzset(void);
#ifdef __cplusplus
}
#endif
