// SPDX-License-Identifier: MIT
#include "monthCalendar.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "text.h"

namespace pdate {
namespace {

// One character's bytes at the front of text (a lead byte and its continuation bytes).
std::string_view firstCharacter(std::string_view text) {
    std::size_t n = 1;
    while (n < text.size() && isContinuationByte(text[n])) ++n;
    return text.substr(0, text.empty() ? 0 : n);
}

// Select Graphic Rendition sequences: red, reverse video, both, and back to normal.
constexpr std::string_view Red = "\x1B[31m";
constexpr std::string_view Reverse = "\x1B[7m";
constexpr std::string_view ReverseRed = "\x1B[7;31m";
constexpr std::string_view Normal = "\x1B[0m";

// A line being written, with the number of columns it takes so far.
struct Line {
    std::string text;
    std::size_t width = 0;

    void add(std::string_view part, std::size_t columns) {
        text += part;
        width += columns;
    }
    void add(std::string_view characters) { add(characters, displayWidth(characters)); }
    void padTo(std::size_t column) {
        if (width < column) add(std::string(column - width, ' '), column - width);
    }
    // A character or number in its cell: after a mark, in a colour when one is given.
    void addCell(std::string_view characters, std::string_view color) {
        add(LeftToRightMark, 0);
        if (!color.empty()) text += color;
        add(characters);
        if (!color.empty()) text += Normal;
    }
};

// The lines of one month, each without its leading mark.
using Block = std::vector<Line>;

constexpr std::size_t BlockWidth = 7 * 3 + 1;  // seven days and a closing bracket's room
constexpr std::size_t Gap = 2;                 // between blocks side by side
constexpr std::size_t DigitsWidth = 20;        // the columns of the digits, 1 to 20

// The last column of the day numbers in weekday column k (0 for Saturday).
constexpr std::size_t lastColumnOf(int32_t k) {
    return static_cast<std::size_t>(3 * k + 2);
}

// Text centred over the columns from `first` on, `width` of them.
Line centred(std::string_view text, std::size_t first, std::size_t width) {
    Line line;
    const std::size_t textWidth = displayWidth(text);
    line.padTo(textWidth < width ? first + (width - textWidth) / 2 : 0);
    line.add(text, textWidth);
    return line;
}

Block monthBlock(const DateParts& month, std::string_view titlePattern,
                 std::optional<DateParts> today, const GridOptions& options) {
    const FormatOptions& format = options.format;
    Block block;
    const DateParts first{month.Year, month.Month, 1};
    block.push_back(centred(formatPersianDate(first, titlePattern, format), 1, DigitsWidth));

    // The weekday initials: the first character of each weekday's name, taken from the seven
    // days from the month's first Saturday on. The callers pass only months that exist.
    const Day firstDay = persianToDay(first, format.rule).value();
    const int32_t firstColumn = weekdayFromSaturday(firstDay);
    Line& initials = block.emplace_back();
    for (int32_t k = 0; k < 7; ++k) {
        const DateParts day{month.Year, month.Month, 1 + (k - firstColumn + 7) % 7};
        const std::string name = formatPersianDate(day, "%A", format);
        initials.padTo(lastColumnOf(k));
        initials.addCell(firstCharacter(name), options.color && k == 6 ? Red : "");
    }

    const int32_t length = persianMonthDays(month.Month, month.Year, format.rule);
    const bool todayHere = today && today->Year == month.Year && today->Month == month.Month;
    Line row;
    for (int32_t day = 1; day <= length; ++day) {
        const int32_t k = (firstColumn + day - 1) % 7;
        const std::string number = formatPersianDate({month.Year, month.Month, day}, "%-d", format);
        const std::size_t start = lastColumnOf(k) + 1 - displayWidth(number);
        const bool isToday = todayHere && today->Day == day;
        const bool holiday = options.holidays && isHoliday(firstDay + std::chrono::days{day - 1});
        const bool red = k == 6 || holiday;  // Fridays and holidays, as printed calendars show them
        if (isToday && !options.color) {
            row.padTo(start - 1);
            row.add(LeftToRightMark, 0);
            row.add("[", 1);
            row.add(number);
            row.add("]", 1);
        } else {
            row.padTo(start);
            row.addCell(number, !options.color ? ""
                                : isToday      ? (red ? ReverseRed : Reverse)
                                : red          ? Red
                                               : "");
            // The mark takes the column of the next day's opening bracket, which wins it.
            const bool bracketNext = todayHere && today->Day == day + 1 && k != 6;
            if (holiday && !options.color && !bracketNext) row.add("*", 1);
        }
        if (k == 6 || day == length) block.push_back(std::exchange(row, Line{}));
    }
    return block;
}

// Writes blocks side by side, each line beginning with a mark and each block's part of it
// after one.
void writeBlocks(Output& output, std::span<const Block> blocks) {
    std::size_t height = 0;
    for (const Block& block : blocks) height = std::max(height, block.size());
    for (std::size_t i = 0; i < height; ++i) {
        Line line;
        line.add(LeftToRightMark, 0);
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (i >= blocks[b].size() || blocks[b][i].width == 0) continue;
            const std::size_t start = b * (BlockWidth + Gap);
            if (b > 0) {
                line.padTo(start);
                line.add(LeftToRightMark, 0);
            }
            line.add(blocks[b][i].text, blocks[b][i].width);
        }
        output.write(line.text);
        output.put('\n');
    }
}

}  // namespace

std::optional<DateParts> readYearMonth(std::string_view text, PersianCalendarRule rule) {
    // YEAR/MONTH/1 is always read year-first, so the library's own reading of typed dates
    // gives the year and the month.
    std::string date(text);
    date += "/1";
    return readPersianText(date, rule);
}

std::optional<int32_t> readYear(std::string_view text, PersianCalendarRule rule) {
    std::string date(text);
    date += "/1/1";
    const auto first = readPersianText(date, rule);
    if (!first) return std::nullopt;
    return first->Year;
}

void writeMonths(Output& output, std::span<const DateParts> months, std::optional<DateParts> today,
                 const GridOptions& options) {
    std::vector<Block> blocks;
    for (const DateParts& month : months)
        blocks.push_back(monthBlock(month, "%B %Y", today, options));
    writeBlocks(output, blocks);
}

void writeYear(Output& output, int32_t year, std::optional<DateParts> today,
               const GridOptions& options) {
    constexpr std::size_t Width = 3 * BlockWidth + 2 * Gap;
    // Centred over the digits of the three columns.
    const Line title = centred(formatPersianDate({year, 1, 1}, "%Y", options.format), 1,
                               Width - BlockWidth + DigitsWidth);
    output.write(LeftToRightMark);
    output.write(title.text);
    output.put('\n');
    for (int32_t row = 0; row < 4; ++row) {
        output.write(LeftToRightMark);
        output.put('\n');
        std::array<Block, 3> blocks;
        for (int32_t column = 0; column < 3; ++column)
            blocks[static_cast<std::size_t>(column)] =
                monthBlock({year, 3 * row + column + 1, 1}, "%B", today, options);
        writeBlocks(output, blocks);
    }
}

}  // namespace pdate
