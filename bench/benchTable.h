// SPDX-License-Identifier: MIT
// One table from one benchmark run: each operation's median time, its ratio to the Qt, ICU and
// floor figures of the same run, its heap allocations per call, and whether its target holds.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Passes every run on to the console and keeps the median (or the only) CPU time of each.
class MedianCollector : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        benchmark::ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            const bool median = run.aggregate_name == "median";
            if (!median && !run.aggregate_name.empty()) continue;
            if (!median && medianSeen_[name]) continue;
            if (median) medianSeen_[name] = true;
            medians_[name] = run.GetAdjustedCPUTime() * nanosecondsPer(run.time_unit);
            if (const auto it = run.counters.find("allocs"); it != run.counters.end())
                allocations_[name] = it->second.value;
        }
    }
    const std::map<std::string, double>& medians() const { return medians_; }
    const std::map<std::string, double>& allocations() const { return allocations_; }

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
    std::map<std::string, double> medians_;
    std::map<std::string, double> allocations_;
    std::map<std::string, bool> medianSeen_;
};

struct TableRow {
    const char* label;
    const char* ours;
    const char* qt;   // comparable Qt benchmark, or nullptr
    const char* icu;  // comparable ICU benchmark, or nullptr
    bool vsFloor;
    const char* targetText;
    double qtLimit, icuLimit, floorLimit;  // 0: no target on that ratio
    double maxAllocations;
    const char* other = nullptr;  // another of our benchmarks to compare with
    double otherLimit = 0;
};

void PrintTable(const std::map<std::string, double>& medians,
                const std::map<std::string, double>& allocations) {
    const auto time = [&](const char* name) -> std::optional<double> {
        if (name == nullptr) return std::nullopt;
        const auto it = medians.find(name);
        if (it == medians.end()) return std::nullopt;
        return it->second;
    };
    const std::vector<TableRow> rows{
        {"Gregorian to Persian fields", "Ours_GregorianToPersian", "Qt_PartsFromDate", "Icu_Fields",
         true, "<= 0.5 Qt, <= 3 floor", 0.5, 0, 3, 0},
        {"  dates near 1400", "Ours_GregorianToPersian_near1400", "Qt_PartsFromDate", "Icu_Fields",
         true, "", 0, 0, 0, 0},
        {"  dates near 9000", "Ours_GregorianToPersian_near9000", "Qt_PartsFromDate", "Icu_Fields",
         true, "<= 1.2 near 1400", 0, 0, 0, 0, "Ours_GregorianToPersian_near1400", 1.2},
        {"Persian to Gregorian fields", "Ours_PersianToGregorian", "Qt_DateFromParts",
         "Icu_FromFields", true, "no allocation", 0, 0, 0, 0},
        {"Gregorian to Persian, observed years: arithmetic", "Ours_GregorianToPersian_arithmetic",
         "Qt_PartsFromDate", "Icu_Fields", true, "", 0, 0, 0, 0},
        {"  observed", "Ours_GregorianToPersian_observed", "Qt_PartsFromDate", "Icu_Fields", true,
         "<= 0.5 Qt, <= 1.5 arithmetic", 0.5, 0, 0, 0, "Ours_GregorianToPersian_arithmetic", 1.5},
        {"Persian to Gregorian, observed years: arithmetic", "Ours_PersianToGregorian_arithmetic",
         "Qt_DateFromParts", "Icu_FromFields", true, "", 0, 0, 0, 0},
        {"  observed", "Ours_PersianToGregorian_observed", "Qt_DateFromParts", "Icu_FromFields",
         true, "<= 1.5 arithmetic", 0, 0, 0, 0, "Ours_PersianToGregorian_arithmetic", 1.5},
        {"DateToPersian", "Ours_DateToPersian", "Qt_PartsFromDate", "Icu_Fields", true,
         "no allocation", 0, 0, 0, 0},
        {"DateToPersianText", "Ours_DateToPersianText", "Qt_FieldsToText", "Icu_Format", true,
         "<= 0.25 Qt, <= 0.05 ICU", 0.25, 0.05, 0, 1},
        {"names and month lengths", "Ours_Names", nullptr, nullptr, false, "no allocation", 0, 0, 0,
         0},
        {"IsValidPersianDateText 1387/5/24", "Ours_IsValidPersianDateText/0", nullptr, "Icu_Parse",
         false, "no allocation", 0, 0, 0, 0},
        {"IsValidPersianDateText 24/5/87", "Ours_IsValidPersianDateText/1", nullptr, "Icu_Parse",
         false, "no allocation", 0, 0, 0, 0},
        {"NormalizePersianDateText 1387/5/24", "Ours_NormalizePersianDateText/0", nullptr,
         "Icu_Parse", false, "<= 0.05 ICU", 0, 0.05, 0, 1},
        {"NormalizePersianDateText 24/5/87", "Ours_NormalizePersianDateText/1", nullptr,
         "Icu_Parse", false, "<= 0.05 ICU", 0, 0.05, 0, 1},
        {"PersianTextToDate 1387/5/24", "Ours_PersianTextToDate/0", nullptr, "Icu_Parse", false,
         "no allocation", 0, 0, 0, 0},
        {"PersianTextToDate 24/5/87", "Ours_PersianTextToDate/1", nullptr, "Icu_Parse", false,
         "no allocation", 0, 0, 0, 0},
        {"demonstration loop body", "Ours_DemoLoopBody", nullptr, nullptr, false,
         "<= 1.5 today alone", 0, 0, 0, 1, "Host_Today", 1.5},
    };
    const std::optional<double> floor = time("Floor_CivilFromDays");

    std::printf(
        "\n| operation | median ns | vs Qt | vs ICU | vs floor | allocs/call | target | holds |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---|---|\n");
    bool allHold = true;
    for (const TableRow& row : rows) {
        const std::optional<double> ours = time(row.ours);
        if (!ours) continue;
        bool holds = true;
        const auto ratio = [&](std::optional<double> other, double limit) -> std::string {
            if (!other) return "";
            const double r = *ours / *other;
            if (limit > 0 && r > limit) holds = false;
            char text[32];
            std::snprintf(text, sizeof text, "%.3f", r);
            return text;
        };
        const std::string qt = ratio(time(row.qt), row.qtLimit);
        const std::string icu = ratio(time(row.icu), row.icuLimit);
        const std::string vsFloor = row.vsFloor ? ratio(floor, row.floorLimit) : "";
        std::string target = row.targetText;
        if (row.other) {
            const std::string vsOther = ratio(time(row.other), row.otherLimit);
            target += " (" + vsOther + ")";
        }
        const auto allocs = allocations.find(row.ours);
        const double perCall = allocs == allocations.end() ? 0 : allocs->second;
        if (perCall > row.maxAllocations + 1e-9) holds = false;
        allHold = allHold && holds;
        std::printf("| %s | %.1f | %s | %s | %s | %.2f | %s | %s |\n", row.label, *ours, qt.c_str(),
                    icu.c_str(), vsFloor.c_str(), perCall, target.c_str(), holds ? "yes" : "NO");
    }
    std::printf("\n| compared with | median ns |\n|---|---:|\n");
    for (const char* name :
         {"Qt_PartsFromDate", "Qt_FieldsToText", "Qt_DateFromParts", "Icu_Fields", "Icu_FromFields",
          "Icu_Format", "Icu_Parse", "Floor_CivilFromDays", "Host_Today"}) {
        if (const auto t = time(name)) std::printf("| %s | %.1f |\n", name, *t);
    }
    std::printf("\nEvery target holds: %s\n", allHold ? "yes" : "NO");
}

}  // namespace
