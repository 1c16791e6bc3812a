// SPDX-License-Identifier: MIT
// The date type of the procedures: year, month and day fields, Persian or Gregorian as the
// operation says. modPersianDate::DateParts and modHost::CivilDate name it.
#pragma once

#include <persiandate/export.h>
#if PERSIANDATE_CXX20

#include <cstdint>

namespace persian {

// A date's fields; {0, 0, 0} stands for "no date" (no day has month 0).
struct DateParts {
    int32_t Year;
    int32_t Month;
    int32_t Day;
    friend constexpr bool operator==(const DateParts&, const DateParts&) = default;
};

}  // namespace persian

#endif  // PERSIANDATE_CXX20
