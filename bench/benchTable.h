// SPDX-License-Identifier: MIT
// One table from one benchmark run: each operation's median time, its ratio to the Qt, ICU and
// floor figures of the same run, its heap allocations per call, and whether its targets hold.
// The rows are data (TableRow); each names only the comparisons and limits it needs.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps the median (or the only) CPU time and the allocations of each benchmark; passes the
// runs on to the console only when verbose, in colour only on a terminal.
class MedianCollector : public benchmark::ConsoleReporter {
  public:
    explicit MedianCollector(bool verbose)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular),
          verbose_(verbose) {}

    bool ReportContext(const Context& context) override {
        std::ostringstream basic;
        PrintBasicContext(&basic, context);
        libraryBuiltForDebugging_ = basic.str().find("built as DEBUG") != std::string::npos;
        return verbose_ ? ConsoleReporter::ReportContext(context) : true;
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        if (verbose_) ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const bool median = run.aggregate_name == "median";
            if (!median && !run.aggregate_name.empty()) continue;
            if (!median && medianSeen_[name]) continue;
            if (median) medianSeen_[name] = true;
            medians_[name] = run.GetAdjustedCPUTime() * nanosecondsPer(run.time_unit);
            repetitions_ = run.repetitions;
            if (const auto it = run.counters.find("allocs"); it != run.counters.end())
                allocations_[name] = it->second.value;
        }
    }

    std::optional<double> median(const char* name) const {
        if (name == nullptr) return std::nullopt;
        const auto it = medians_.find(name);
        if (it == medians_.end()) return std::nullopt;
        return it->second;
    }
    double allocations(const char* name) const {
        const auto it = allocations_.find(name);
        return it == allocations_.end() ? 0 : it->second;
    }
    int64_t repetitions() const { return repetitions_; }
    bool libraryBuiltForDebugging() const { return libraryBuiltForDebugging_; }

  private:
    static double nanosecondsPer(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1;
            case benchmark::kMicrosecond:
                return 1e3;
            case benchmark::kMillisecond:
                return 1e6;
            case benchmark::kSecond:
                return 1e9;
        }
        return 1;
    }
    bool verbose_;
    bool libraryBuiltForDebugging_ = false;
    int64_t repetitions_ = 1;
    std::map<std::string, double> medians_;
    std::map<std::string, double> allocations_;
    std::map<std::string, bool> medianSeen_;
};

// A row of the table: one of our benchmarks, what it is compared with, and its targets. A limit
// of 0 sets no target on that ratio; the target column is written from the limits, so that
// what it says is what is checked. Name only the fields a row needs, in this order:
//   {.label = "DateToPersianText", .ours = "Ours_DateToPersianText", .qt = "Qt_FieldsToText",
//    .icu = "Icu_Format", .vsFloor = true, .qtLimit = 0.25, .maxAllocations = 1}
struct TableRow {
    const char* label;
    const char* ours;
    const char* qt = nullptr;   // the comparable Qt benchmark
    const char* icu = nullptr;  // the comparable ICU benchmark
    bool vsFloor = false;       // compared with the floor
    double qtLimit = 0, icuLimit = 0, floorLimit = 0;
    const char* other = nullptr;       // another benchmark to compare with, in the target column
    const char* otherLabel = nullptr;  // its name there
    double otherLimit = 0;
    double maxAllocations = 0;  // per call
};

// Ratios are printed with three significant digits and judged as printed.
struct Ratio {
    std::string text;  // empty when there is nothing to compare with
    bool holds;
};

Ratio ratio(std::optional<double> ours, std::optional<double> other, double limit) {
    if (!ours || !other || *other <= 0) return {limit > 0 ? "n/a" : "", limit <= 0};
    char text[32];
    std::snprintf(text, sizeof text, "%#.3g", *ours / *other);
    return {text, limit <= 0 || std::strtod(text, nullptr) <= limit};
}

