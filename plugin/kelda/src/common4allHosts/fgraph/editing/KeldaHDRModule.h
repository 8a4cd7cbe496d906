#pragma once
// The filter module of Tessel's editing step: it owns the tone-mapping model, registers the two
// on-image controls of the step (the control points and the cross-hair that places the vignette
// centre), makes every control-point edit one undo step, builds the side panel's control-point
// and finishing panels, and remembers which panels were expanded. Main thread only.

#include <array>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/Value.h"
#include "filtering/Filter.h"
#include "filtering/LevelsAndCurvesData.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/filtering/filterModule/plugin_filter_module.h"
#include "plugin/common/io/IStickyness.h"

namespace lumo::gui {
class FrameLayout;
class ScrollArea;
class Widget;
}  // namespace lumo::gui

namespace lumo::pluginfilter {
class LacDataValue;
}

namespace lumo::kelda {

class KeldaHDRModel;

class KeldaHDRModule : public plugin_common::PluginFilterModule, public plugin_common::IStickyness {
public:
    using CurvePtr = util::SharedPtr<filtering::LevelsAndCurvesData>;
    using SkipTest = util::Function0<bool>;
    using Point = math::GenVec<double, 2>;

    // The control-point requests, by index into `_controlPointRequests`.
    enum ControlPointRequest : int {
        DeleteSelected = 0,
        DuplicateSelected = 1,
        GroupSelected = 2,
        UngroupSelected = 3,
        SelectAll = 4,
        ControlPointRequestCount = 5
    };

    // The collapsible panels of the side panel whose expanded state is kept between runs.
    enum Panel : int {
        ToneCompressionPanel = 0,
        ExposurePanel = 1,
        SaturationPanel = 2,
        FinishingPanel = 3,
        SelectiveAdjustPanel = 4,
        ControlPointPanel = 5,
        VignettePanel = 6,
        LacPanel = 7,
        GndPanel = 8,
        HDRStylePanel = 9,
        PanelCount = 10
    };

    explicit KeldaHDRModule(const filtering::ImagePtr& input);
    ~KeldaHDRModule() override;

    // "ToneMappingFilter", the id the module is registered under.
    static const String& moduleIdentifier();

    virtual int sourceCount() const;
    virtual String sourceName(int index) const;

    void loadStickyState() override;
    void saveStickyState() override;

    // What every build of the side panel does first: the previous panel's connections go, the
    // expanded states are loaded and the panel counts as built from now on.
    void beginPanelBuild();

    // Stores the state of the panel with that number; other numbers change nothing.
    void setPanelExpanded(int panel, bool expanded);
    bool isPanelExpanded(int panel) const;
    // Scrolls `widget` into the view of `scrollArea` unless `skip` answers true.
    void scrollToPanel(gui::ScrollArea* scrollArea, gui::Widget* widget, const SkipTest& skip);
    // The cross-hair that places the vignette centre when true, else the control points.
    void showVignetteCenterOverlay(bool show);
    void onBeginCPChanged();
    void onEndCPChanged(const String& description);

    // The side panel's "Selective Adjustments" content and the three finishing sub-panels;
    // each returns a new layout the caller owns.
    gui::FrameLayout* createControlPointsPanel(gui::ScrollArea* scrollArea);
    gui::FrameLayout* createVignettePanel(gui::ScrollArea* scrollArea);
    gui::FrameLayout* createGndPanel(gui::ScrollArea* scrollArea);
    gui::FrameLayout* createLevelsAndCurvesPanel(gui::ScrollArea* scrollArea);

    void setAddControlPointMode(bool checked);
    static void storeCurveInParameter(pluginfilter::LacDataValue* value,
                                      const filtering::LevelsAndCurvesData* data);
    static void loadCurveFromParameter(const pluginfilter::LacDataValue* value,
                                       filtering::LevelsAndCurvesData* data);

    util::Value<bool>& addControlPointMode() { return _addControlPointMode; }
    util::Signal0& controlPointRequest(ControlPointRequest request) {
        return (*_controlPointRequests)[request];
    }
    const CurvePtr& lacDataRGB() const { return _lacDataRGB; }
    const CurvePtr& lacDataR() const { return _lacDataR; }
    const CurvePtr& lacDataG() const { return _lacDataG; }
    const CurvePtr& lacDataB() const { return _lacDataB; }
    const CurvePtr& lacDataSmartBrightness() const { return _lacDataSmartBrightness; }
    bool panelBuilt() const { return _panelBuilt; }

private:
    using RequestSignals = std::array<util::Signal0, ControlPointRequestCount>;
    struct TwirlerRow;

    plugin_common::OICInterface* createControlPointOIC();
    plugin_common::OICInterface* createVignetteCenterOIC();
    void onVignetteCenterClicked(const Point& point);
    KeldaHDRModel* hdrModel();
    String undoCategory() const;

    TwirlerRow createTwirlerRow(const String& title, bool small);
    void wireTwirlerRow(const TwirlerRow& row, int panel, gui::ScrollArea* scrollArea);
    void addPresetComboBox(TwirlerRow& row, const char* parameter, int alignment);
    // The parameters of the model's group, or null without it.
    const std::vector<filtermodule::ParameterBase*>* groupParameters(const char* group);
    void bindCurve(CurvePtr& data, const char* parameter);

    util::Value<bool> _addControlPointMode{false};
    util::SharedPtr<RequestSignals> _controlPointRequests{new RequestSignals};
    CurvePtr _lacDataRGB;
    CurvePtr _lacDataR;
    CurvePtr _lacDataG;
    CurvePtr _lacDataB;
    CurvePtr _lacDataSmartBrightness;
    std::vector<plugin_common::ScopedConnection> _panelConnections;
    bool _panelBuilt = false;
    // By panel number.
    std::array<bool, PanelCount> _expanded{};
};

// The creator the module registry holds; `input` goes to the model unchanged.
filtermodule::IFilterModule::Ptr createKeldaHDRModule(const filtering::ImagePtr& input);

}  // namespace lumo::kelda
