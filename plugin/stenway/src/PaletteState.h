#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/hostapi/ActionSuites.h"
#include "plugin/stenway/src/DescriptorText.h"
#include "plugin/stenway/src/PaletteProduct.h"

class PaletteWindow;

// The palette's process-wide state from Startup to Shutdown: the host's suites, the product
// table and the values of the filter run in progress. Only the host's calling thread uses it.
struct PaletteState {
    const SPBasicSuite* basic = nullptr;
    SPPluginRef self = nullptr;

    const PSActionDescriptorProcs* descriptor = nullptr;
    const PSActionReferenceProcs* reference = nullptr;
    const PSActionListProcs* list = nullptr;
    const PSActionControlProcs* control = nullptr;
    const PSHandleSuite1* handle = nullptr;
    const PSPropertySuite1* property = nullptr;
    const ASZStringSuite1* zstring = nullptr;

    bool started = false;
    bool elementsHost = false;
    bool windowDisabled = false;
    ProductTable table;
    PaletteWindow* window = nullptr;
    std::int32_t currentProduct = 0;
    std::int32_t currentFilter = 0;
    std::string workBaseName;  ///< empty when absent
    std::string resultLayerName;
    // The palette's settings ("PSLaunch", "StampVisible", "Apply").
    std::map<std::string, std::string> settings;

    DescriptorSuites suites() const { return {descriptor, reference, list, control, handle}; }
    long setting(const std::string& name, long fallback) const;
};

PaletteState& Palette();

// The palette window's side of the brushing (the window itself, when there is one).
class PaletteWindow {
public:
    virtual ~PaletteWindow() = default;
    virtual bool IsBrushing() const = 0;
    virtual void Show() = 0;
    virtual void LeaveBrushing() = 0;
    virtual void StartedBrushing(std::int32_t buttonPosition) = 0;
    virtual void ShowError(const std::string& key) = 0;
    virtual void RebuildFavourites(std::int32_t product) = 0;
};
