// SPDX-License-Identifier: MIT
// Prints today's Persian date and weekday, for example "1405/10/1 - سه‌شنبه" on 2026-12-22,
// a Tuesday.
#include <cstdio>
#include <string>
#include <string_view>

#include "modPersianDate.h"

namespace {

// UTF-16 to UTF-8, enough for the module's texts (no surrogate pairs among them).
std::string toUtf8(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

int main() {
    const modHost::DateValue today = modHost::Today();
    const std::u16string date = modPersianDate::DateToPersianText(today);
    const std::u16string_view weekday = modPersianDate::PersianWeekdayName(modHost::Weekday(today));
    std::printf("%s - %s\n", toUtf8(date).c_str(), toUtf8(weekday).c_str());
}
