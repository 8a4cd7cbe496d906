/*
 * Runs a stand-alone application from start to exit around one host object and one window. OnInit
 * builds things in dependency order and gives up at the first step that fails; OnExit takes them
 * down again. The product fills in the steps through virtual methods, and calls initConfig and
 * initLocalization for its preferences and texts. Two flags record which of those were set up, so
 * that the clean-up can run from both OnExit and the destructor.
 */
#include "plugin/keswick/app/StandaloneApp.h"

#include <cstdio>

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "classic/statsreport/MetricCollection.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/plugin_common/base/SystemMetrics.h"

namespace {

wxString PreferencesFolder() {
    return wxString::FromUTF8(lumo::eos::SpecialFolders::myPreferences().str());
}

}  // namespace

// The structure is copied but its pointers are not followed, so the strings and `texts` must
// outlive the application.
StandaloneApp::StandaloneApp(const StandaloneNames& names) : m_names(names) {}

// Reached without OnExit only when start-up failed; the members release what was made.
StandaloneApp::~StandaloneApp() {
    cleanLocalization();
    cleanConfig();
}

bool StandaloneApp::Initialize(int& argc, wxChar** argv) {
    m_hostDialog = nullptr;
    return wxApp::Initialize(argc, argv);
}

bool StandaloneApp::OnInit() {
    if (!HasWindowMaker()) {
        std::fprintf(stderr, "%s: this build has no application window.\n", m_names.product);
        return false;
    }
    SelectControls();
    if (!lumoAppPreview::OnInit()) {
        return false;
    }
    SetAppName(m_names.application);
    SetVendorName("Corvia");

    // The image state, the image memory and the empty filter record.
    m_host = std::make_unique<KSW3Host>(wxString(), m_names.copyStem);
    // Without image memory the host is of no use, so it is dropped at once and the start ends.
    if (!m_host->HasImageMemory()) {
        m_host.reset();
        return false;
    }
    if (!StartProduct()) {
        return false;
    }

    // The files handed over at start are taken before the window exists; their failures
    // wait for it.
    m_host->MacOpenFiles(StartFiles());
    m_hostDialog = MakeWindow();
    if (!m_hostDialog) {
        return false;
    }
    // The host needs the window before it can report the start files that failed.
    m_host->SetWindow(m_hostDialog);
    m_host->ReportFailures();

    // Reached when the window exists, so a failed start is not counted.
    lumo::stats_report::MetricCollection::GetCountMetric("HostLightroom")->Increment();
    lumo::plugin_common::ReportSystemMetrics();
    return true;
}

int StandaloneApp::OnExit() {
    // The host lets go of the window first, as it outlives the filters, texts and preferences
    // released below. It is null if the host was never made.
    if (m_host) {
        m_host->SetWindow(nullptr);
    }
    m_hostDialog = nullptr;
    ReleaseFilters();
    cleanLocalization();
    cleanConfig();
    ReleaseParameters();
    // The image memory and the buffers go with the image side, and every working copy
    // with its image.
    m_host.reset();
    FinishInstrumentationThread();
    return lumoApp::OnExit();
}

// Needs the host, which exists from OnInit until OnExit resets it; the same holds for the two
// methods below.
void StandaloneApp::MacOpenFiles(const wxArrayString& paths) {
    m_host->MacOpenFiles(paths);
}

void StandaloneApp::MacOpenFile(const wxString& path) {
    m_host->MacOpenFile(path);
}

bool StandaloneApp::AllocImageMemory(uint64_t size) {
    return m_host->AllocImageMemory(size);
}

wxString StandaloneApp::getInstallDir() const {
    // The program is "<bundle>/Contents/MacOS/<name>".
    wxFileName folder =
        wxFileName::DirName(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    // For "/Apps/K.app/Contents/MacOS/K" the folder is ".../Contents/MacOS", and dropping its last
    // part leaves ".../Contents". The result has no trailing separator, which suits the "/loc/"
    // that InitLocalization appends.
    folder.RemoveLastDir();
    return folder.GetPath();
}

wxArrayString StandaloneApp::StartFiles() const {
    wxArrayString files;
    // Starts at 1 because argv[0] is the program itself. Each further argument is taken as a file,
    // and with none the list is empty.
    for (int i = 1; i < argc; ++i) {
        files.Add(argv[i]);
    }
    return files;
}

std::unique_ptr<wxFileConfig> StandaloneApp::OpenProductPreferences(const wxString& folder) const {
    return OpenPreferences(folder, *m_names.texts);
}

void StandaloneApp::initConfig() {
    // The global pointer does not own the store, so release() leaves its deletion to cleanConfig.
    wxConfigBase::Set(OpenProductPreferences(PreferencesFolder()).release());
    m_configInstalled = true;
}

void StandaloneApp::initLocalization(const wxString& installDir) {
    InitLocalization(installDir, PreferencesFolder() + "/" + m_names.settingsFile, *m_names.texts);
    m_localised = true;
}

void StandaloneApp::cleanLocalization() {
    // The flag is cleared after the clean-up, so the destructor's call does nothing once OnExit
    // has run.
    if (m_localised) {
        Translation::Cleanup();
        m_localised = false;
    }
}

void StandaloneApp::cleanConfig() {
    if (m_configInstalled) {
        // Set(nullptr) returns the installed store, so it is detached before it is deleted;
        // deleting it writes unsaved changes to its file.
        delete wxConfigBase::Set(nullptr);
        m_configInstalled = false;
    }
}
