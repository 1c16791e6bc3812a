// SPDX-License-Identifier: MIT
// persiandate_engine_days: one CSV line of the engine's facts for every day of a range of
// Gregorian years under a rule, so that each face's tests can hold their answers against the
// engine's on every day:
//
//   persiandate_engine_days --from 1900 --to 2100 --rule observed|arithmetic
//   day,year,month,day_of_month,weekday,day_of_year,week,week_start,month_start,quarter_start,year_start
//
// day and the *_start columns are sys_days counts (days since 1970-01-01). A day outside the
// rule's years has its count and empty fields. With --conversions alone it prints instead the
// table of pattern conversions as tab-separated lines, sequence, reads (1 or 0), time_of_day (1 or
// 0) and meaning, for faces whose documentation is checked outside C++. Exit status 2, with a
// message, for bad arguments.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <persiandate/engine.h>

namespace {

std::optional<int32_t> yearOf(std::string_view text) {
    int32_t year = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    if (error != std::errc{} || end != text.data() + text.size() || year < -32767 || year > 32767)
        return std::nullopt;
    return year;
}

int usage(const char* message) {
    std::fprintf(stderr,
                 "persiandate_engine_days: %s\nusage: persiandate_engine_days --from YEAR --to "
                 "YEAR --rule observed|arithmetic\n       persiandate_engine_days --conversions\n",
                 message);
    return 2;
}

void append(std::string& line, int64_t value) {
    line += std::to_string(value);
}

}  // namespace

int conversionTable() {
    std::string out = "sequence\treads\ttime_of_day\tmeaning\n";
    for (const persian::conversion_info& c : persian::conversions()) {
        out += c.sequence;
        out += c.reads ? "\t1" : "\t0";
        out += c.time_of_day ? "\t1\t" : "\t0\t";
        out += c.meaning;
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--conversions") return conversionTable();
    std::optional<int32_t> from, to;
    std::optional<persian::calendar_rule> rule;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc) return usage("an option without its value");
        const std::string_view value = argv[++i];
        if (option == "--from") {
            from = yearOf(value);
            if (!from) return usage("--from takes a Gregorian year from -32767 to 32767");
        } else if (option == "--to") {
            to = yearOf(value);
            if (!to) return usage("--to takes a Gregorian year from -32767 to 32767");
        } else if (option == "--rule") {
            if (value == "observed") {
                rule = persian::calendar_rule::Observed;
            } else if (value == "arithmetic") {
                rule = persian::calendar_rule::Arithmetic;
            } else {
                return usage("--rule takes observed or arithmetic");
            }
        } else {
            return usage("unknown option");
        }
    }
    if (!from || !to || !rule) return usage("--from, --to and --rule are all needed");
    if (*from > *to) return usage("--from is after --to");

    using std::chrono::days;
    using std::chrono::sys_days;
    const sys_days first{std::chrono::year{*from} / std::chrono::January / 1};
    const sys_days end = sys_days{std::chrono::year{*to} / std::chrono::December / 31} + days{1};
    std::string out =
        "day,year,month,day_of_month,weekday,day_of_year,week,week_start,"
        "month_start,quarter_start,year_start\n";
    constexpr persian::period starts[] = {persian::period::week, persian::period::month,
                                          persian::period::quarter, persian::period::year};
    for (sys_days day = first; day < end; day += days{1}) {
        append(out, day.time_since_epoch().count());
        persian::day_fields f{};
        if (persian::fields_of(day, *rule, f) != persian::reason::none) {
            out += ",,,,,,,,,,\n";
            continue;
        }
        for (const int32_t value : {f.year, f.month, f.day, f.weekday, f.day_of_year, f.week}) {
            out += ',';
            append(out, value);
        }
        for (const persian::period p : starts) {
            sys_days start{};
            persian::first_day_of(day, p, *rule, start);  // the day has fields: it has a start
            out += ',';
            append(out, start.time_since_epoch().count());
        }
        out += '\n';
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
