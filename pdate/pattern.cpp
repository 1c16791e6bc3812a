// SPDX-License-Identifier: MIT
#include "pattern.h"

#include "convert.h"

#include <array>
#include <cstdio>

namespace pdate {
namespace {

// An entry with an empty rewrite stands for a value, so it needs its own branch in appendValue,
// and needsValues must look for it too. Without the branch it would vanish from the output
// whenever a moment is given. Lookup compares whole sequences, so the order of the entries does
// not matter.
constexpr std::array<PdateConversion, 17> Conversions{{
    {"%F", "the Persian date as %Y-%m-%d", "%Y-%m-%d"},
    {"%T", "the time as %H:%M:%S", "%H:%M:%S"},
    {"%R", "the time as %H:%M", "%H:%M"},
    {"%D", "the date as %m/%d/%y", "%m/%d/%y"},
    {"%x", "the date as %Y/%m/%d", "%Y/%m/%d"},
    {"%X", "the time as %H:%M:%S", "%H:%M:%S"},
    {"%c", "the date and time as %a %b %e %H:%M:%S %Y", "%a %b %e %H:%M:%S %Y"},
    {"%a", "the weekday's short name (Latin: Sat ... Fri; else as %A)", ""},
    {"%b", "the month's short name (as %B: CLDR's are the full names)", "%B"},
    {"%h", "as %b", "%B"},
    {"%s", "the seconds since 1970-01-01 00:00 UTC", ""},
    {"%z", "the time zone's offset from UTC (+0330)", ""},
    {"%:z", "the same with a colon (+03:30)", ""},
    {"%Z", "the time zone's abbreviation", ""},
    {"%n", "a newline", "\n"},
    {"%t", "a tab", "\t"},
    {"%o", "with --hijri: the month's source (observed, published, predicted)", ""},
}};

// The text as a pattern that writes it: each "%" doubled.
void appendLiteral(std::string& out, std::string_view text) {
    for (const char c : text) {
        // The result is read again as a pattern, where a lone "%" in a zone's name would begin a
        // conversion.
        if (c == '%') out += '%';
        out += c;
    }
}

std::string offsetText(int32_t offset, bool colon) {
    const char sign = offset < 0 ? '-' : '+';
    // The sign is taken off first, so that division and remainder work on a magnitude: -12600
    // seconds gives 3 hours and 210 % 60 = 30 minutes, "-0330", and -1800 still keeps its sign as
    // "-0030". Odd seconds are dropped.
    const int32_t magnitude = offset < 0 ? -offset : offset;
    std::array<char, 16> text{};
    const int length = std::snprintf(text.data(), text.size(), colon ? "%c%02d:%02d" : "%c%02d%02d",
                                     sign, magnitude / 3600, magnitude / 60 % 60);
    return {text.data(), static_cast<std::size_t>(length)};
}

// The conversion at the front of text (which begins with "%"): "%X", "%-X" or "%:z", or "%"
// alone at the end; the character after "%" whole.
std::string_view conversionAt(std::string_view text) {
    std::size_t length = 1;
    // "%%" is taken as one sequence, so in "%%F" the "F" stays plain text and is not read as "%F".
    if (length < text.size() && (text[length] == '-' || text[length] == ':')) ++length;
    if (length < text.size()) {
        ++length;
        // Continuation bytes go with their lead byte, so an unknown sequence is never cut inside a
        // UTF-8 character.
        while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            ++length;
    }
    return text.substr(0, length);
}

// Appends a value conversion's text; false when its value is missing.
bool appendValue(std::string& out, std::string_view sequence, const PatternValues& values) {
    if (sequence == "%a") {
        if (values.names != NameSet::Latin) {
            // Left for the library to write, so this case needs no day.
            out += "%A";
            return true;
        }
        if (!values.day) return false;
        // The cut counts bytes, which suits the Latin names only.
        appendLiteral(
            out, modPersianDate::WeekdayName(weekdayOf(*values.day), NameSet::Latin).substr(0, 3));
        return true;
    }
    if (sequence == "%o") {
        if (values.hijriSource.empty()) return false;
        out += values.hijriSource;
        return true;
    }
    // The conversions from here on all read the moment; the comparisons are exact, so at most one
    // of them appends.
    if (values.moment == nullptr) return false;
    if (sequence == "%s") out += std::to_string(values.moment->epoch);
    if (sequence == "%z") out += offsetText(values.moment->offset, false);
    if (sequence == "%:z") out += offsetText(values.moment->offset, true);
    if (sequence == "%Z") appendLiteral(out, values.moment->zone);
    return true;
}

}  // namespace

std::span<const PdateConversion> pdateConversions() {
    // The table has static storage, so the span stays valid for the whole run.
    return Conversions;
}

std::string rewritePattern(std::string_view pattern, const PatternValues& values) {
    std::string out;
    out.reserve(pattern.size() + 16);
    while (!pattern.empty()) {
        const std::size_t percent = pattern.find('%');
        // With no "%" left, percent is npos and substr takes all the remaining text before the
        // loop ends.
        out += pattern.substr(0, percent);
        if (percent == std::string_view::npos) break;
        pattern.remove_prefix(percent);
        const std::string_view sequence = conversionAt(pattern);
        pattern.remove_prefix(sequence.size());
        const PdateConversion* found = nullptr;
        for (const PdateConversion& conversion : Conversions)
            if (conversion.sequence == sequence) found = &conversion;
        if (found == nullptr) {
            out += sequence;  // the library's, or unknown to both
        } else if (!found->rewrite.empty()) {
            // %c holds %a, which is rewritten in turn.
            out += found->rewrite.find("%a") != std::string_view::npos
                       ? rewritePattern(found->rewrite, values)
                       : std::string(found->rewrite);
        } else if (!appendValue(out, sequence, values)) {
            // Kept as written, so the library meets it and reports it.
            out += sequence;
        }
    }
    return out;
}

std::string rewriteForChecking(std::string_view pattern, NameSet names, bool hijri) {
    const Moment anyMoment{Day{}, 0, 0, 0, "UTC"};
    // Without hijri the empty source leaves "%o" standing, so the check refuses it.
    return rewritePattern(pattern, {&anyMoment, Day{}, PersianCalendarRule::Arithmetic, names,
                                    hijri ? "observed" : ""});
}

bool needsValues(std::string_view pattern, NameSet names) {
    // A plain search can say yes too often, as for "%%s", which only costs a rewrite for each
    // date; it does not miss a real conversion.
    for (const std::string_view sequence : {"%s", "%z", "%:z", "%Z", "%o"})
        if (pattern.find(sequence) != std::string_view::npos) return true;
    // "%c" counts because it expands to a pattern holding "%a".
    return names == NameSet::Latin && (pattern.find("%a") != std::string_view::npos ||
                                       pattern.find("%c") != std::string_view::npos);
}

bool needsTime(std::string_view libraryPattern) {
    // True when the pattern is refused without a time but accepted with one; a conversion unknown
    // both ways gives false.
    return unknownConversion(libraryPattern, false) && !unknownConversion(libraryPattern, true);
}

std::string gregorianStamp(const Moment& moment, Stamp stamp) {
    const DateParts date = dayToGregorian(moment.day);
    // moment.second counts from midnight: 30600 gives hour 8, minute 510 % 60 = 30 and second 0.
    const int32_t hour = moment.second / 3600, minute = moment.second / 60 % 60,
                  second = moment.second % 60;
    std::array<char, 64> text{};
    int length = 0;
    if (stamp == Stamp::Rfc) {
        constexpr std::array<std::string_view, 7> Weekdays{"Sat", "Sun", "Mon", "Tue",
                                                           "Wed", "Thu", "Fri"};
        constexpr std::array<std::string_view, 12> Months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // weekdayOf counts from 1 for Saturday, so Tuesday is 4 and takes index 3.
        const std::string_view weekday =
            Weekdays[static_cast<std::size_t>(weekdayOf(moment.day) - 1)];
        const std::string_view month = Months[static_cast<std::size_t>(date.Month - 1)];
        // The temporary string from offsetText lives until the call ends, so its c_str() is valid
        // here.
        length = std::snprintf(text.data(), text.size(), "%.3s, %02d %.3s %04d %02d:%02d:%02d %s",
                               weekday.data(), date.Day, month.data(), date.Year, hour, minute,
                               second, offsetText(moment.offset, false).c_str());
        return {text.data(), static_cast<std::size_t>(length)};
    }
    std::string out = isoDateText(date);
    // A date alone carries no offset.
    if (stamp == Stamp::Date) return out;
    // Any stamp other than Hours and Minutes is written with seconds.
    length = stamp == Stamp::Hours ? std::snprintf(text.data(), text.size(), "T%02d", hour)
             : stamp == Stamp::Minutes
                 ? std::snprintf(text.data(), text.size(), "T%02d:%02d", hour, minute)
                 : std::snprintf(text.data(), text.size(), "T%02d:%02d:%02d", hour, minute, second);
    out.append(text.data(), static_cast<std::size_t>(length));
    return out + offsetText(moment.offset, true);
}

std::string_view persianStampPattern(Stamp stamp) {
    // These patterns, except the one for Date, hold "%:z", so they must pass through
    // rewritePattern with a moment before the library reads them.
    switch (stamp) {
        case Stamp::Date:
            return "%Y-%m-%d";
        case Stamp::Hours:
            return "%Y-%m-%dT%H%:z";
        case Stamp::Minutes:
            return "%Y-%m-%dT%H:%M%:z";
        default:
            return "%Y-%m-%dT%H:%M:%S%:z";
    }
}

}  // namespace pdate
