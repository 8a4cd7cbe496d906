#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin/statsreport/Metrics.h"

namespace lumo::stats_report {

// One line of the usage-statistics file, without its line feed: "name:c=3", "name:i=-2",
// "name:t=count;average;minimum;maximum", "name:b=t" or "name:b=f".
std::string CountToString(const std::string& name, std::int64_t value);
std::string IntegerToString(const std::string& name, std::int64_t value);
std::string TimingToString(const std::string& name, std::uint32_t count, std::int64_t average,
                           std::int64_t minimum, std::int64_t maximum);
std::string BoolToString(const std::string& name, bool value);
// Empty for no metric.
std::string MetricToString(const MetricBase* metric);

// A new metric of no collection, owned by the caller; null for a line that is no metric.
MetricBase* MetricFromString(const std::string& line);
MetricBase* CountFromString(const std::string& name, const std::string& value);
MetricBase* IntegerFromString(const std::string& name, const std::string& value);
MetricBase* TimingFromString(const std::string& name, const std::string& value);
MetricBase* BoolFromString(const std::string& name, const std::string& value);

// The metrics of a file, in file order; a missing or empty file gives none.
class PersistentMetricsIterator {
public:
    explicit PersistentMetricsIterator(const std::string& path);
    using const_iterator = std::vector<std::unique_ptr<MetricBase>>::const_iterator;
    const_iterator begin() const { return metrics.begin(); }
    const_iterator end() const { return metrics.end(); }
    std::size_t size() const { return metrics.size(); }

private:
    std::vector<std::unique_ptr<MetricBase>> metrics;
};

// The non-empty lines of a text.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace lumo::stats_report
