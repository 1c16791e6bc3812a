// SPDX-License-Identifier: MIT
// How test failures show the module's values: dates as year/month/day, texts as UTF-8.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include <persiandate/modPersianDate.h>

// In the namespace of DateParts itself, where GoogleTest's lookup finds it.
namespace persian {

inline void PrintTo(const DateParts& parts, std::ostream* out) {
    *out << parts.Year << '/' << parts.Month << '/' << parts.Day;
}

}  // namespace persian

namespace testing_text {

// Code points as \uXXXX beyond ASCII, so that a failure shows exactly what a text holds.
inline std::string show(std::u16string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char16_t c : text) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(c >> shift) & 0xF];
        }
    }
    return out + "\"";
}

}  // namespace testing_text
