#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"

namespace lumo {
namespace stats_report {

// The usage counts of one plug-in invocation. The library keeps a weak
// reference to the live collection; the returned pointer of
// InitMetricCollection is the only strong one, and releasing it drops every
// count. MetricCollection::GetCountMetric and IntegerMetricBase::Increment work
// on the live collection; with none they use a stand-alone "DummyCount" that is
// never saved.
class LiveMetricCollection {
public:
    LiveMetricCollection() = default;
    ~LiveMetricCollection();
    LiveMetricCollection(const LiveMetricCollection&) = delete;
    LiveMetricCollection& operator=(const LiveMetricCollection&) = delete;
};

util::SharedPtr<LiveMetricCollection> InitMetricCollection();
bool HasLiveMetricCollection();

// Takes every count of the live collection and zeroes it, most recently made
// first; counts of 0 are left out.
std::vector<std::pair<std::string, std::int64_t>> TakeCounts();
// The current value of a count, for tests.
std::int64_t CountValue(const CountMetric* metric);

}  // namespace stats_report
}  // namespace lumo
