/*
 * Turns metrics into lines of the form `name:kind=value` and back. MetricToString() picks the
 * writer by the metric's type, and MetricFromString() splits a line and picks the reader by the
 * kind letter, so a new kind needs both sides. PersistentMetricsIterator reads a whole file
 * through linesOf() and MetricFromString() and keeps the lines that parse. The readers return
 * objects made with `new`, which the caller owns, or null for a line they do not accept.
 */
#include "plugin/statsreport/MetricCodec.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lumo::stats_report {

namespace {

// Blanks, a sign, digits up to the first other character; 0 without digits. `end` is set to
// the first character not read.
std::int64_t readNumber(const char* text, const char** end) {
    char* stop = nullptr;
    // Numbers beyond 64 bits are clamped by strtoll to the largest or smallest value, not
    // rejected.
    const long long value = std::strtoll(text, &stop, 10);
    *end = stop;
    return value;
}

}  // namespace

std::string CountToString(const std::string& name, std::int64_t value) {
    return name + ":c=" + std::to_string(value);
}

std::string IntegerToString(const std::string& name, std::int64_t value) {
    return name + ":i=" + std::to_string(value);
}

// The average is written in place of the sum: a count of 3 with average 20, minimum 10 and maximum
// 30 under the name `load` gives `load:t=3;20;10;30`.
std::string TimingToString(const std::string& name, std::uint32_t count, std::int64_t average,
                           std::int64_t minimum, std::int64_t maximum) {
    return name + ":t=" + std::to_string(count) + ";" + std::to_string(average) + ";" +
           std::to_string(minimum) + ";" + std::to_string(maximum);
}

std::string BoolToString(const std::string& name, bool value) {
    return name + ":b=" + (value ? "t" : "f");
}

std::string MetricToString(const MetricBase* metric) {
    if (metric == nullptr) {
        return std::string();
    }
    // The casts are unchecked and rely on type() naming the metric's real class. A type outside
    // the four gives an empty string, like a null metric.
    switch (metric->type()) {
        case kCount:
            return CountToString(metric->name(), static_cast<const CountMetric*>(metric)->value());
        case kInteger:
            return IntegerToString(metric->name(),
                                   static_cast<const IntegerMetric*>(metric)->value());
        case kTiming: {
            const auto* timing = static_cast<const TimingMetric*>(metric);
            const TimingMetric::Fields fields = timing->fields();
            return TimingToString(metric->name(), fields.count, timing->average(), fields.minimum,
                                  fields.maximum);
        }
        case kBool:
            return BoolToString(metric->name(),
                                static_cast<const BoolMetric*>(metric)->value() != 0);
    }
    return std::string();
}

MetricBase* CountFromString(const std::string& name, const std::string& value) {
    const char* end = nullptr;
    return new CountMetric(name, readNumber(value.c_str(), &end));
}

MetricBase* IntegerFromString(const std::string& name, const std::string& value) {
    const char* end = nullptr;
    return new IntegerMetric(name, readNumber(value.c_str(), &end));
}

MetricBase* TimingFromString(const std::string& name, const std::string& value) {
    std::int64_t numbers[4] = {0, 0, 0, 0};
    const char* at = value.c_str();
    for (int i = 0; i < 4; ++i) {
        const char* end = nullptr;
        numbers[i] = readNumber(at, &end);
        // Steps over one separator, whatever character it is, but stays on the terminator at the
        // end of the text. Numbers that are missing are therefore read as 0: `3;20` gives 3, 20,
        // 0, 0.
        at = *end != 0 ? end + 1 : end;
    }
    TimingMetric::Fields fields;
    fields.count = static_cast<std::uint32_t>(numbers[0]);
    // The text holds no sum, so it is rebuilt from count and average, 3 times 20 giving 60. The
    // count is widened first so that the product is formed in 64 bits.
    fields.sum = static_cast<std::int64_t>(fields.count) * numbers[1];
    fields.minimum = numbers[2];
    fields.maximum = numbers[3];
    return new TimingMetric(name, fields);
}

MetricBase* BoolFromString(const std::string& name, const std::string& value) {
    // Only the first character counts. For an empty value, value[0] is the terminating null
    // character, so the result is null.
    if (value[0] == 't' || value[0] == 'f') {
        return new BoolMetric(name, value[0] == 't' ? 1 : 0);
    }
    return nullptr;
}

MetricBase* MetricFromString(const std::string& line) {
    const std::size_t colon = line.find(':');
    // The search starts behind the colon, so an equals sign inside the name does no harm. Without
    // a colon it is skipped, as npos + 1 would wrap to 0.
    const std::size_t equals = colon == std::string::npos ? colon : line.find('=', colon + 1);
    // Name, kind and value must all be non-empty: `:c=5`, `n:=5` and `n:c=` are refused. In
    // `open:c=5` the colon is at 4 and the equals sign at 6, which gives `open`, `c` and `5`.
    if (colon == std::string::npos || equals == std::string::npos || colon == 0 ||
        equals == colon + 1 || equals + 1 == line.size()) {
        return nullptr;
    }
    const std::string name = line.substr(0, colon);
    const std::string kind = line.substr(colon + 1, equals - colon - 1);
    const std::string value = line.substr(equals + 1);
    if (kind == "c") {
        return CountFromString(name, value);
    }
    if (kind == "i") {
        return IntegerFromString(name, value);
    }
    if (kind == "t") {
        return TimingFromString(name, value);
    }
    if (kind == "b") {
        return BoolFromString(name, value);
    }
    return nullptr;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    // A last line without a line break is still read; empty lines are dropped.
    while (std::getline(stream, line)) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// A file that cannot be opened contributes no text, so the iterator is simply empty. Lines that do
// not parse are skipped without stopping the rest.
PersistentMetricsIterator::PersistentMetricsIterator(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    for (const std::string& line : linesOf(text.str())) {
        if (MetricBase* metric = MetricFromString(line)) {
            metrics.emplace_back(metric);
        }
    }
}

}  // namespace lumo::stats_report
