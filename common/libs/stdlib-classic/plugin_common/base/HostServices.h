#pragma once

// What the plug-in common layer uses of the host layer that each classic product
// links in: its build constants and its usage-statistics metrics.

#include "common/libs/stdlib-classic/text/FastString.h"

lumo::text::FastString<char> PLUGINNAME();
lumo::text::FastString<char> PLUGINNAMEINTERN();
lumo::text::FastString<char> BUILDNUMBER();
lumo::text::FastString<char> BUILDNUMBERSPLASH();
lumo::text::FastString<char> VERSION();
lumo::text::FastString<char> WINTITLE();
lumo::text::FastString<char> HOSTAPPLICATION();
bool isDezoraza();
bool isPhotoshop();
bool isPhotoshopWithActionSupport();
bool isLightroom();
bool isStandalone();

namespace lumo {
namespace stats_report {

class IntegerMetricBase {
public:
    // Adds one under the usage-statistics lock.
    void Increment();
};

class CountMetric : public IntegerMetricBase {};

class MetricCollection {
public:
    // The count metric of that name, made when absent; null when the name
    // belongs to a metric of another kind.
    static CountMetric* GetCountMetric(const char* name);
};

}  // namespace stats_report
}  // namespace lumo
