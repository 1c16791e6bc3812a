// SPDX-License-Identifier: MIT
// PERSIANDATE_API marks each function and variable that the library exports. A shared build
// compiles everything else hidden, so that only the documented interface is linked against.
//
// Every public header includes this one first: a compiler in an older language mode gets one
// #error here, and each header's body is skipped (#if PERSIANDATE_CXX20), so that the error is
// not buried under the errors of the C++20 code that follows.
#pragma once

#if defined(_MSVC_LANG) && _MSVC_LANG > __cplusplus
#define PERSIANDATE_CPLUSPLUS \
    _MSVC_LANG  // MSVC keeps __cplusplus at 199711L without /Zc:__cplusplus
#else
#define PERSIANDATE_CPLUSPLUS __cplusplus
#endif

#if PERSIANDATE_CPLUSPLUS >= 202002L
#define PERSIANDATE_CXX20 1
#else
#define PERSIANDATE_CXX20 0
#error "PersianDate needs C++20: compile with -std=c++20 (MSVC: /std:c++20) or later"
#endif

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
