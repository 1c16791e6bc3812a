// SPDX-License-Identifier: MIT
#include "monthCalendar.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "bidi.h"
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
    // A character or number in its cell, in a colour when one is given.
    void addCell(std::string_view characters, std::string_view color) {
        if (!color.empty()) text += color;
        add(characters);
        if (!color.empty()) text += Normal;
    }
};

// The lines of one month, without the marks that begin a line.
using Block = std::vector<Line>;

constexpr std::size_t Gap = 2;  // between blocks side by side

// The columns of a month's block: an optional column of week numbers, then seven cells of the
// day numbers (three columns each, four with the days of the year), then room for a closing
// bracket.
struct Layout {
    std::size_t week;  // the week numbers' columns, the blank after them included
    std::size_t cell;
    std::size_t width() const { return week + 7 * cell + 1; }
    // The last column of the day numbers in weekday column k (0 for Saturday).
    std::size_t lastColumnOf(int32_t k) const {
        return week + cell * static_cast<std::size_t>(k) + cell - 1;
    }
    // The columns of the digits, the first and their count.
    std::size_t digitsFirst() const { return week + 1; }
    std::size_t digitsWidth() const { return 7 * cell - 1; }
};

Layout layoutOf(const GridOptions& options) {
    return {options.weekNumbers ? std::size_t{3} : 0, options.dayOfYear ? std::size_t{4} : 3};
}

// Text centred over the columns from `first` on, `width` of them.
Line centred(std::string_view text, std::size_t first, std::size_t width) {
    Line line;
    const std::size_t textWidth = displayWidth(text);
    line.padTo(textWidth < width ? first + (width - textWidth) / 2 : 0);
    line.add(text, textWidth);
    return line;
}

// The initial of a weekday's name over its column: its first character, or its first two
// letters in Latin letters, where the first alone would not tell Saturday from Sunday.
std::string_view initialOf(std::string_view name, NameSet names) {
    if (names == NameSet::Latin) return name.substr(0, 2);
    return firstCharacter(name);
}

// The title of a month: its name, and the year after a mark (so that a terminal applying the
// bidirectional algorithm keeps the year after the name), centred over the digits.
Line titleOf(const DateParts& first, bool withYear, const Layout& layout,
             const FormatOptions& format) {
    std::string text = formatPersianDate(first, "%B", format);
    if (withYear) {
        text += ' ';
        if (format.names != NameSet::Latin) text += LeftToRightMark;
        text += formatPersianDate(first, "%Y", format);
    }
    return centred(text, layout.digitsFirst(), layout.digitsWidth());
}

