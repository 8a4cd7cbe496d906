/*
 * Turns toggle clicks, stage choices and shortcut keys into values for the controller's zoom
 * factor, and shows the zoom the pane reports back. User input goes through setZoom to the
 * controller; the pane's zoomChanged comes back through followPane, which raises _followingPane so
 * that the widgets' own signals are not sent out again. The combo's connection is kept apart from
 * the others because setZoomState cuts it to select a stage without zooming. The caption is
 * refreshed on the way back from the pane, not when the user chooses.
 */
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"

#include <algorithm>
#include <cstring>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/GenericViewport.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ComboBox.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/gui/EditPaneView.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

String L(const char* text) {
    return String(text);
}

// The choices of "def_zoom_state"; a choice's number is the stage it opens with, the last one
// the stage remembered from the previous run.
constexpr const char* kZoomStateNames[] = {"Z_400", "Z_200", "Z_100", "Z_050",
                                           "Z_025", "Z_012", "Z_006", "LAST_SETTING"};
constexpr int kLastSetting = 7;
constexpr int kDefaultStage = 2;

// Gives the position of the name in kZoomStateNames, which is also the stage index: "Z_100" gives
// 2. "LAST_SETTING" and any unknown name fall through to kLastSetting, so a bad setting acts like
// the remembered stage.
int zoomStateChoice(const String& name) {
    for (int i = 0; i < kLastSetting; ++i) {
        if (std::strncmp(name.c_str(), kZoomStateNames[i], 80) == 0) {
            return i;
        }
    }
    return kLastSetting;
}

// Without a controller the zoom is dropped silently.
void setControllerZoom(double zoom) {
    const util::SharedPtr<ApplicationController> controller = ApplicationController::getInstance();
    if (controller) {
        controller->zoomFactor.set(zoom);
    }
}

}  // namespace

// The stage list is copied but the pane is held by reference, so the pane has to outlive these
// buttons.
ZoomAndPanControlButtonsImpl::ZoomAndPanControlButtonsImpl(const ZoomFactorList& zoomFactors,
                                                           EditPaneView& pane)
    : _pane(pane),
      _toggle(new gui::ToggleButton(L("Zoom"), L("ToggleGroupButtonLeft"),
                                    L("ToolbarZoomButtonLeft"), true)),
      _combo(new gui::ComboBox(false, L("ComboBox"))),
      _zoomFactors(zoomFactors) {
    _combo->setStylePart(L("ToggleGroupButtonRight"));
    _combo->resize(25, 50);
    _combo->setAutoResize(false);
    for (size_t i = 0; i < _zoomFactors.size(); ++i) {
        _combo->addEntry(_zoomFactors.stage(i).label);
    }
    // An empty list selects nothing, which also keeps size() - 1 from wrapping around. Otherwise
    // the default is held to the last stage: a default of 9 with 7 stages selects 6.
    if (_zoomFactors.size() > 0) {
        _combo->select(std::min(_zoomFactors.defaultIndex(), _zoomFactors.size() - 1));
    }
    // Connected after the initial selection, so that filling the combo cannot reach stageChosen
    // and zoom the pane.
    connectCombo();

    _toggle->setMinimumSize(Vec(95, 0));
    // A toggle not yet measured has no height to keep; its height is then left open.
    _toggle->setMaximumSize(
        Vec(175, _toggle->height() > 0 ? _toggle->height() : _toggle->maximumSize().y));
    _toggle->setAutoResize(true);
    // Reads the combo's current text, so it has to follow the selection above.
    updateCaption();
    _connections.push_back(
        scoped(_toggle->OnCheckedChanged.connect([this](bool checked) { applyToggle(checked); })));
    _connections.push_back(scoped(_pane.zoomChanged.connect([this] { followPane(); })));

    addWidget(_combo.get(), Right, 0, 10, 0, 0, 0);
    addWidget(_toggle.get(), Right, 10, 0, 0, 0, 0);

    // This slot does not look at _followingPane, so listeners also hear of toggle changes that
    // followPane makes.
    _connections.push_back(scoped(_toggle->OnCheckedChanged.connect(
        [this](bool checked) { zoomModeChanged.emit(checked ? 1u : 0u); })));
    // Registration comes last, when the combo and toggle that applyUiState and fillUiState use are
    // in place.
    if (const auto controller = ApplicationController::getInstance()) {
        controller->registerStatefulUiElement(this);
    }
}

