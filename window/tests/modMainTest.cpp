// SPDX-License-Identifier: MIT
// The date box's key filter over every 16-bit code.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "modMain.h"

namespace {

TEST(FilterDateKey, KeepsDigitsSlashBackspaceAndTabOnly) {
    for (int32_t code = std::numeric_limits<int16_t>::min();
         code <= std::numeric_limits<int16_t>::max(); ++code) {
        const bool kept = code == 8 || code == 9 || code == 47 || (code >= 48 && code <= 57);
        auto key = static_cast<int16_t>(code);
        modMain::FilterDateKey(key);
        ASSERT_EQ(key, kept ? code : 0) << "code " << code;
    }
}

}  // namespace
