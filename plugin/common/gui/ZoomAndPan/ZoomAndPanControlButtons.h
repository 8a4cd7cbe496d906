#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/base/StatefulUiElement.h"
#include "plugin/common/gui/ZoomAndPan/ZoomFactorList.h"
#include "plugin/common/io/IStickyness.h"

namespace lumo::gui {
class ComboBox;
class ToggleButton;
}  // namespace lumo::gui

namespace lumo::plugin_common {

class EditPaneView;

// The zoom controls of the top bar: a toggle between the chosen stage and fit, and the list of
// stages beside it.
class ZoomAndPanControlButtonInterface : public gui::FrameLayout {
public:
    ZoomAndPanControlButtonInterface() : gui::FrameLayout(false, true) {}

    // 1 when the toggle became checked (zoomed), 0 when unchecked (fit).
    util::Signal1<unsigned> zoomModeChanged;

    virtual void setZoomButtonStylePart(const String& name) = 0;
    virtual void setStageComboStylePart(const String& name) = 0;
    virtual int selectedStageIndex() const = 0;
    // -1 goes to fit; a stage index only selects that stage.
    virtual void setZoomState(int state) = 0;
    virtual double selectedZoomFactor() const = 0;
    virtual void toggleZoom() = 0;
    virtual void setToolTips(const String& toggle, const String& combo) = 0;
    virtual void resizeStageCombo(double width, double height) = 0;
};

// The zoom buttons: every zoom goes through the controller's zoom factor (0 is fit); they
// follow the pane's zoom changes, carry the keyboard zoom shortcuts and remember the chosen
// stage from one run to the next.
class ZoomAndPanControlButtonsImpl : public ZoomAndPanControlButtonInterface,
                                     public IStickyness,
                                     public StatefulUiElement {
public:
    // Key codes and modifier bits of the shortcuts.
    static constexpr int kKeyMinus = 109;
    static constexpr int kKeyPlus = 107;
    static constexpr int kKeyEquals = 280;
    static constexpr int kKeyZero = 48;
    static constexpr int kKeypadZero = 96;
    static constexpr unsigned kOption = 0x10;
    static constexpr unsigned kShift = 0x20;
    static constexpr unsigned kCommand = 0x40;

    ZoomAndPanControlButtonsImpl(const ZoomFactorList& zoomFactors, EditPaneView& pane);
    ~ZoomAndPanControlButtonsImpl() override;

    void setZoomButtonStylePart(const String& name) override;
    void setStageComboStylePart(const String& name) override;
    int selectedStageIndex() const override;
    void setZoomState(int state) override;
    double selectedZoomFactor() const override;
    void toggleZoom() override;
    void setToolTips(const String& toggle, const String& combo) override;
    void resizeStageCombo(double width, double height) override;

    void loadStickyState() override;
    void saveStickyState() override;
    void applyUiState(const UiStateFlags& flags) override;
    void fillUiState(UiStateFlags& flags) override;

    // The selected stage while zoomed, -1 at fit.
    int zoomState() const;
    void switchToFit();

    gui::ToggleButton& zoomToggle() const { return *_toggle; }
    gui::ComboBox& stageCombo() const { return *_combo; }

    void viewportChanged(gui::GenericViewport* viewport) override;

private:
    void applyToggle(bool checked);
    void stageChosen(int index);
    void followPane();
    void onKey(const gui::KeyEvent& event);
    void step(bool zoomIn);
    void setZoom(double zoom);
    void updateCaption();
    void connectCombo();

    EditPaneView& _pane;
    std::unique_ptr<gui::ToggleButton> _toggle;
    std::unique_ptr<gui::ComboBox> _combo;
    util::Connection _comboConnection;
    ScopedConnection _keyConnection;
    ZoomFactorList _zoomFactors;
    std::vector<ScopedConnection> _connections;
    // Set while the buttons show a zoom the pane already applied: nothing is applied back.
    bool _followingPane = false;
};

}  // namespace lumo::plugin_common