ZoomAndPanControlButtonsImpl::~ZoomAndPanControlButtonsImpl() {
    if (const auto controller = ApplicationController::getInstance()) {
        controller->unregisterStatefulUiElement(this);
    }
    _keyConnection = ScopedConnection();
    _connections.clear();
    // This is a plain connection, not a scoped one, so it is cut by hand.
    if (_comboConnection.connected()) {
        _comboConnection.disconnect();
    }
    // The layout was given raw pointers while the unique_ptrs own the widgets. Those members are
    // destroyed before the base class, so the layout lets go of them first.
    removeAllChildren();
}

void ZoomAndPanControlButtonsImpl::connectCombo() {
    _comboConnection =
        _combo->OnSelectionChanged.connect([this](int index) { stageChosen(index); });
}

void ZoomAndPanControlButtonsImpl::setZoomButtonStylePart(const String& name) {
    _toggle->setStylePart(name);
    repaint();
}

void ZoomAndPanControlButtonsImpl::setStageComboStylePart(const String& name) {
    _combo->setStylePart(name);
    repaint();
}

int ZoomAndPanControlButtonsImpl::selectedStageIndex() const {
    return _combo->selectedIndex();
}

// A negative combo index counts as stage 0. The list needs at least one stage, since stage() does
// not check its index.
double ZoomAndPanControlButtonsImpl::selectedZoomFactor() const {
    const int index = _combo->selectedIndex();
    return _zoomFactors.stage(size_t(std::max(index, 0))).factor;
}

// With -1 the controller gets 0 and the combo keeps its stage. Any other state leaves the toggle
// and the zoom alone.
void ZoomAndPanControlButtonsImpl::setZoomState(int state) {
    if (state == -1) {
        setZoom(0.0);
        return;
    }
    // While connected, a selection would run stageChosen, which zooms or checks the toggle; here
    // the stage is only to be shown.
    if (_comboConnection.connected()) {
        _comboConnection.disconnect();
    }
    // The combo box reports an index past its end and keeps its last entry.
    _combo->select(size_t(std::max(state, 0)));
    updateCaption();
    connectCombo();
}

void ZoomAndPanControlButtonsImpl::toggleZoom() {
    _toggle->toggle();
}

void ZoomAndPanControlButtonsImpl::setToolTips(const String& toggle, const String& combo) {
    _toggle->setToolTip(toggle);
    _combo->setToolTip(combo);
}

void ZoomAndPanControlButtonsImpl::resizeStageCombo(double width, double height) {
    _combo->resize(width, height);
}

int ZoomAndPanControlButtonsImpl::zoomState() const {
    return _toggle->isChecked() ? _combo->selectedIndex() : -1;
}

void ZoomAndPanControlButtonsImpl::switchToFit() {
    if (_toggle->isChecked()) {
        _toggle->uncheck();
    }
}

void ZoomAndPanControlButtonsImpl::setZoom(double zoom) {
    if (!_followingPane) {
        setControllerZoom(zoom);
    }
}

// With "50 %" selected, checking sends 0.5 and unchecking sends 0.
void ZoomAndPanControlButtonsImpl::applyToggle(bool checked) {
    setZoom(checked ? selectedZoomFactor() : 0.0);
}

// The index argument is unused because selectedZoomFactor asks the combo. At fit, checking the
// toggle is enough: its signal runs applyToggle, which sends the same factor.
void ZoomAndPanControlButtonsImpl::stageChosen(int) {
    if (_toggle->isChecked()) {
        setZoom(selectedZoomFactor());
    } else {
        _toggle->check();
    }
}

