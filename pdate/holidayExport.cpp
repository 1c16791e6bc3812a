// SPDX-License-Identifier: MIT
#include "holidayExport.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string>

#include <persiandate/version.h>
#include "convert.h"
#include "text.h"

namespace pdate {
namespace {

// Turns the official holidays of one Persian year into an iCalendar, JSON or CSV document.
// writeHolidays builds a Row for each holiday first, so that the three writers share the same
// dates, weekday and source and differ only in layout and escaping. A Row borrows its holiday and
// its views, so the list it was built from must outlive it. Text goes to Output, which buffers it
// and remembers a failed write, so flushing and checking for errors are left to the caller.
struct Row {
    std::string date;         // 2025-03-21
    std::string persianDate;  // 1404-01-01
    int32_t weekday;          // 1 (Saturday) to 7
    std::string_view weekdayName;
    const persian::holiday* holiday;
    std::string_view calendar;  // solar, lunar
    std::string_view source;    // observed, published, predicted; empty for a solar holiday
};

// An empty result means that the holiday has no lunar source; the writers then leave out the
// sentence, write null or leave the field empty. Any lunar source other than published or
// predicted counts as observed.
std::string_view sourceName(const persian::holiday& holiday) {
    if (!holiday.lunar_source) return {};
    switch (*holiday.lunar_source) {
        case hijri_source::published:
            return "published";
        case hijri_source::predicted:
            return "predicted";
        default:
            return "observed";
    }
}

// The date without its dashes: 20250321.
std::string basicDate(std::string_view iso) {
    std::string out;
    for (const char c : iso)
        if (c != '-') out += c;
    return out;
}

// ---- iCalendar ----

// A TEXT value with its backslashes, semicolons, commas and newlines escaped.
std::string icsText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // These characters stay and gain a backslash, while a newline must itself be replaced by a
        // backslash and an n, since a raw one would end the content line.
        if (c == '\\' || c == ';' || c == ',') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// A content line folded after at most 75 octets, never inside a character, with CRLF.
void writeIcsLine(Output& output, std::string_view line) {
    std::size_t limit = 75;
    while (line.size() > limit) {
        // line[cut] is the first byte of the next piece, so a continuation byte there means the
        // cut would split a character. With a two-byte letter at offsets 74 and 75, cut goes from
        // 75 to 74 and the whole letter moves to the next line. Well-formed UTF-8 needs at most
        // three steps back, so each pass shortens the line.
        std::size_t cut = limit;
        while (cut > 0 && isContinuationByte(line[cut])) --cut;
        output.write(line.substr(0, cut));
        output.write("\r\n ");
        line.remove_prefix(cut);
        limit = 74;  // the blank that begins a continuation line counts
    }
    output.write(line);
    output.write("\r\n");
}

// The letters and digits of an English name in lower case, other runs as one "-".
std::string slug(std::string_view name) {
    std::string out;
    for (const char c : name) {
        // True for bytes copied unchanged, digits included; capitals are lowered below. "Eid
        // al-Fitr" would give "eid-al-fitr".
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (letter || (c >= 'A' && c <= 'Z')) {
            out += letter ? c : static_cast<char>(c - 'A' + 'a');
        } else if (!out.empty() && out.back() != '-') {
            out += '-';
        }
    }
    while (!out.empty() && out.back() == '-') out.pop_back();
    return out;
}

void writeIcs(Output& output, int32_t year, const std::vector<Row>& rows, const Moment& now) {
    // The Z at the end of the stamp marks UTC, hence gmtime_r rather than local time. One stamp
    // serves all events of the run.
    std::tm utc{};
    const std::time_t epoch = static_cast<std::time_t>(now.epoch);
    gmtime_r(&epoch, &utc);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%dT%H%M%SZ", &utc);
    writeIcsLine(output, "BEGIN:VCALENDAR");
    writeIcsLine(output, "VERSION:2.0");
    writeIcsLine(output, "PRODID:-//PersianDate//pdate " PERSIANDATE_VERSION "//EN");
    writeIcsLine(output, "CALSCALE:GREGORIAN");
    writeIcsLine(output, "METHOD:PUBLISH");
    writeIcsLine(output,
                 "X-WR-CALNAME:" + icsText("Iran's official holidays " + std::to_string(year)));
    for (const Row& row : rows) {
        // DTEND is exclusive in iCalendar, so a one-day event ends on the following date: 20250321
        // to 20250322. Adding to the day count rather than to the date's fields carries over month
        // and year ends.
        const DateParts next = dayToGregorian(row.holiday->day + std::chrono::days{1});
        std::string description = row.persianDate + ": " + std::string(row.holiday->english_name) +
                                  ", an official holiday in Iran";
        if (!row.source.empty())
            description += "; the lunar month's first day is " + std::string(row.source);
        writeIcsLine(output, "BEGIN:VEVENT");
        // The name keeps two holidays on one date apart, and nothing here depends on the time of
        // the run, so a calendar program can match an event it already has.
        writeIcsLine(output, "UID:" + basicDate(row.date) + "-" + slug(row.holiday->english_name) +
                                 "@holidays.persiandate");
        writeIcsLine(output, std::string("DTSTAMP:") + stamp.data());
        writeIcsLine(output, "DTSTART;VALUE=DATE:" + basicDate(row.date));
        writeIcsLine(output, "DTEND;VALUE=DATE:" + basicDate(isoDateText(next)));
        // Only the value is escaped; the semicolon before LANGUAGE is syntax and must stay bare.
        writeIcsLine(
            output, "SUMMARY;LANGUAGE=fa:" + icsText(std::string(row.holiday->persian_name) + " (" +
                                                     std::string(row.holiday->english_name) + ")"));
        writeIcsLine(output, "DESCRIPTION:" + icsText(description));
        writeIcsLine(output, "CATEGORIES:HOLIDAY");
        // The event does not mark the day as busy.
        writeIcsLine(output, "TRANSP:TRANSPARENT");
        writeIcsLine(output, "END:VEVENT");
    }
    writeIcsLine(output, "END:VCALENDAR");
}

// ---- JSON ----

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of Persian letters are negative and would pass the test
        // for control characters below; as unsigned they are copied as they are.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04X", byte);
            out += escape.data();
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void writeJson(Output& output, const std::vector<Row>& rows) {
    output.write("[");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // The comma comes before every object but the first, so none trails, and with no rows the
        // brackets still form a valid empty array.
        output.write(i == 0 ? "\n  {" : ",\n  {");
        output.write("\"date\": " + jsonString(row.date));
        output.write(", \"persian_date\": " + jsonString(row.persianDate));
        output.write(", \"weekday\": " + std::to_string(row.weekday));
        output.write(", \"weekday_name\": " + jsonString(row.weekdayName));
        output.write(", \"persian_name\": " + jsonString(row.holiday->persian_name));
        output.write(", \"english_name\": " + jsonString(row.holiday->english_name));
        output.write(", \"calendar\": " + jsonString(row.calendar));
        // The null is a bare JSON literal, not a quoted string.
        output.write(", \"source\": " + (row.source.empty() ? "null" : jsonString(row.source)));
        output.write("}");
    }
    output.write("\n]\n");
}

// ---- CSV ----

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        // A quote inside a quoted field is doubled: a "b" becomes "a ""b""".
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

void writeCsv(Output& output, const std::vector<Row>& rows) {
    output.write(
        "date,persian_date,weekday,weekday_name,persian_name,english_name,calendar,source\r\n");
    for (const Row& row : rows) {
        output.write(row.date + "," + row.persianDate + "," + std::to_string(row.weekday) + "," +
                     csvField(row.weekdayName) + "," + csvField(row.holiday->persian_name) + "," +
                     csvField(row.holiday->english_name) + "," + std::string(row.calendar) + "," +
                     std::string(row.source) + "\r\n");
    }
}

}  // namespace

void writeHolidays(Output& output, int32_t year, Export form, const FormatOptions& options,
                   const Moment& now) {
    // Must stay alive until the writers return, because the rows point into it.
    const persian::holiday_list holidays = holidaysOf(year);
    std::vector<Row> rows;
    for (const persian::holiday& holiday : holidays) {
        const int32_t weekday = weekdayOf(holiday.day);
        // The Persian date is formatted with only the rule taken from the options, so the chosen
        // digits and letters do not reach it; the weekday name does follow them.
        rows.push_back(
            {isoDateText(dayToGregorian(holiday.day)),
             formatPersianDate(dayToPersian(holiday.day, options.rule), "%Y-%m-%d", {options.rule}),
             weekday, weekdayName(weekday, options), &holiday,
             holiday.calendar == persian::holiday_calendar::lunar ? "lunar" : "solar",
             sourceName(holiday)});
    }
    if (form == Export::Ics) writeIcs(output, year, rows, now);
    if (form == Export::Json) writeJson(output, rows);
    if (form == Export::Csv) writeCsv(output, rows);
}

}  // namespace pdate
