// SPDX-License-Identifier: MIT
// Every public header, under its own name and its former flat name, and nothing else: compiled
// by CheckCxx17Error.cmake as C++17 (one #error) and as C++20 (no error).
#include <modHost.h>
#include <modPersianDate.h>
#include <persianDateVersion.h>
#include <persiandate/date.h>
#include <persiandate/dateParts.h>
#include <persiandate/export.h>
#include <persiandate/hijri.h>
#include <persiandate/holidays.h>
#include <persiandate/modHost.h>
#include <persiandate/modPersianDate.h>
#include <persiandate/version.h>

int main() {
    return 0;
}
