#pragma once

#include <functional>
#include <memory>

#include "plugin/keswick/app/StandaloneApp.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/app/VUZUzazDLLHandler.h"

namespace pellow {

// What the application hands its window when it makes it. `module` is null when the
// built-in filter module could not be bound.
struct WindowContext {
    ParameterStore* parameters;
    StandaloneFilterRecord* record;
    VUZUzazDLLHandler* module;
    DialogCallbacks* callbacks;
    int imageCount;
    ImageParametersList* images;
};

// Makes and shows the application's window; null when it cannot. The window belongs to the
// toolkit and must stay until the event loop ends.
using WindowMaker = std::function<HostWindow*(const WindowContext&)>;

}  // namespace pellow

// Pellow 2, the stand-alone selective-adjustment application, over the shell: its
// parameter store and table, the binding of its built-in filter module with the filter
// order of "Pellow.config" in the installation folder, and its window. Decoding serves
// the colour samples plane by plane, as the module asks.
class PellowApp : public StandaloneApp {
public:
    PellowApp();
    ~PellowApp() override;

    // The window library registers its window here; until one is registered the
    // application cannot start.
    static void SetHostWindowMaker(pellow::WindowMaker maker);

    pellow::ParameterStore* Parameters() { return m_parameters.get(); }
    VUZUzazDLLHandler* Module() { return m_dllHandler.get(); }

protected:
    bool HasWindowMaker() const override;
    void SelectControls() override;
    bool StartProduct() override;
    HostWindow* MakeWindow() override;
    void ReleaseParameters() override;

private:
    std::unique_ptr<pellow::ParameterStore> m_parameters;
    std::unique_ptr<VUZUzazDLLHandler> m_dllHandler;
};
