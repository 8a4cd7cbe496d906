#pragma once

#include <map>
#include <memory>
#include <string>

#include "plugin/statsreport/Metrics.h"

namespace lumo::stats_report {

// Merges the metrics of a collection somewhere; each merge rule reads and resets the live
// metric, so that a value is merged once.
class MetricsAggregator {
public:
    explicit MetricsAggregator(MetricCollection& collection) : collection(collection) {}
    virtual ~MetricsAggregator() = default;

    // False, with nothing touched, when `StartAggregation` fails; true otherwise.
    bool AggregateMetrics();

protected:
    virtual bool StartAggregation() { return true; }
    virtual void EndAggregation() {}
    virtual void Aggregate(CountMetric& metric) = 0;
    virtual void Aggregate(TimingMetric& metric) = 0;
    virtual void Aggregate(IntegerMetric& metric) = 0;
    virtual void Aggregate(BoolMetric& metric) = 0;

    MetricCollection& collection;
};

// The usage-statistics file: one metric a line in ascending byte order of names. Figures of
// many runs add up in it until they are uploaded. The file is replaced whole on every save;
// one that holds lines that are no metrics is kept aside as ".bad" with a warning and merging
// starts afresh.
class MetricsAggregatorFile : public MetricsAggregator {
public:
    MetricsAggregatorFile(MetricCollection& collection, const std::string& path);
    ~MetricsAggregatorFile() override;

    bool LoadFile();
    bool SaveFile();
    void ClearMap();
    MetricBase* GetMetric(const std::string& name) const;
    // Takes ownership; replaces an entry of the same name.
    void SetMetric(MetricBase* metric);

protected:
    bool StartAggregation() override { return LoadFile(); }
    void EndAggregation() override;
    void Aggregate(CountMetric& metric) override;
    void Aggregate(TimingMetric& metric) override;
    void Aggregate(IntegerMetric& metric) override;
    void Aggregate(BoolMetric& metric) override;

private:
    std::string path;
    std::map<std::string, std::unique_ptr<MetricBase>> metrics;
};

}  // namespace lumo::stats_report
