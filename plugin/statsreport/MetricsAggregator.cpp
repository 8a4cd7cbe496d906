#include "plugin/statsreport/MetricsAggregator.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/util/ReplacingFile.h"
#include "plugin/statsreport/MetricCodec.h"

namespace lumo::stats_report {

bool MetricsAggregator::AggregateMetrics() {
    if (!StartAggregation()) {
        return false;
    }
    for (MetricBase* metric = collection.first(); metric != nullptr; metric = metric->next()) {
        switch (metric->type()) {
            case kCount:
                Aggregate(static_cast<CountMetric&>(*metric));
                break;
            case kTiming:
                Aggregate(static_cast<TimingMetric&>(*metric));
                break;
            case kInteger:
                Aggregate(static_cast<IntegerMetric&>(*metric));
                break;
            case kBool:
                Aggregate(static_cast<BoolMetric&>(*metric));
                break;
        }
    }
    EndAggregation();
    return true;
}

MetricsAggregatorFile::MetricsAggregatorFile(MetricCollection& collection, const std::string& path)
    : MetricsAggregator(collection), path(path) {}

MetricsAggregatorFile::~MetricsAggregatorFile() = default;

bool MetricsAggregatorFile::LoadFile() {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::app);
    if (!file.is_open()) {
        return false;
    }
    ClearMap();
    std::ostringstream text;
    text << file.rdbuf();
    file.close();
    std::map<std::string, std::unique_ptr<MetricBase>> read;
    for (const std::string& line : linesOf(text.str())) {
        std::unique_ptr<MetricBase> metric(MetricFromString(line));
        if (!metric) {
            // Truncated, damaged or another file: keep it for a person to look at and start
            // afresh rather than write part of it back.
            const std::string aside = path + ".bad";
            const bool kept = std::rename(path.c_str(), aside.c_str()) == 0;
            LUMO_LOGF(WARNING, "The statistics file '%*' is damaged; %*") %
                text::FastString<char>(path) %
                text::FastString<char>(kept ? "it was kept as '" + aside + "'."
                                            : std::string("it cannot be kept aside."));
            return kept;
        }
        read[metric->name()] = std::move(metric);
    }
    metrics = std::move(read);
    return true;
}

bool MetricsAggregatorFile::SaveFile() {
    std::string text;
    for (const auto& entry : metrics) {
        const std::string line = MetricToString(entry.second.get());
        if (!line.empty()) {
            text += line + "\n";
        }
    }
    if (!plugin_common::util::ReplacingFile::replaceWith(path, text)) {
        LUMO_LOGF(WARNING, "Failed to open stats file.  No stats will be aggregated.");
        return false;
    }
    return true;
}

void MetricsAggregatorFile::ClearMap() {
    metrics.clear();
}

MetricBase* MetricsAggregatorFile::GetMetric(const std::string& name) const {
    const auto found = metrics.find(name);
    return found != metrics.end() ? found->second.get() : nullptr;
}

void MetricsAggregatorFile::SetMetric(MetricBase* metric) {
    metrics[metric->name()].reset(metric);
}

void MetricsAggregatorFile::EndAggregation() {
    SaveFile();
    ClearMap();
}

void MetricsAggregatorFile::Aggregate(CountMetric& metric) {
    const std::int64_t value = metric.Reset();
    if (value == 0) {
        return;
    }
    MetricBase* existing = GetMetric(metric.name());
    if (existing != nullptr && existing->type() == kCount) {
        static_cast<CountMetric*>(existing)->Add(value);
    } else {
        SetMetric(new CountMetric(metric.name(), value));
    }
}

void MetricsAggregatorFile::Aggregate(TimingMetric& metric) {
    TimingMetric::Fields taken = metric.Reset();
    if (taken.count == 0) {
        return;
    }
    MetricBase* existing = GetMetric(metric.name());
    if (existing != nullptr && existing->type() == kTiming) {
        const TimingMetric::Fields old = static_cast<TimingMetric*>(existing)->fields();
        if (old.count != 0) {
            taken.minimum = old.minimum < taken.minimum ? old.minimum : taken.minimum;
            taken.maximum = old.maximum > taken.maximum ? old.maximum : taken.maximum;
        }
        taken.count += old.count;
        taken.sum += old.sum;
    }
    SetMetric(new TimingMetric(metric.name(), taken));
}

void MetricsAggregatorFile::Aggregate(IntegerMetric& metric) {
    const std::int64_t value = metric.Reset();
    if (value != 0) {
        SetMetric(new IntegerMetric(metric.name(), value));
    }
}

void MetricsAggregatorFile::Aggregate(BoolMetric& metric) {
    const std::int32_t value = metric.Reset();
    if (value != -1) {
        SetMetric(new BoolMetric(metric.name(), value));
    }
}

}  // namespace lumo::stats_report
