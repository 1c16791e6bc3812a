// SPDX-License-Identifier: MIT
// A literal format string with a conversion persian::format does not know must not compile:
// built with PERSIANDATE_PATTERN "{:%H}" by a test that expects the build to fail, and with a
// known pattern as part of the tests, so that the file itself is known to compile.
#include <string>

#include <persiandate/date.h>
#include <persiandate/fmt.h>

#ifndef PERSIANDATE_PATTERN
#define PERSIANDATE_PATTERN "{:%Y/%m/%d}"
#endif

int main() {
    const std::string text = fmt::format(PERSIANDATE_PATTERN, persian::date{1404, 1, 1});
    return text == "1404/01/01" ? 0 : 1;
}
