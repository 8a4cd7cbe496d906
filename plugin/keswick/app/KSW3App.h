#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "classic/plugin/LumoApp.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/engine/TileCache.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"

// What the application hands its window when it makes it.
struct HostWindowContext {
    DynamicParametersHostZUZ* parameters;
    StandaloneFilterRecord* record;
    KSW3FilterObjectPreview* filter;
    keswick::TileCache* tileCache;
    DialogCallbacks* callbacks;
    int imageCount;
    ImageParametersList* images;
};

// Makes and shows the application's window; null when it cannot. The window belongs to the
// toolkit (it is a top-level window) and must stay until the event loop ends.
using HostWindowMaker = std::function<HostWindow*(const HostWindowContext&)>;

// The stand-alone output-sharpening application. It plays the host for its one window: it
// owns the image side (`KSW3Host`: image memory, filter record, callbacks, accepted images
// and their working copies), the parameter store, the tile cache and the filter object, the
// preferences and the texts. The files named on the command line are the files handed over
// at start; those that fail are reported once the window exists.
class KSW3App : public lumoAppPreview {
public:
    KSW3App();
    ~KSW3App() override;

    // The window library registers its window here; until one is registered the
    // application cannot start.
    static void SetHostWindowMaker(HostWindowMaker maker);

    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;

    // The open-documents request while running.
    void MacOpenFiles(const wxArrayString& paths);
    void MacOpenFile(const wxString& path);

    bool AllocImageMemory(uint64_t size);
    void initParameters();
    // The application's resource folder: "Contents" of the bundle the program runs from.
    virtual wxString getInstallDir() const;
    // The files handed over at start.
    virtual wxArrayString StartFiles() const;

    KSW3Host* Host() { return m_host.get(); }
    HostWindow* HostDialog() { return m_hostDialog; }
    DynamicParametersHostZUZ* Parameters() { return m_parameters.get(); }
    KSW3FilterObjectPreview* Filter() { return m_filter.get(); }
    keswick::TileCache* Cache() { return m_tileCache.get(); }

private:
    void initConfig();
    void initLocalization(const wxString& installDir);
    void cleanLocalization();
    void cleanConfig();

    HostWindow* m_hostDialog = nullptr;
    std::unique_ptr<KSW3Host> m_host;
    std::unique_ptr<DynamicParametersHostZUZ> m_parameters;
    std::unique_ptr<keswick::TileCache> m_tileCache;
    std::unique_ptr<KSW3FilterObjectPreview> m_filter;
    bool m_configInstalled = false;
    bool m_localised = false;
};
