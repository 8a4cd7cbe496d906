/*
 * Sets up the product's application object, which has no main of its own because it lives inside
 * the host, and reports the usage of a filter run.
 */
#include "plugin/rinmoor/bundle/Rinmoor2App.h"

#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"
#include "common/libs/stdlib-classic/plugin_common/base/SystemInformationSingleton.h"
#include "common/libs/stdlib-classic/plugin_common/base/SystemMetrics.h"
#include "plugin/rinmoor/bundle/Statistics.h"

wxIMPLEMENT_APP_NO_MAIN(Rinmoor2App);

bool Rinmoor2App::OnInit() {
    SetAppName("Rinmoor2");
    SetVendorName("Corvia");
    return lumoAppPreview::OnInit();
}

std::shared_ptr<void> BeginStatistics() {
    auto* app = dynamic_cast<lumoApp*>(wxApp::GetInstance());
    if (!app) {
        return nullptr;
    }
    lumo::util::SharedPtr<lumoApp::Sender> sender = app->SendInstrumentationData();
    // Wrapped so that the caller can hold the sender without knowing its type; dropping the last
    // copy releases this reference.
    return std::make_shared<lumo::util::SharedPtr<lumoApp::Sender>>(sender);
}

void CountFilterRun() {
    lumo::stats_report::MetricCollection::GetCountMetric("HostPhotoshop")->Increment();
    if (lumo::plugin_common::SystemInformationSingleton::Instance()) {
        lumo::plugin_common::ReportSystemMetrics();
    }
}