Block monthBlock(const DateParts& month, bool withYear, std::optional<DateParts> today,
                 const GridOptions& options) {
    const FormatOptions& format = options.format;
    const Layout layout = layoutOf(options);
    Block block;
    const DateParts first{month.Year, month.Month, 1};
    block.push_back(titleOf(first, withYear, layout, format));

    // The weekday initials, Saturday first. The callers pass only months that exist.
    const Day firstDay = persianToDay(first, format.rule).value();
    Line& initials = block.emplace_back();
    for (int32_t k = 0; k < 7; ++k) {
        const std::string_view initial = initialOf(weekdayName(k + 1, format), format.names);
        initials.padTo(layout.lastColumnOf(k) + 1 - displayWidth(initial));
        initials.addCell(initial, options.color && k == 6 ? Red : "");
    }

    const int32_t length = persianMonthDays(month.Month, month.Year, format.rule);
    const int32_t firstDayOfYear = options.dayOfYear ? dayOfYear(firstDay, format.rule) : 0;
    const bool todayHere = today && today->Year == month.Year && today->Month == month.Month;
    Line row;
    for (int32_t day = 1; day <= length; ++day) {
        const Day thisDay = firstDay + std::chrono::days{day - 1};
        const int32_t k = weekdayOf(thisDay) - 1;  // the column, Saturday 0
        if (options.weekNumbers && row.width == 0) {
            const std::string week = numberIn(weekOfYear(thisDay, format.rule), format.digits);
            row.padTo(2 - displayWidth(week));
            row.add(week);
        }
        const std::string number = options.dayOfYear
                                       ? numberIn(firstDayOfYear + day - 1, format.digits)
                                       : numberIn(day, format.digits);
        const std::size_t start = layout.lastColumnOf(k) + 1 - displayWidth(number);
        const bool isToday = todayHere && today->Day == day;
        const bool holiday = options.holidays && isHoliday(thisDay);
        const bool red = k == 6 || holiday;  // Fridays and holidays, as printed calendars show them
        if (isToday && !options.color) {
            row.padTo(start - 1);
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

// Writes blocks side by side. A title line begins with U+200E LEFT-TO-RIGHT MARK, as does each
// block's title where separateTitles says (see separatesTitles): a terminal applying the
// bidirectional algorithm then keeps the titles in their order from left to right. Every other
// line begins with U+202D LEFT-TO-RIGHT OVERRIDE, which keeps its initials and numbers
// (Arabic-Indic digits too) in the order written with one character, the initials' line after
// a U+200E too, which makes it a left-to-right line (an override is no strong character, and
// the first strong one, a right-to-left letter, would make it a right-to-left line). The marks
// that begin a line follow its first blank, digit or bracket (see withLeadingMarks), for VTE
// terminals, which would drop them at the start of the line. In visual
// order each block's part of a line is reordered as such a terminal would show it and written
// without the marks, in its columns (a title whose lam and alef became one letter is a column
// shorter).
void writeBlocks(Output& output, std::span<const Block> blocks, const Layout& layout,
                 bool separateTitles, bool visual) {
    std::size_t height = 0;
    for (const Block& block : blocks) height = std::max(height, block.size());
    for (std::size_t i = 0; i < height; ++i) {
        const bool title = i == 0;
        Line line;
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            if (i >= blocks[b].size() || blocks[b][i].width == 0) continue;
            line.padTo(b * (layout.width() + Gap));
            if (visual) {
                // Each part on its own, under the override that keeps initials and numbers in
                // place, after a mark that keeps a title's year after its name.
                const std::string_view mark = title ? LeftToRightMark : LeftToRightOverride;
                line.add(visualOrder(std::string(mark) + blocks[b][i].text));
                continue;
            }
            if (title && b > 0 && separateTitles) line.add(LeftToRightMark, 0);
            line.add(blocks[b][i].text, blocks[b][i].width);
        }
        if (visual) {
            output.write(line.text);
        } else {
            // The initials need a mark before the override: a line's first strong character
            // sets its direction, and the override is none.
            std::string marks;
            if (title || i == 1) marks += LeftToRightMark;
            if (!title) marks += LeftToRightOverride;
            output.write(withLeadingMarks(marks, line.text));
        }
        output.put('\n');
    }
}

// Whether the titles of blocks side by side need a mark before each: right-to-left names
// without years, or years in Arabic-Indic digits, which a bidi terminal would carry into the
// next title's run; names in Latin letters and years in other digits, after their mark, keep
// their order themselves.
bool separatesTitles(bool withYears, const FormatOptions& format) {
    return format.names != NameSet::Latin &&
           (!withYears || format.digits == DigitScript::ArabicIndic);
}

// The number of blocks a row holds within 80 columns, at most three.
std::size_t blocksPerRow(const Layout& layout) {
    return std::min<std::size_t>(3, (80 + Gap) / (layout.width() + Gap));
}

}  // namespace

reason readYearMonth(std::string_view text, PersianCalendarRule rule, DateParts& month) {
    // YEAR/MONTH/1 is always read year-first, so the engine's reading of typed dates gives the
    // year and the month.
    std::string date(text);
    date += "/1";
    return readPersianText(date, rule, month);
}

reason readYear(std::string_view text, PersianCalendarRule rule, int32_t& year) {
    std::string date(text);
    date += "/1/1";
    DateParts first = NoDate;
    const reason why = readPersianText(date, rule, first);
    if (why == reason::none) year = first.Year;
    return why;
}

void writeMonths(Output& output, std::span<const DateParts> months, std::optional<DateParts> today,
                 const GridOptions& options) {
    const Layout layout = layoutOf(options);
    const std::size_t perRow = blocksPerRow(layout);
    for (std::size_t row = 0; row * perRow < months.size(); ++row) {
        if (row > 0) output.write(options.visual ? "\n" : "\xE2\x80\x8E\n");
        std::vector<Block> blocks;
        for (std::size_t i = row * perRow; i < std::min(months.size(), (row + 1) * perRow); ++i)
            blocks.push_back(monthBlock(months[i], true, today, options));
        writeBlocks(output, blocks, layout, separatesTitles(true, options.format), options.visual);
    }
}

void writeYear(Output& output, int32_t year, std::optional<DateParts> today,
               const GridOptions& options) {
    const Layout layout = layoutOf(options);
    const std::size_t perRow = blocksPerRow(layout);
    const std::size_t width = perRow * layout.width() + (perRow - 1) * Gap;
    // Centred over the digits of the columns.
    const Line title = centred(formatPersianDate({year, 1, 1}, "%Y", options.format),
                               layout.digitsFirst(), width - layout.width() + layout.digitsWidth());
    output.write(options.visual ? title.text : withLeadingMarks(LeftToRightMark, title.text));
    output.put('\n');
    for (std::size_t first = 0; first < 12; first += perRow) {
        if (!options.visual) output.write(LeftToRightMark);
        output.put('\n');
        std::vector<Block> blocks;
        for (std::size_t month = first; month < std::min<std::size_t>(12, first + perRow); ++month)
            blocks.push_back(
                monthBlock({year, static_cast<int32_t>(month) + 1, 1}, false, today, options));
        writeBlocks(output, blocks, layout, separatesTitles(false, options.format), options.visual);
    }
}

}  // namespace pdate
