#include "plugin/common/base/app/BaseApplication.h"

#include <sys/utsname.h>

#include <cctype>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "eos/src/Core/SystemInformation.h"
#include "gui/Application.h"
#include "gui/FontManager.h"
#include "gui/MenuItem.h"
#include "gui/Window.h"
#include "guiext/widgets/FilterDebugWindow.h"
#include "icc/ColorProfile.h"
#include "plugin/common/base/DeveloperSettings.h"
#include "plugin/common/base/MemoryStrategy.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/ScreenshotWriter.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/base/app/DDEHandler.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"
#include "plugin/common/gui/base/BaseMenuBar.h"
#include "plugin/common/gui/base/BaseWindowForm.h"
#include "plugin/common/gui/helpsystem/help_bubble_dialog.h"
#include "plugin/common/io/FileIOUtilities.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/IStickyness.h"
#include "plugin/common/io/SupportedFileType.h"
#include "plugin/common/io/SystemInformationReport.h"
#include "plugin/statsreport/Metrics.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

// The build's date stands in the start-up line.
constexpr const char* kBuildDate = __DATE__;

void count(const std::string& metric) {
    stats_report::MetricCollection::GetCountMetric(metric)->Increment();
}

// Metric names keep letters, digits, '-' and '_'; everything else becomes '_'.
std::string metricName(const std::string& prefix, const std::string& text) {
    std::string name = prefix;
    for (const char c : text) {
        const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
        name += plain ? c : '_';
    }
    return name;
}

std::string operatingSystemVersion() {
    utsname names{};
    if (uname(&names) != 0) {
        return std::string();
    }
    return std::string(names.sysname) + " " + names.release;
}

}  // namespace

// The application's window geometry in the process's pass over the sticky states.
class BaseApplication::Stickiness : public IStickyness {
public:
    explicit Stickiness(BaseApplication& application) : _application(application) {}
    void loadStickyState() override { _application.loadStickyState(); }
    void saveStickyState() override { _application.saveStickyState(); }

private:
    BaseApplication& _application;
};

BaseApplication::BaseApplication() = default;

BaseApplication::BaseApplication(const util::SharedPtr<PluginConstantsStore>& constants,
                                 uint32_t mode,
                                 const util::SharedPtr<eos::SystemInformation>& systemInformation)
    : store(constants),
      _runMode(mode),
      _systemInformation(systemInformation),
      _stickiness(new Stickiness(*this)),
      _screenshots(new ScreenshotWriter) {
    LUMO_ASSERT(store);
}

BaseApplication::~BaseApplication() {
    while (!_guiConnections.empty()) {
        _guiConnections.pop_back();
    }
    while (!_fileRequestConnections.empty()) {
        _fileRequestConnections.pop_back();
    }
    LUMO_ASSERT(!_mainWindowForm);
    LUMO_ASSERT(!_applicationController);
    LUMO_ASSERT(!_menuBar);
    LUMO_ASSERT(!_window);
    _screenshots.reset();
    _stickiness.reset();
}

void BaseApplication::init() {
    LUMO_LOGF(DEBUG, "BaseApplication::init()");
    logStartupInformation();
    applyDeveloperAndGpuSettings();

    LUMO_LOGF(TRACE, "Initializing the memory settings.");
    setupMemoryStrategy();
    LUMO_LOGF(TRACE, "Initializing the file io utilities.");
    createFileIOUtilities();
    LUMO_LOGF(TRACE, "Initializing the application controller.");
    createApplicationController();
    createScriptExecutorFromSettings();
    LUMO_LOGF(TRACE, "Loading fonts from resource folder.");
    loadFonts();

    if (gui::hasApplication()) {
        gui::Application* toolkit = gui::application();
        _guiConnections.push_back(
            scoped(toolkit->onGuiInitialize().connect([this] { onGuiInitialize(nullptr); })));
        _guiConnections.push_back(
            scoped(toolkit->onGuiShutdown().connect([this] { guiCleanup(); })));
        _fileRequestConnections.push_back(scoped(toolkit->onOpenFiles().connect(
            [this](std::vector<String> paths) { onOpenFilesRequested(paths); })));
    }
    LUMO_LOGF(DEBUG, "BaseApplication::init() end");
}

