// SPDX-License-Identifier: MIT
#include "monthCalendar.h"

#include <array>
#include <cmath>
#include <string>

namespace pdate {
namespace {

constexpr bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// U+200B to U+200F are E2 80 8B to E2 80 8F.
constexpr bool isZeroWidthAt(std::string_view text, std::size_t i) {
    return text.size() - i >= 3 && text[i] == '\xE2' && text[i + 1] == '\x80' &&
           text[i + 2] >= '\x8B' && text[i + 2] <= '\x8F';
}

// One character's bytes at the front of text (a lead byte and its continuation bytes).
std::string_view firstCharacter(std::string_view text) {
    std::size_t n = 1;
    while (n < text.size() && isContinuationByte(text[n])) ++n;
    return text.substr(0, text.empty() ? 0 : n);
}

// The weekday of the day that begins at julianDay, 0 for Saturday to 6 for Friday (0 for a
// julianDay that is no day, which the callers never pass).
int32_t weekdayFromSaturday(double julianDay) {
    if (!(std::fabs(julianDay) < 1e15)) return 0;
    return weekdayOfDay(static_cast<int64_t>(std::floor(julianDay))) - 1;  // [0, 6]
}

// A line of display columns, each one character (or blank), joined without trailing blanks.
class Columns {
  public:
    static constexpr std::size_t Width = 7 * 3 + 1;  // seven days and a closing bracket's room

    void clear() { cells_.fill(" "); }
    void place(std::size_t column, std::string_view character) { cells_[column] = character; }
    // Puts text's characters so that the last one is in column `last`.
    void placeRightAligned(std::size_t last, std::string_view text) {
        std::size_t count = displayWidth(text);
        std::size_t column = last + 1 - count;
        while (!text.empty()) {
            const std::string_view character = firstCharacter(text);
            cells_[column++] = character;
            text.remove_prefix(character.size());
        }
    }
    void write(Output& output) const {
        std::size_t end = Width;
        while (end > 0 && cells_[end - 1] == " ") --end;
        for (std::size_t i = 0; i < end; ++i) output.write(cells_[i]);
        output.put('\n');
    }

  private:
    std::array<std::string_view, Width> cells_{};
};

// The last column of the day numbers in weekday column k (0 for Saturday).
constexpr std::size_t lastColumnOf(int32_t k) {
    return static_cast<std::size_t>(3 * k + 2);
}

}  // namespace

std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i])) continue;
        if (isZeroWidthAt(text, i)) continue;
        ++width;
    }
    return width;
}

std::optional<DateParts> readYearMonth(std::string_view text, PersianCalendarRule rule) {
    // YEAR/MONTH/1 is always read year-first, so the library's own reading of typed dates
    // gives the year and the month.
    std::string date(text);
    date += "/1";
    return readPersianText(date, rule);
}

void writeMonthCalendar(Output& output, const DateParts& month, std::optional<int32_t> today,
                        const FormatOptions& options) {
    const DateParts first{month.Year, month.Month, 1};
    const std::string title = formatPersianDate(first, "%B %Y", options);
    const std::size_t titleWidth = displayWidth(title);
    // Centred over the columns of the digits, 1 to 20.
    constexpr std::size_t digitsWidth = 20;
    const std::size_t indent = titleWidth < digitsWidth ? 1 + (digitsWidth - titleWidth) / 2 : 0;
    for (std::size_t i = 0; i < indent; ++i) output.put(' ');
    output.write(title);
    output.put('\n');

    // The weekday initials: the first character of each weekday's name, taken from the seven
    // days from the month's first Saturday on.
    const double firstDay = persianToJulianDay(first, options.rule);
    const int32_t firstColumn = weekdayFromSaturday(firstDay);
    std::array<std::string, 7> names;
    Columns line;
    line.clear();
    for (int32_t k = 0; k < 7; ++k) {
        const DateParts day{month.Year, month.Month, 1 + (k - firstColumn + 7) % 7};
        names[static_cast<std::size_t>(k)] = formatPersianDate(day, "%A", options);
        line.place(lastColumnOf(k), firstCharacter(names[static_cast<std::size_t>(k)]));
    }
    line.write(output);

    const int32_t length = persianMonthDays(month.Month, month.Year, options.rule);
    std::array<std::string, 31> numbers;
    line.clear();
    for (int32_t day = 1; day <= length; ++day) {
        const int32_t k = (firstColumn + day - 1) % 7;
        std::string& number = numbers[static_cast<std::size_t>(day - 1)];
        number = formatPersianDate({month.Year, month.Month, day}, "%-d", options);
        const std::size_t last = lastColumnOf(k);
        line.placeRightAligned(last, number);
        if (today == day) {
            line.place(last - displayWidth(number), "[");
            line.place(last + 1, "]");
        }
        if (k == 6 || day == length) {
            line.write(output);
            line.clear();
        }
    }
}

}  // namespace pdate
