// The host layer's constants and metrics that each classic product links in,
// as small fakes: the values of the noise-reduction product and a map of counts.

#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"
#include "common/libs/stdlib-classic/tests/FakeMetrics.h"

#include <map>
#include <memory>
#include <string>

using String = lumo::text::FastString<char>;

String PLUGINNAME() {
    return "Rinmoor 2";
}
String PLUGINNAMEINTERN() {
    return "Rinmoor2";
}
String BUILDNUMBER() {
    return "10";
}
String BUILDNUMBERSPLASH() {
    return "(0806-10)";
}
String VERSION() {
    return "2.2.21.10";
}
String WINTITLE() {
    return "Rinmoor 2";
}
String HOSTAPPLICATION() {
    return "ps";
}
bool isDezoraza() {
    return false;
}
bool isPhotoshop() {
    return true;
}
bool isPhotoshopWithActionSupport() {
    return true;
}
bool isLightroom() {
    return false;
}
bool isStandalone() {
    return false;
}

namespace {

struct FakeCount : lumo::stats_report::CountMetric {
    long long value = 0;
};

std::map<std::string, std::unique_ptr<FakeCount>>& metrics() {
    static std::map<std::string, std::unique_ptr<FakeCount>> all;
    return all;
}

}  // namespace

namespace lumo {
namespace stats_report {

void IntegerMetricBase::Increment() {
    ++static_cast<FakeCount*>(this)->value;
}

CountMetric* MetricCollection::GetCountMetric(const char* name) {
    if (fakeMetricIsOfOtherKind(name)) {
        return nullptr;
    }
    std::unique_ptr<FakeCount>& metric = metrics()[name];
    if (!metric) {
        metric = std::make_unique<FakeCount>();
    }
    return metric.get();
}

}  // namespace stats_report
}  // namespace lumo

long long fakeMetricCount(const std::string& name) {
    const auto found = metrics().find(name);
    return found == metrics().end() ? 0 : found->second->value;
}

void clearFakeMetrics() {
    metrics().clear();
}

bool fakeMetricIsOfOtherKind(const std::string& name) {
    return name == "VC_timing";
}
