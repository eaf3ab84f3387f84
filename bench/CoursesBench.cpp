#include "Courses.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Every course the window accepts, each search keeping its lines as the list would.
void BM_EveryWindowCase(benchmark::State& state)
{
    std::vector<std::string> lines;
    const CourseLineSink keep = [&](std::string_view line) { lines.emplace_back(line); };
    for (auto _ : state) {
        for (std::int32_t holes = 1; holes <= 19; ++holes) {
            for (std::int32_t par = 1; par <= 144; ++par) {
                lines.clear();
                FindCourses(holes, par, keep);
                benchmark::DoNotOptimize(lines.data());
            }
        }
    }
    state.counters["searches"] = benchmark::Counter(19.0 * 144.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EveryWindowCase);

// The search the window can ask for with the most work per line: 19 holes, par 76.
void BM_WorstCase(benchmark::State& state)
{
    std::vector<std::string> lines;
    const CourseLineSink keep = [&](std::string_view line) { lines.emplace_back(line); };
    for (auto _ : state) {
        lines.clear();
        FindCourses(19, 76, keep);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_WorstCase);

} // namespace
