#include "classic/plugin/LumoApp.h"

#include "classic/plugin/ConfigurationLock.h"
#include "classic/statsreport/Uploader.h"
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/filesystem/PathText.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/base/SystemInformationSingleton.h"
#include "common/libs/stdlib-classic/plugin_common/io/GlobalConfiguration.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

wxIMPLEMENT_DYNAMIC_CLASS(lumoApp, wxApp);
wxIMPLEMENT_DYNAMIC_CLASS(lumoAppPreview, lumoApp);

using lumo::plugin_common::GlobalConfiguration;
using lumo::plugin_common::PluginConstantsStore;
using lumo::plugin_common::SharedConfigFile;

namespace {

// The body of the statistics thread: merge, and upload once a day.
void SendInstrumentationData() {
    lumo::util::SharedPtr<lumo::plugin_common::Configuration> configuration =
        GlobalConfiguration::Instance().lock();
    if (!configuration) {
        return;
    }
    int lastTransmission = 0;
    {
        std::lock_guard<std::mutex> lock(ConfigurationMutex());
        lastTransmission = configuration->getPropertyAsInt("Instrumentation", "TransmitDate", 0);
    }
    const auto path = lumoApp::GetStatisticsPath();
    auto store = PluginConstantsStore::getInstance();
    const auto sourceId = store->GetStatsreportID();
    if (sourceId.str().rfind("orvane", 0) != 0) {
        return;
    }
    lumo::util::SharedPtr<lumo::stats_report::Uploader> uploader(new lumo::stats_report::Uploader(
        path.str().c_str(), sourceId.str().c_str(), store->VERSION().str().c_str()));
    const std::string tag = std::string("Orvane-") + store->orvaneVersion().str();
    if (uploader->AggregateAndReportMetrics(nullptr, tag.c_str(), false, &lastTransmission)) {
        std::lock_guard<std::mutex> lock(ConfigurationMutex());
        configuration->setProperty("Instrumentation", "TransmitDate", lastTransmission, true);
    }
}

}  // namespace

lumoApp::Sender::~Sender() {
    _app->FinishInstrumentationThread();
}

lumoApp::~lumoApp() {
    _instrumentationThread.reset();
    _metricCollection.reset();
    _systemInformation.reset();
    _globalConfiguration.reset();
    _constantsStore.reset();
}

bool lumoApp::OnInit() {
    _constantsStore = BasePluginConstantsStore::create();
    _globalConfiguration = GlobalConfiguration::Init();
    _systemInformation = lumo::plugin_common::SystemInformationSingleton::Init();
    _metricCollection = lumo::stats_report::InitMetricCollection();
    return true;
}

int lumoApp::OnExit() {
    if (IsInstrumentationEnabled()) {
        SaveStatistics(GetStatisticsPath());
    }
    _metricCollection.reset();
    return 5100;
}

bool lumoApp::IsInstrumentationEnabled() const {
    SharedConfigFile suite(SharedConfigFile::ReadOnly);
    return suite.getPropertyAsBool("Instrumentation", "AllowSending", false);
}

lumo::text::FastString<char> lumoApp::GetStatisticsPath() {
    auto store = PluginConstantsStore::getInstance();
    return lumo::filesystem::normalizePath(lumo::filesystem::pathJoin(
        lumo::filesystem::pathJoin(lumo::eos::SpecialFolders::myPreferences(),
                                   store->PLUGINUSERFILESPATH()),
        "statistics.txt"));
}

void lumoApp::SaveStatistics(const lumo::text::FastString<char>& path) const {
    lumo::util::SharedPtr<lumo::stats_report::Uploader> uploader(new lumo::stats_report::Uploader(
        path.str().c_str(), _constantsStore->GetStatsreportID().str().c_str(),
        _constantsStore->VERSION().str().c_str()));
    uploader->AggregateMetrics();
}

void lumoApp::StartInstrumentationThread() {
    if (!IsInstrumentationEnabled()) {
        return;
    }
    _instrumentationThread = lumo::util::SharedPtr<lumo::thread::Thread>(
        new lumo::thread::Thread(lumo::util::Function0<void>(&::SendInstrumentationData)));
}

lumo::util::SharedPtr<lumoApp::Sender> lumoApp::SendInstrumentationData() {
    std::unique_ptr<Sender> sender(new Sender(this));
    StartInstrumentationThread();
    return lumo::util::SharedPtr<Sender>(sender.release());
}

void lumoApp::FinishInstrumentationThread() {
    if (_instrumentationThread) {
        _instrumentationThread->join();
        _instrumentationThread.reset();
    }
}

bool lumoAppPreview::OnInit() {
    _spaceDown = false;
    _preview = nullptr;
    _modifierKeys = 0;
    return lumoApp::OnInit();
}

int lumoAppPreview::FilterEvent(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (!_preview || (type != wxEVT_KEY_DOWN && type != wxEVT_KEY_UP)) {
        return -1;
    }
    auto& key = static_cast<wxKeyEvent&>(event);
    const bool down = type == wxEVT_KEY_DOWN;
    bool tell = false;
    switch (key.GetKeyCode()) {
        case WXK_SHIFT:
        case WXK_ALT:
        case WXK_COMMAND:  // Control (308) on GTK, which notifies as Command
            tell = true;
            break;
        case WXK_SPACE:
            if (!down) {
                _spaceDown = false;
                tell = true;
            } else if (!_spaceDown) {
                _spaceDown = true;
                tell = true;
            }
            break;
        default:
            break;
    }
    _modifierKeys = (key.AltDown() ? kAlt : 0) | (key.ShiftDown() ? kShift : 0) |
                    (key.CmdDown() ? kCommand : 0) | (_spaceDown ? kSpace : 0);
    if (tell) {
        _preview->HandleModifierKey(_modifierKeys);
    }
    return -1;
}
