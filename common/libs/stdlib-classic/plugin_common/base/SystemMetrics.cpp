/*
 * Adds to usage counters named after the operating-system version and the graphics controllers
 * found. The controllers come from the registered system information, so its owner must still hold
 * it when the report runs.
 */
#include "common/libs/stdlib-classic/plugin_common/base/SystemMetrics.h"

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/eos/src/Core/Environment.h"
#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"
#include "common/libs/stdlib-classic/plugin_common/base/SystemInformationSingleton.h"

namespace lumo {
namespace plugin_common {

namespace {

void count(const std::string& name) {
    // The metric is null when the name belongs to another kind; that count is then dropped.
    if (stats_report::CountMetric* metric =
            stats_report::MetricCollection::GetCountMetric(name.c_str())) {
        metric->Increment();
    }
}

}  // namespace

void ReportSystemMetrics() {
    count("OS_" + eos::Environment::getOSVersion());
    const util::SharedPtr<eos::SystemInformation> information =
        SystemInformationSingleton::Instance();
    LUMO_PLUGIN_ASSERT(information);
    // The system version is already counted by now; only the controllers are skipped.
    if (!information) {
        return;
    }
    for (const auto& controller : information->getVideoControllerInfo()) {
        // Two controllers of the same name add two to one counter.
        count("VC_" + controller.name.str());
    }
}

void openWebReleaseNotes() {}

}  // namespace plugin_common
}  // namespace lumo
