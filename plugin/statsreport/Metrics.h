#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSingleton.h"

namespace lumo::stats_report {

enum MetricType : int { kCount = 1, kTiming = 2, kInteger = 3, kBool = 4 };

class MetricCollection;

// A named usage metric. Every read and change of a value takes the one process-wide lock,
// so metrics may be recorded from any thread.
class MetricBase {
public:
    MetricBase(const std::string& name, MetricType type);
    MetricBase(const MetricBase&) = delete;
    MetricBase& operator=(const MetricBase&) = delete;
    virtual ~MetricBase();

    const std::string& name() const { return metricName; }
    MetricType type() const { return metricType; }
    // The next metric of its collection, older than this one.
    MetricBase* next() const { return nextMetric; }

    static void Lock();
    static void Unlock();

private:
    friend class MetricCollection;

    std::string metricName;
    MetricType metricType;
    MetricBase* nextMetric = nullptr;
};

class IntegerMetricBase : public MetricBase {
public:
    using MetricBase::MetricBase;
    void Set(std::int64_t value);
    std::int64_t value() const;
    void Increment();
    // May go below 0.
    void Decrement();
    void Add(std::int64_t amount);
    // Stops at 0.
    void Subtract(std::int64_t amount);

protected:
    // The value, set to 0, in one locked step.
    std::int64_t TakeValue();

    std::int64_t current = 0;
};

class CountMetric : public IntegerMetricBase {
public:
    explicit CountMetric(const std::string& name, std::int64_t value = 0);
    std::int64_t Reset() { return TakeValue(); }
};

class IntegerMetric : public IntegerMetricBase {
public:
    explicit IntegerMetric(const std::string& name, std::int64_t value = 0);
    std::int64_t Reset() { return TakeValue(); }
};

// The four fields of a timing.
struct TimingFields {
    std::uint32_t count = 0;
    std::int64_t sum = 0;
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
};

class TimingMetric : public MetricBase {
public:
    using Fields = TimingFields;

    explicit TimingMetric(const std::string& name, const Fields& fields = Fields());
    void AddSample(std::int64_t sample);
    // `n` samples of this total; their average moves the minimum and maximum.
    void AddSamples(std::uint32_t n, std::int64_t total);
    std::uint32_t count() const;
    std::int64_t sum() const;
    std::int64_t minimum() const;
    std::int64_t maximum() const;
    // sum / count, 0 without samples.
    std::int64_t average() const;
    Fields fields() const;
    // The fields, all set to 0, in one locked step.
    Fields Reset();
    void Clear();

private:
    void addLocked(std::uint32_t n, std::int64_t total, std::int64_t low, std::int64_t high);

    Fields data;
};

class BoolMetric : public MetricBase {
public:
    // -1 not set, 0 false, 1 true.
    explicit BoolMetric(const std::string& name, std::int32_t value = -1);
    void Set(bool value);
    std::int32_t value() const;
    // The value, set to -1, in one locked step.
    std::int32_t Reset();

private:
    std::int32_t current;
};

// The metrics of a run, newest first. The process keeps one instance as a weak reference;
// whoever holds the pointer `Init` returns keeps it alive. While none lives, the look-ups
// hand out dummies that are never merged.
class MetricCollection : public util::WeakSingleton<MetricCollection> {
public:
    MetricCollection() = default;
    MetricCollection(const MetricCollection&) = delete;
    MetricCollection& operator=(const MetricCollection&) = delete;
    ~MetricCollection();

    static util::SharedPtr<MetricCollection> Init();

    // The first metric of that name, or null.
    static MetricBase* GetMetric(const std::string& name);
    // Find or create; null when the name belongs to another kind.
    static CountMetric* GetCountMetric(const std::string& name);
    static TimingMetric* GetTimingMetric(const std::string& name);
    static IntegerMetric* GetIntegerMetric(const std::string& name);
    static BoolMetric* GetBoolMetric(const std::string& name);

    static CountMetric* GetDummyCount();
    static TimingMetric* GetDummyTiming();
    static IntegerMetric* GetDummyInteger();
    static BoolMetric* GetDummyBool();

    MetricBase* first() const { return head.load(std::memory_order_acquire); }

private:
    template <class T>
    static T* find(const std::string& name, T* dummy);
    MetricBase* findHere(const std::string& name) const;

    // Published with release order after a metric is complete, so that the list may be
    // walked without the lock.
    std::atomic<MetricBase*> head{nullptr};
};

}  // namespace lumo::stats_report