void ZoomAndPanControlButtonsImpl::followPane() {
    // At fit the combo and caption keep the last stage, ready for the next time the toggle is
    // checked.
    if (_pane.isZoomedToFit()) {
        switchToFit();
        return;
    }
    // The buttons show the zoom the pane has; a zoom between stages (a gesture's, a script's)
    // shows its nearest stage without being snapped to it.
    _followingPane = true;
    // For a pane at 0.8 the nearest stage is 1.0; without the flag, stageChosen would send 1.0 and
    // the pane would jump there.
    _combo->select(_zoomFactors.nearestIndex(_pane.currentZoom()));
    _toggle->check();
    _followingPane = false;
    updateCaption();
}

// Puts the combo's text in place of the first "%*" of the translated pattern: "Zoom (%*)" with "50
// %" becomes "Zoom (50 %)". A translation without the placeholder is shown as it stands.
void ZoomAndPanControlButtonsImpl::updateCaption() {
    String caption = i18n::translate(L("Zoom (%*)"));
    const std::string text(caption.c_str());
    const size_t at = text.find("%*");
    if (at != std::string::npos) {
        caption = String(
            (text.substr(0, at) + _combo->currentText().c_str() + text.substr(at + 2)).c_str());
    }
    _toggle->setCaption(caption);
}

void ZoomAndPanControlButtonsImpl::viewportChanged(gui::GenericViewport* viewport) {
    gui::FrameLayout::viewportChanged(viewport);
    // The old window's keys are let go before the new ones are connected; with a null viewport no
    // shortcuts are heard.
    _keyConnection = ScopedConnection();
    if (viewport) {
        _keyConnection =
            scoped(viewport->OnKeyDown.connect([this](const gui::KeyEvent& e) { onKey(e); }));
    }
}

// Modifiers are compared as a whole, so an extra one, such as Option with Command and minus,
// matches nothing. Auto-repeat is ignored, giving one step per key press.
void ZoomAndPanControlButtonsImpl::onKey(const gui::KeyEvent& event) {
    if (event.isRepeat) {
        return;
    }
    const unsigned m = event.modifiers;
    const int key = event.keyCode;
    const bool zero = key == kKeyZero || key == kKeypadZero;
    if (m == kCommand && key == kKeyMinus) {
        step(false);
    } else if ((m == kCommand || m == (kCommand | kShift)) &&
               (key == kKeyPlus || key == kKeyEquals)) {
        step(true);
    } else if (m == kCommand && zero) {
        switchToFit();
    } else if (m == (kCommand | kOption) && zero) {
        // Sends 1.0 whether or not the list has such a stage; followPane then shows the nearest
        // one.
        setZoom(1.0);
    }
}

// Starts from the pane's real zoom, not the selected stage: after a gesture to 0.8, zooming in
// never skips 1.0. A step that lands on fit sends fit's own factor rather than 0, and followPane
// unchecks the toggle once the pane reports being at fit.
void ZoomAndPanControlButtonsImpl::step(bool zoomIn) {
    setZoom(_zoomFactors.step(_pane.currentZoom(), _pane.fitZoom(), zoomIn));
}

void ZoomAndPanControlButtonsImpl::loadStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    const int remembered =
        configuration->getPropertyAsInt(L("Sticky UI States"), L("zoomFactor"), kDefaultStage);
    const int choice = zoomStateChoice(configuration->getPropertyAsString(
        L("General Settings"), L("def_zoom_state"), L("LAST_SETTING")));
    // A fixed choice wins over the remembered stage: "Z_050" selects stage 3 even if 5 was saved.
    // This selects without zooming, unless the remembered value is -1, which goes to fit.
    setZoomState(choice == kLastSetting ? remembered : choice);
}

void ZoomAndPanControlButtonsImpl::saveStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    configuration->setProperty(L("Sticky UI States"), L("zoomFactor"), selectedStageIndex(), true);
}

void ZoomAndPanControlButtonsImpl::applyUiState(const UiStateFlags& flags) {
    setZoomState(flags.zoomFactor);
}

// Stores the selected stage even at fit, so fit itself is not recorded; applyUiState then selects
// that stage without zooming.
void ZoomAndPanControlButtonsImpl::fillUiState(UiStateFlags& flags) {
    flags.zoomFactor = selectedStageIndex();
}

}  // namespace lumo::plugin_common