void BaseApplication::logStartupInformation() {
    count("BinaryArch64");
    const char* host = "unknown";
    if (store) {
        const struct {
            bool answer;
            const char* text;
            const char* metric;
        } hosts[] = {{store->isDezoraza(), "Dezoraza", "HostDezoraza"},
                     {store->isPhotoshop(), "Photoshop", "HostPhotoshop"},
                     {store->isLightroom(), "Lightroom", "HostLightroom"},
                     {store->isStandalone(), "Standalone", "HostStandalone"}};
        for (const auto& candidate : hosts) {
            if (candidate.answer) {
                host = candidate.text;
                count(candidate.metric);
                break;
            }
        }
        LUMO_LOGF(INFO, "Starting %* (%*) Version %* Revision %*, %*%*, built on %*") %
            store->PLUGINNAME() % host % store->VERSION() % store->BUILDNUMBER() % "64 bit mode" %
            "" % kBuildDate;
    }
    LUMO_LOGF(INFO, "System info:\n%*") % (_systemInformation
                                               ? systemInformationReport(*_systemInformation)
                                               : systemInformationReport());
    count(metricName("OS_", operatingSystemVersion()));
    if (_systemInformation) {
        for (const auto& controller : _systemInformation->getVideoControllerInfo()) {
            count(metricName("VC_", controller.name.c_str()));
        }
    }
}

void BaseApplication::applyDeveloperAndGpuSettings() {
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    if (!configuration) {
        return;
    }
    applyDeveloperSettings(*configuration, defaultGPUPreferredTileSize(),
                           defaultCPUPreferredTileSize());
}

void BaseApplication::setupMemoryStrategy() {
    const util::SharedPtr<Configuration> configuration = GlobalConfiguration::Instance().lock();
    if (!configuration) {
        return;
    }
    MemorySettings::read(*configuration, defaultPhysicalMemoryLimit()).apply();
}

int64_t BaseApplication::defaultPhysicalMemoryLimit() const {
    return plugin_common::defaultPhysicalMemoryLimit(installedMemoryMegabytes());
}

int BaseApplication::defaultGPUPreferredTileSize() const {
    return 1024;
}

int BaseApplication::defaultCPUPreferredTileSize() const {
    return 256;
}

void BaseApplication::createFileIOUtilities() {
    _fileIOUtilities =
        FileIOUtilities::create(util::SharedPtr<SupportedFileType>(new BaseSupportedFileType));
}

void BaseApplication::createApplicationController() {
    _applicationController = BaseApplicationController::create(*this);
}

void BaseApplication::loadFonts() {
    if (!gui::hasApplication()) {
        return;
    }
    gui::FontManager* fonts = gui::fontManager();
    const std::string folder =
        std::string(gui::application()->resourcePath().c_str()) + "/plugin_common/fonts";
    for (const char* name : {"Ardena-Regular.ttf", "Ardena-Bold.ttf"}) {
        const String path(folder + "/" + name);
        if (fonts && fonts->includeFontFile(path)) {
            LUMO_LOGF(TRACE, "Included font file at '%*' ") % path;
        } else {
            LUMO_LOGF(ERROR, "Could not include font file at '%*'.") % path;
        }
    }
}

int BaseApplication::processCommandLineConfiguration(const util::SharedPtr<Configuration>&) {
    return 0;
}

gui::Window* BaseApplication::mainWindow() {
    return _window.get();
}

uint32_t BaseApplication::runMode() const {
    return _runMode;
}

void BaseApplication::setupWorkingColorSpace() {
    const auto proPhoto = icc::ColorProfile::standard(icc::kProPhotoRGBCompatible);
    // Filters work on three 16-bit channels; no output format is chosen yet.
    _workingColorSpaceManager->setupWorkingColorSpace(proPhoto, imaging::PfRGB16, proPhoto,
                                                      WorkingColorSpaceManager::ProfilePtr(),
                                                      imaging::PfInvalid);
}

void BaseApplication::createMainWindowForm() {
    _mainWindowForm = util::SharedPtr<BaseWindowForm>(new BaseWindowForm);
    _mainWindowForm->initialize();
}

void BaseApplication::createKeyboardInteractionLayer(gui::GenericViewport* viewport) {
    _keyboardLayer = std::make_shared<KeyboardInteractionLayer>(viewport);
}

}  // namespace lumo::plugin_common
