// Strings and format streams beside the standard library doing the same work:
// FastString against std::string for literals, copies, concatenation and
// slicing, and FormatStream against snprintf. After the table the program
// prints, for each pair, our time divided by the standard library's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/text/FormatStream.h"

namespace {

// Each operation is written twice, once for the library and once for the standard library, with
// inputs built before the timed loop so that only the operation itself is measured. DoNotOptimize
// keeps the compiler from dropping results nobody reads. Google Benchmark runs the registered
// functions and hands their times to RatioReporter, which stores one time per function name; main
// asks it for the ratios once all runs are over. A new pair needs both registrations and an entry
// in the reporter's table of names.
typedef lumo::text::FastString<char> String;

const char s_left[] = "/Users/photographer/Pictures/";
const char s_right[] = "IMG_4711_bracket_03.tif";
const char s_long[] =
    "common/libs/stdlib/text/FastString.h: the framework's immutable string, shared by copies";

void Literal_FastString(benchmark::State& state) {
    for (auto _ : state) {
        String s(s_long, lumo::text::MrmStatic);
        benchmark::DoNotOptimize(s);
    }
}

void Literal_StdString(benchmark::State& state) {
    for (auto _ : state) {
        std::string s(s_long);
        benchmark::DoNotOptimize(s);
    }
}

void Copy_FastString(benchmark::State& state) {
    // The source is made once outside the loop, so the characters copied here are not part of the
    // measured time.
    const String source(s_long, lumo::text::MrmCopy);
    for (auto _ : state) {
        String copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

void Copy_StdString(benchmark::State& state) {
    const std::string source(s_long);
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy);
    }
}

void Concat_FastString(benchmark::State& state) {
    const String left(s_left, lumo::text::MrmCopy);
    const String right(s_right, lumo::text::MrmCopy);
    for (auto _ : state) {
        String joined = left + right;
        benchmark::DoNotOptimize(joined);
    }
}

void Concat_StdString(benchmark::State& state) {
    const std::string left(s_left);
    const std::string right(s_right);
    for (auto _ : state) {
        std::string joined = left + right;
        benchmark::DoNotOptimize(joined);
    }
}

// Splits a path into its segments, as parsers and path functions do; the
// segments are short enough for the standard string's inline buffer.
void Slice_FastString(benchmark::State& state) {
    const String path(s_long, lumo::text::MrmCopy);
    for (auto _ : state) {
        size_t start = 0;
        // With s_long the hits are at 6, 11, 18 and 23, which gives "common", "libs", "stdlib" and
        // "text"; start moves one past each slash, so the slashes belong to no segment.
        for (size_t hit = path.find('/', 0); hit != String::npos; hit = path.find('/', start)) {
            String segment(path, start, hit - start);
            benchmark::DoNotOptimize(segment);
            start = hit + 1;
        }
        // What follows the last slash is not covered by the loop. Here it starts at 24 and is 64
        // characters long, so unlike the segments it does not fit the standard string's inline
        // buffer.
        String rest(path, start);
        benchmark::DoNotOptimize(rest);
    }
}

void Slice_StdString(benchmark::State& state) {
    const std::string path(s_long);
    for (auto _ : state) {
        size_t start = 0;
        for (size_t hit = path.find('/', 0); hit != std::string::npos;
             hit = path.find('/', start)) {
            std::string segment = path.substr(start, hit - start);
            benchmark::DoNotOptimize(segment);
            start = hit + 1;
        }
        // Matches the tail slice of the FastString version, so both sides build five strings per
        // iteration.
        std::string rest = path.substr(start);
        benchmark::DoNotOptimize(rest);
    }
}

// Halves of a sentence: pieces too long for the standard string's inline buffer.
void LongSlice_FastString(benchmark::State& state) {
    const String text(s_long, lumo::text::MrmCopy);
    // The text has 88 characters, so each half has 44; with an odd length the second piece would
    // get the extra one.
    const size_t half = text.length() / 2;
    for (auto _ : state) {
        String first(text, 0, half);
        String second(text, half);
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
    }
}

void LongSlice_StdString(benchmark::State& state) {
    const std::string text(s_long);
    const size_t half = text.size() / 2;
    for (auto _ : state) {
        std::string first = text.substr(0, half);
        std::string second = text.substr(half);
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
    }
}

void Format_FormatStream(benchmark::State& state) {
    const String name(s_right, lumo::text::MrmStatic);
    int tile = 0;
    for (auto _ : state) {
        const String text =
            (lumo::text::FormatStream("Tile %* of %* in '%*' took %* ms") % tile % 64 % name % 1.25)
                .string();
        benchmark::DoNotOptimize(text);
        // The number changes with each iteration, so the formatted text is not the same constant
        // every time.
        ++tile;
    }
}

void Format_Snprintf(benchmark::State& state) {
    const std::string name(s_right);
    int tile = 0;
    for (auto _ : state) {
        char buffer[128];
        // For tile 7 this gives "Tile 7 of 64 in 'IMG_4711_bracket_03.tif' took 1.25 ms". The
        // return value is the untruncated length and is used below as the string's size, which
        // holds only while the text fits the buffer; even the largest int makes just 63
        // characters.
        const int n = std::snprintf(buffer, sizeof(buffer), "Tile %d of %d in '%s' took %g ms",
                                    tile, 64, name.c_str(), 1.25);
        const std::string text(buffer, static_cast<size_t>(n));
        benchmark::DoNotOptimize(text);
        ++tile;
    }
}

// By default benchmarks run in the order of registration, so keeping the two of a pair adjacent
// lets them run under similar machine conditions.
BENCHMARK(Literal_FastString);
BENCHMARK(Literal_StdString);
BENCHMARK(Copy_FastString);
BENCHMARK(Copy_StdString);
BENCHMARK(Concat_FastString);
BENCHMARK(Concat_StdString);
BENCHMARK(Slice_FastString);
BENCHMARK(Slice_StdString);
BENCHMARK(LongSlice_FastString);
BENCHMARK(LongSlice_StdString);
BENCHMARK(Format_FormatStream);
BENCHMARK(Format_Snprintf);

// Keeps the time per iteration of each run so that pairs can be compared.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // This reporter takes the place of the library's default display, so the table appears
        // only because the base class is called here.
        ConsoleReporter::ReportRuns(runs);
        // The median of repetitions when there are several, else the one run.
        for (const Run& run : runs) {
            // The bare function name, without suffixes for repetitions or other settings, is the
            // key that printRatios looks up.
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                _nanos[name] = run.GetAdjustedRealTime();
                // Marks the entry as final against plain runs: whatever single repetitions are
                // reported later, the median stays.
                _fromMedian[name] = true;
            } else if (run.run_type == Run::RT_Iteration && !_fromMedian[name]) {
                _nanos[name] = run.GetAdjustedRealTime();
            }
        }
    }

    void printRatios() const {
        // These strings must equal the registered function names; a misspelt one makes its pair
        // vanish from the output without an error.
        const char* pairs[][2] = {{"Literal_FastString", "Literal_StdString"},
                                  {"Copy_FastString", "Copy_StdString"},
                                  {"Concat_FastString", "Concat_StdString"},
                                  {"Slice_FastString", "Slice_StdString"},
                                  {"LongSlice_FastString", "LongSlice_StdString"},
                                  {"Format_FormatStream", "Format_Snprintf"}};
        std::printf("\nours / standard library (below 1: ours is faster)\n");
        for (const auto& pair : pairs) {
            const auto ours = _nanos.find(pair[0]);
            const auto theirs = _nanos.find(pair[1]);
            // A pair is skipped when either half did not run, for instance because a command-line
            // filter left it out; the last test avoids dividing by zero.
            if (ours != _nanos.end() && theirs != _nanos.end() && theirs->second > 0) {
                std::printf("  %-20s %6.2f\n", pair[0], ours->second / theirs->second);
            }
        }
    }

private:
    // Time per iteration by function name. Both halves of a pair are stored in the same unit, so
    // it cancels out in the ratio.
    std::map<std::string, double> _nanos;
    std::map<std::string, bool> _fromMedian;
};

}  // namespace

int main(int argc, char** argv) {
    // Takes the benchmark library's own flags out of the arguments, and has to come before the run
    // so that filters and repetitions apply.
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
