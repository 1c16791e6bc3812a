// SPDX-License-Identifier: MIT
// PERSIANDATE_API marks each function and variable that the library exports. A shared build
// compiles everything else hidden, so that only the documented interface is linked against.
#pragma once

#if defined(_WIN32) && defined(PERSIANDATE_SHARED)
#ifdef PERSIANDATE_BUILDING
#define PERSIANDATE_API __declspec(dllexport)
#else
#define PERSIANDATE_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define PERSIANDATE_API __attribute__((visibility("default")))
#else
#define PERSIANDATE_API
#endif
