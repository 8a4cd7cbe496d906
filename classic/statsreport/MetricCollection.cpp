/*
 * Keeps named counts in one process-wide registry that other threads may raise while TakeCounts
 * collects them. A CountMetric serves only as a key: its address leads to the record that holds
 * the name and value. InitMetricCollection starts an empty set, and without a live collection
 * every request gets one shared dummy.
 */
#include "classic/statsreport/MetricCollection.h"

#include <memory>
#include <mutex>

namespace lumo {
namespace stats_report {
namespace {

struct CountRecord {
    std::string name;
    std::int64_t value = 0;
    std::unique_ptr<CountMetric> handle = std::make_unique<CountMetric>();
};

// One lock for every value, as the statistics thread merges while the main
// thread counts. Never destroyed: a thread may still count at exit.
struct Registry {
    std::mutex mutex;
    LiveMetricCollection* live = nullptr;
    // Owns the records, and through them the handles; byHandle only points into them, so both are
    // always cleared together.
    std::vector<std::unique_ptr<CountRecord>> records;  // oldest first
    std::map<const IntegerMetricBase*, CountRecord*> byHandle;
    CountMetric dummy;
    std::int64_t dummyValue = 0;
};

Registry& registry() {
    static Registry* instance = new Registry;
    return *instance;
}

}  // namespace

LiveMetricCollection::~LiveMetricCollection() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // A collection that has since been replaced must not wipe its successor's records.
    if (r.live == this) {
        r.live = nullptr;
        r.byHandle.clear();
        r.records.clear();
    }
}

util::SharedPtr<LiveMetricCollection> InitMetricCollection() {
    // Made before the lock, so that on an exception the lock is released before the destructor,
    // which takes the same mutex.
    util::SharedPtr<LiveMetricCollection> made(new LiveMetricCollection);
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.byHandle.clear();
    r.records.clear();
    r.live = made.get();
    return made;
}

bool HasLiveMetricCollection() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.live != nullptr;
}

// Returns the nonzero counts, newest record first, and zeroes them. The records stay, so handles
// remain valid.
std::vector<std::pair<std::string, std::int64_t>> TakeCounts() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<std::pair<std::string, std::int64_t>> taken;
    for (auto it = r.records.rbegin(); it != r.records.rend(); ++it) {
        if ((*it)->value != 0) {
            taken.emplace_back((*it)->name, (*it)->value);
            (*it)->value = 0;
        }
    }
    return taken;
}

std::int64_t CountValue(const CountMetric* metric) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (metric == &r.dummy) {
        return r.dummyValue;
    }
    const auto found = r.byHandle.find(metric);
    return found == r.byHandle.end() ? 0 : found->second->value;
}

CountMetric* MetricCollection::GetCountMetric(const char* name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.live) {
        return &r.dummy;
    }
    for (const auto& record : r.records) {
        if (record->name == name) {
            return record->handle.get();
        }
    }
    auto record = std::make_unique<CountRecord>();
    record->name = name;
    CountMetric* handle = record->handle.get();
    // The record's address survives the move below and any growth of the vector, as only the
    // unique_ptr moves.
    r.byHandle[handle] = record.get();
    r.records.push_back(std::move(record));
    return handle;
}

void IntegerMetricBase::Increment() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto found = r.byHandle.find(this);
    if (found != r.byHandle.end()) {
        ++found->second->value;
    } else {
        ++r.dummyValue;
    }
}

}  // namespace stats_report
}  // namespace lumo
