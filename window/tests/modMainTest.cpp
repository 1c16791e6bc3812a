// SPDX-License-Identifier: MIT
// The date box's digit mapping and key filter over every 16-bit code.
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

// The Unicode digit blocks: Arabic-Indic U+0660..U+0669 and Extended Arabic-Indic (Persian)
// U+06F0..U+06F9, each in the order zero to nine.
TEST(MapDigitKey, MapsPersianAndArabicIndicDigitsOnly) {
    for (int32_t code = std::numeric_limits<int16_t>::min();
         code <= std::numeric_limits<int16_t>::max(); ++code) {
        int32_t expected = code;
        if (code >= 0x0660 && code <= 0x0669) expected = '0' + (code - 0x0660);
        if (code >= 0x06F0 && code <= 0x06F9) expected = '0' + (code - 0x06F0);
        auto key = static_cast<int16_t>(code);
        modMain::MapDigitKey(key);
        ASSERT_EQ(key, expected) << "code " << code;
    }
}

TEST(MapDigitKey, KnownDigits) {
    const struct {
        int16_t code, ascii;
    } cases[] = {{0x06F0, '0'}, {0x06F4, '4'},    {0x06F9, '9'},    {0x0660, '0'},   {0x0665, '5'},
                 {0x0669, '9'}, {0x066A, 0x066A}, {0x06EF, 0x06EF}, {0x06FA, 0x06FA}};
    for (const auto& c : cases) {
        int16_t key = c.code;
        modMain::MapDigitKey(key);
        EXPECT_EQ(key, c.ascii) << "code " << c.code;
    }
}

}  // namespace
