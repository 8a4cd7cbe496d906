#pragma once

#include <functional>
#include <memory>

#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/app/StandaloneApp.h"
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

// The stand-alone output-sharpening application over the shell: its parameter store and
// table, its tile cache and filter object, and its window.
class KSW3App : public StandaloneApp {
public:
    KSW3App();
    ~KSW3App() override;

    // The window library registers its window here; until one is registered the
    // application cannot start.
    static void SetHostWindowMaker(HostWindowMaker maker);

    void initParameters();

    DynamicParametersHostZUZ* Parameters() { return m_parameters.get(); }
    KSW3FilterObjectPreview* Filter() { return m_filter.get(); }
    keswick::TileCache* Cache() { return m_tileCache.get(); }

protected:
    bool HasWindowMaker() const override;
    void SelectControls() override;
    bool StartProduct() override;
    HostWindow* MakeWindow() override;
    void ReleaseFilters() override;
    void ReleaseParameters() override;
    std::unique_ptr<wxFileConfig> OpenProductPreferences(const wxString& folder) const override;

private:
    std::unique_ptr<DynamicParametersHostZUZ> m_parameters;
    std::unique_ptr<keswick::TileCache> m_tileCache;
    std::unique_ptr<KSW3FilterObjectPreview> m_filter;
};
