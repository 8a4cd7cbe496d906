#include "plugin/keswick/app/KSW3App.h"

#include <cstdio>

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "classic/host/PSDim.h"
#include "classic/statsreport/MetricCollection.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/plugin_common/base/SystemMetrics.h"
#include "common/libs/stdlib-classic/thread/ThreadPool.h"
#include "plugin/keswick/app/KSW3Product.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/builds/SharpeningBuilds.h"
#include "plugin/keswick/sharpening_ui/SharpeningControlVariants.h"
#include "plugin/keswick/widgets/StandaloneWidgets.h"

namespace {

HostWindowMaker& Maker() {
    static HostWindowMaker maker;
    return maker;
}

wxString PreferencesFolder() {
    return wxString::FromUTF8(lumo::eos::SpecialFolders::myPreferences().str());
}

}  // namespace

KSW3App::KSW3App() = default;

// Reached without OnExit only when start-up failed; the members release what was made.
KSW3App::~KSW3App() {
    cleanLocalization();
    cleanConfig();
}

void KSW3App::SetHostWindowMaker(HostWindowMaker maker) {
    Maker() = std::move(maker);
}

bool KSW3App::Initialize(int& argc, wxChar** argv) {
    m_hostDialog = nullptr;
    return wxApp::Initialize(argc, argv);
}

bool KSW3App::OnInit() {
    if (!Maker()) {
        std::fprintf(stderr, "Keswick 3: this build has no application window.\n");
        return false;
    }
    // The applications' forms of the shared controls, selected before any is made.
    UseStandaloneWidgets();
    UseSharpeningBuilds();
    UseSharpeningControlVariants();
    if (!lumoAppPreview::OnInit()) {
        return false;
    }
    SetAppName("Keswick 3");
    SetVendorName("Corvia");

    // The image state, the image memory and the empty filter record.
    m_host = std::make_unique<KSW3Host>();
    if (!m_host->HasImageMemory()) {
        m_host.reset();
        return false;
    }
    StandaloneFilterRecord* record = m_host->Record();

    m_parameters = std::make_unique<DynamicParametersHostZUZ>();
    initParameters();
    const wxString installDir = getInstallDir();
    initConfig();
    initLocalization(installDir);
    m_parameters->SetIntParam("ImageResolutionX", long(record->imageHRes >> 16), false);
    m_parameters->SetIntParam("ImageResolutionY", long(record->imageVRes >> 16), false);

    m_tileCache = std::make_unique<keswick::TileCache>(512000);
    m_tileCache->open();
    m_tileCache->setReadOnly(true);
    m_filter = KSW3CurrentProduct().makeFilter(m_tileCache.get(), m_parameters.get(),
                                               PSDimGetImageSize(record),
                                               PSDimGetFilterRect(record), record->imageMode);
    // The filter's bands run on the process-wide pool, made here on the main thread.
    m_filter->SetThreadPool(
        lumo::thread::defaultThreadPool(0, lumo::thread::PRIORITY_MEDIUM).get());

    const wxString hostTexts = installDir + "/loc/KSWHost.loc";
    if (wxFileName::FileExists(hostTexts)) {
        Translation::Init(hostTexts, wxString("@VUZUzaz"));
    }

    // The files handed over at start are taken before the window exists; their failures
    // wait for it.
    m_host->MacOpenFiles(StartFiles());

    m_hostDialog =
        Maker()(HostWindowContext{m_parameters.get(), record, m_filter.get(), m_tileCache.get(),
                                  m_host->Callbacks(), m_host->ImageCount(), m_host->Images()});
    if (!m_hostDialog) {
        return false;
    }
    m_host->SetWindow(m_hostDialog);
    m_host->ReportFailures();

    lumo::stats_report::MetricCollection::GetCountMetric("HostLightroom")->Increment();
    lumo::plugin_common::ReportSystemMetrics();
    return true;
}

int KSW3App::OnExit() {
    if (m_host) {
        m_host->SetWindow(nullptr);
    }
    m_hostDialog = nullptr;
    if (m_tileCache) {
        m_tileCache->close();
    }
    m_filter.reset();
    m_tileCache.reset();
    lumo::thread::freeDefaultThreadPool();
    cleanLocalization();
    cleanConfig();
    m_parameters.reset();
    // The image memory and the buffers go with the image side, and every working copy
    // with its image.
    m_host.reset();
    FinishInstrumentationThread();
    return lumoApp::OnExit();
}

void KSW3App::MacOpenFiles(const wxArrayString& paths) {
    m_host->MacOpenFiles(paths);
}

void KSW3App::MacOpenFile(const wxString& path) {
    m_host->MacOpenFile(path);
}

bool KSW3App::AllocImageMemory(uint64_t size) {
    return m_host->AllocImageMemory(size);
}

void KSW3App::initParameters() {
    KSW3CurrentProduct().initParameters(m_host->Record(), m_parameters.get());
}

wxString KSW3App::getInstallDir() const {
    // The program is "<bundle>/Contents/MacOS/<name>".
    wxFileName folder =
        wxFileName::DirName(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    folder.RemoveLastDir();
    return folder.GetPath();
}

wxArrayString KSW3App::StartFiles() const {
    wxArrayString files;
    for (int i = 1; i < argc; ++i) {
        files.Add(argv[i]);
    }
    return files;
}

void KSW3App::initConfig() {
    wxConfigBase::Set(OpenPreferences(PreferencesFolder(), KSW3Build()).release());
    m_configInstalled = true;
}

void KSW3App::initLocalization(const wxString& installDir) {
    InitLocalization(installDir, PreferencesFolder() + "/Corvia/Keswick 3/Keswick3.cfg");
    m_localised = true;
}

void KSW3App::cleanLocalization() {
    if (m_localised) {
        Translation::Cleanup();
        m_localised = false;
    }
}

void KSW3App::cleanConfig() {
    if (m_configInstalled) {
        delete wxConfigBase::Set(nullptr);
        m_configInstalled = false;
    }
}