std::string limitText(double limit, const char* against) {
    char text[64];
    std::snprintf(text, sizeof text, "<= %g %s", limit, against);
    return text;
}

// Prints the table and the figures compared with; returns whether every target holds.
bool PrintTable(const std::vector<TableRow>& rows, const char* floorName,
                const MedianCollector& results) {
    const std::optional<double> floor = results.median(floorName);
    std::printf(
        "| operation | median ns | vs Qt | vs ICU | vs floor | allocs/call | target | holds |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---|---|\n");
    bool allHold = true;
    std::vector<const char*> compared;
    std::set<std::string> ours;
    for (const TableRow& row : rows) {
        const std::optional<double> time = results.median(row.ours);
        if (!time) continue;
        ours.insert(row.ours);
        for (const char* name : {row.qt, row.icu, row.other})
            if (name != nullptr) compared.push_back(name);
        const Ratio qt = ratio(time, results.median(row.qt), row.qtLimit);
        const Ratio icu = ratio(time, results.median(row.icu), row.icuLimit);
        const Ratio vsFloor = row.vsFloor || row.floorLimit > 0 ? ratio(time, floor, row.floorLimit)
                                                                : Ratio{"", true};
        const Ratio other =
            row.other ? ratio(time, results.median(row.other), row.otherLimit) : Ratio{"", true};

        std::vector<std::string> targets;
        if (row.qtLimit > 0) targets.push_back(limitText(row.qtLimit, "Qt"));
        if (row.icuLimit > 0) targets.push_back(limitText(row.icuLimit, "ICU"));
        if (row.floorLimit > 0) targets.push_back(limitText(row.floorLimit, "floor"));
        if (row.other)
            targets.push_back(limitText(row.otherLimit, row.otherLabel) + " (" + other.text + ")");
        char allocationText[32];
        std::snprintf(allocationText, sizeof allocationText, "%.2f", results.allocations(row.ours));
        const bool allocationsHold = std::strtod(allocationText, nullptr) <= row.maxAllocations;
        targets.push_back(row.maxAllocations == 0 ? std::string("no allocation")
                                                  : limitText(row.maxAllocations, "allocation"));
        std::string target;
        for (const std::string& t : targets) target += (target.empty() ? "" : ", ") + t;

        const bool holds = qt.holds && icu.holds && vsFloor.holds && other.holds && allocationsHold;
        allHold = allHold && holds;
        std::printf("| %s | %.1f | %s | %s | %s | %s | %s | %s |\n", row.label, *time,
                    qt.text.c_str(), icu.text.c_str(), vsFloor.text.c_str(), allocationText,
                    target.c_str(), holds ? "yes" : "NO");
    }

    std::printf("\n| compared with | median ns |\n|---|---:|\n");
    compared.push_back(floorName);
    std::set<std::string> shown;
    for (const char* name : compared) {
        if (ours.count(name) != 0 || !shown.insert(name).second) continue;
        if (const auto t = results.median(name)) std::printf("| %s | %.1f |\n", name, *t);
    }

    const long long repetitions = static_cast<long long>(results.repetitions());
    std::printf(
        "\nmedian ns: CPU time per call, the median of %lld repetition%s; vs Qt, vs ICU, vs floor: "
        "that time over the time of the comparable Qt or ICU call or of the floor (%s: days since "
        "1970 to Gregorian fields, the least any calendar conversion costs) in this run; "
        "allocs/call: heap allocations per call; target: the limits, with the ratio to another "
        "benchmark in brackets; holds: every limit met by the ratios as printed.\n",
        repetitions, repetitions == 1 ? "" : "s", floorName);
    if (results.libraryBuiltForDebugging())
        std::printf(
            "The library's warning that it was built for debugging (Debian builds it without "
            "NDEBUG) concerns its own work between batches of iterations; the timed loops are "
            "inline in this optimised program.\n");
    std::printf("\nEvery target holds: %s\n", allHold ? "yes" : "NO");
    return allHold;
}

}  // namespace
