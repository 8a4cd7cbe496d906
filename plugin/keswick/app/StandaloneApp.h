#pragma once

#include <cstdint>
#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "classic/plugin/LumoApp.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/app/Localisation.h"

// What a stand-alone application is called by and keeps its files under.
struct StandaloneNames {
    const char* product;       // "Keswick 3": in the message of a build without a window
    const char* application;   // the toolkit's application name
    const char* settingsFile;  // the product settings file under the preferences folder
    const char* copyStem;      // the stem of the working copies' names
    const ApplicationNames* texts;
};

// The shell of a stand-alone application that plays the host for its one window. It owns
// the image side (`KSW3Host`: image memory, filter record, callbacks, accepted images and
// their working copies), the preferences and the texts; the product adds its parameters,
// its filters and its window. The files named on the command line are the files handed
// over at start; those that fail are reported once the window exists.
class StandaloneApp : public lumoAppPreview {
public:
    explicit StandaloneApp(const StandaloneNames& names);
    ~StandaloneApp() override;

    bool Initialize(int& argc, wxChar** argv) override;
    // Start-up: the product's control forms, the base set-up, the image side, the product's
    // own objects, the start files, then the window, told of the files that failed.
    bool OnInit() override;
    // Exit: everything released in reverse, every working copy deleted.
    int OnExit() override;

    // The open-documents request while running.
    void MacOpenFiles(const wxArrayString& paths);
    void MacOpenFile(const wxString& path);

    bool AllocImageMemory(uint64_t size);
    // The application's resource folder: "Contents" of the bundle the program runs from.
    virtual wxString getInstallDir() const;
    // The files handed over at start.
    virtual wxArrayString StartFiles() const;

    KSW3Host* Host() { return m_host.get(); }
    HostWindow* HostDialog() { return m_hostDialog; }

protected:
    // Whether the window library has registered the product's window.
    virtual bool HasWindowMaker() const = 0;
    // Selects the product's forms of the shared controls, before any is made.
    virtual void SelectControls() = 0;
    // The product's parameters, preferences, texts and filters, once the image side
    // exists; false stops the start.
    virtual bool StartProduct() = 0;
    // Makes and shows the window; null when it cannot.
    virtual HostWindow* MakeWindow() = 0;
    // What the product made, released before the texts go, and after the preferences.
    virtual void ReleaseFilters() {}
    virtual void ReleaseParameters() {}
    // The preference store `initConfig` installs from the user's preferences folder: by default
    // the one the product's names give.
    virtual std::unique_ptr<wxFileConfig> OpenProductPreferences(const wxString& folder) const;

    void initConfig();
    void initLocalization(const wxString& installDir);
    void cleanLocalization();
    void cleanConfig();

    std::unique_ptr<KSW3Host> m_host;

private:
    StandaloneNames m_names;
    HostWindow* m_hostDialog = nullptr;
    bool m_configInstalled = false;
    bool m_localised = false;
};
