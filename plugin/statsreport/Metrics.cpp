#include "plugin/statsreport/Metrics.h"

#include <mutex>

namespace lumo::stats_report {

namespace {

// Never destroyed: threads may record until the process ends.
std::mutex& g_lock() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

using Guard = std::lock_guard<std::mutex>;

}  // namespace

MetricBase::MetricBase(const std::string& name, MetricType type)
    : metricName(name), metricType(type) {}

MetricBase::~MetricBase() = default;

void MetricBase::Lock() {
    g_lock().lock();
}

void MetricBase::Unlock() {
    g_lock().unlock();
}

void IntegerMetricBase::Set(std::int64_t value) {
    Guard guard(g_lock());
    current = value;
}

std::int64_t IntegerMetricBase::value() const {
    Guard guard(g_lock());
    return current;
}

void IntegerMetricBase::Increment() {
    Guard guard(g_lock());
    ++current;
}

void IntegerMetricBase::Decrement() {
    Guard guard(g_lock());
    --current;
}

void IntegerMetricBase::Add(std::int64_t amount) {
    Guard guard(g_lock());
    current += amount;
}

void IntegerMetricBase::Subtract(std::int64_t amount) {
    Guard guard(g_lock());
    current = amount > current ? 0 : current - amount;
}

std::int64_t IntegerMetricBase::TakeValue() {
    Guard guard(g_lock());
    const std::int64_t taken = current;
    current = 0;
    return taken;
}

CountMetric::CountMetric(const std::string& name, std::int64_t value)
    : IntegerMetricBase(name, kCount) {
    current = value;
}

IntegerMetric::IntegerMetric(const std::string& name, std::int64_t value)
    : IntegerMetricBase(name, kInteger) {
    current = value;
}

TimingMetric::TimingMetric(const std::string& name, const Fields& fields)
    : MetricBase(name, kTiming), data(fields) {}

void TimingMetric::addLocked(std::uint32_t n, std::int64_t total, std::int64_t low,
                             std::int64_t high) {
    if (data.count == 0) {
        data.minimum = low;
        data.maximum = high;
    } else {
        data.minimum = low < data.minimum ? low : data.minimum;
        data.maximum = high > data.maximum ? high : data.maximum;
    }
    data.count += n;
    data.sum += total;
}

void TimingMetric::AddSample(std::int64_t sample) {
    Guard guard(g_lock());
    addLocked(1, sample, sample, sample);
}

void TimingMetric::AddSamples(std::uint32_t n, std::int64_t total) {
    if (n == 0) {
        return;
    }
    const std::int64_t average = total / static_cast<std::int64_t>(n);
    Guard guard(g_lock());
    addLocked(n, total, average, average);
}

TimingMetric::Fields TimingMetric::fields() const {
    Guard guard(g_lock());
    return data;
}

std::uint32_t TimingMetric::count() const {
    return fields().count;
}

std::int64_t TimingMetric::sum() const {
    return fields().sum;
}

std::int64_t TimingMetric::minimum() const {
    return fields().minimum;
}

std::int64_t TimingMetric::maximum() const {
    return fields().maximum;
}

std::int64_t TimingMetric::average() const {
    const Fields taken = fields();
    return taken.count == 0 ? 0 : taken.sum / static_cast<std::int64_t>(taken.count);
}

TimingMetric::Fields TimingMetric::Reset() {
    Guard guard(g_lock());
    const Fields taken = data;
    data = Fields();
    return taken;
}

void TimingMetric::Clear() {
    Guard guard(g_lock());
    data = Fields();
}

BoolMetric::BoolMetric(const std::string& name, std::int32_t value)
    : MetricBase(name, kBool), current(value) {}

void BoolMetric::Set(bool value) {
    Guard guard(g_lock());
    current = value ? 1 : 0;
}

std::int32_t BoolMetric::value() const {
    Guard guard(g_lock());
    return current;
}

std::int32_t BoolMetric::Reset() {
    Guard guard(g_lock());
    const std::int32_t taken = current;
    current = -1;
    return taken;
}

MetricCollection::~MetricCollection() {
    MetricBase* metric = head.load(std::memory_order_acquire);
    while (metric != nullptr) {
        MetricBase* next = metric->nextMetric;
        delete metric;
        metric = next;
    }
}

util::SharedPtr<MetricCollection> MetricCollection::Init() {
    util::SharedPtr<MetricCollection> collection(new MetricCollection());
    Instance(util::WeakSharedPtr<MetricCollection>(collection));
    return collection;
}

MetricBase* MetricCollection::findHere(const std::string& name) const {
    for (MetricBase* metric = first(); metric != nullptr; metric = metric->nextMetric) {
        if (metric->metricName == name) {
            return metric;
        }
    }
    return nullptr;
}

MetricBase* MetricCollection::GetMetric(const std::string& name) {
    const util::SharedPtr<MetricCollection> collection = Instance().lock();
    return collection ? collection->findHere(name) : nullptr;
}

template <class T>
T* MetricCollection::find(const std::string& name, T* dummy) {
    const util::SharedPtr<MetricCollection> collection = Instance().lock();
    if (!collection) {
        return dummy;
    }
    MetricBase* found = collection->findHere(name);
    if (found == nullptr) {
        // Looked up again under the lock, so that two threads make one metric of a new name.
        Guard guard(g_lock());
        found = collection->findHere(name);
        if (found == nullptr) {
            T* created = new T(name);
            created->nextMetric = collection->head.load(std::memory_order_relaxed);
            collection->head.store(created, std::memory_order_release);
            return created;
        }
    }
    return found->type() == dummy->type() ? static_cast<T*>(found) : nullptr;
}

CountMetric* MetricCollection::GetCountMetric(const std::string& name) {
    return find(name, GetDummyCount());
}

TimingMetric* MetricCollection::GetTimingMetric(const std::string& name) {
    return find(name, GetDummyTiming());
}

IntegerMetric* MetricCollection::GetIntegerMetric(const std::string& name) {
    return find(name, GetDummyInteger());
}

BoolMetric* MetricCollection::GetBoolMetric(const std::string& name) {
    return find(name, GetDummyBool());
}

CountMetric* MetricCollection::GetDummyCount() {
    static CountMetric dummy("DummyCount");
    return &dummy;
}

TimingMetric* MetricCollection::GetDummyTiming() {
    static TimingMetric dummy("DummyTiming");
    return &dummy;
}

IntegerMetric* MetricCollection::GetDummyInteger() {
    static IntegerMetric dummy("DummyInteger");
    return &dummy;
}

BoolMetric* MetricCollection::GetDummyBool() {
    static BoolMetric dummy("DummyBool", 0);
    return &dummy;
}

}  // namespace lumo::stats_report
