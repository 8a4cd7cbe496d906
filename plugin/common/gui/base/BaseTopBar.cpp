/*
 * Builds a strip of controls and ties them to the application controller in both directions. The
 * constructor creates and docks the controls, registers their names, and finally connects them.
 * Controller values are copied into the controls once at the start and again on each change, while
 * user input is written back to the controller. Since checking a compare button from code also
 * counts as a selection, a flag separates the bar's own updates from the user's clicks. Teardown
 * cuts the connections before it touches the widgets.
 */
#include "plugin/common/gui/base/BaseTopBar.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using Side = gui::FrameLayout::Side;

String text(const char* s) {
    return String(s, text::MrmStatic);
}
String tr(const char* s) {
    return i18n::translate(text(s));
}

// One row per compare button: style part, tooltip and registered name. The row number is also the
// button index and the preview category (0 single, 1 split, 2 side by side), so the order of the
// rows must not change on its own.
struct CompareView {
    const char* part;
    const char* toolTip;
    const char* name;
};
const CompareView kCompareViews[] = {
    {"CompareViewButtonFull", "Single image view", "CommonSingleImageView"},
    {"CompareViewButtonSplit", "Split preview", "CommonSplitPreview"},
    {"CompareViewButtonSide", "Side-by-side preview", "CommonSideBySideView"},
};

}  // namespace

BaseTopBar::BaseTopBar()
    : gui::FrameLayout(false, true),
      _leftToggle(String(), text("ToggleButton"), text("Button"), false),
      _compareViews(3, text("TopBarToggleGroupButton"), false, text("Button")),
      _compareButton(String(), text("PushButton"), false),
      _rightToggle(String(), text("ToggleButton"), text("Button"), false),
      _backgroundButton(String(), text("PushButton"), false) {
    const auto controller = ApplicationController::getInstance();
    LUMO_ASSERT(controller);
    // Without a controller the bar stays empty: no control is docked or connected.
    if (!controller) {
        return;
    }
    resize(33.0, 26.0);
    setStylePart(text("TopBarBG"));
    // A three-line edge along the top.
    for (const gui::CanvasColor& c :
         {gui::CanvasColor(0.28f, 0.28f, 0.28f, 1.0f), gui::CanvasColor(0.11f, 0.11f, 0.11f, 1.0f),
          gui::CanvasColor(0.24f, 0.24f, 0.24f, 1.0f)}) {
        // Docked before any control, so the three lines run across the full width and the controls
        // share the space below them.
        addWidget(newSeparator(new SeparatorLine(c)), Side::Top, 0, 0, 0, 0, 0);
    }

    _leftToggle.setStylePart(text("ShowHideLeftPanelButton"));
    _leftToggle.setToolTip(tr("Hide or view adjustment panels (Tab Key)"));
    addWidget(&_leftToggle, Side::Left, 5, 0, 2, 3, 0);
    _registeredNames.registerWidget(&_leftToggle, text("CommonPanelDisplayLeft"));

    SeparatorLine* rule = newSeparator(new SeparatorLine(text("TopBarSeparator")));
    rule->resize(2.0, 1.0);
    addWidget(rule, Side::Left, 11, 11, 3, 4, 0);

    for (size_t i = 0; i < 3; ++i) {
        gui::ToggleButtonGroupButton* button = _compareViews.button(i);
        button->setStylePart(text(kCompareViews[i].part));
        button->setToolTip(tr(kCompareViews[i].toolTip));
        _registeredNames.registerWidget(button, text(kCompareViews[i].name));
    }
    _compareViews.resize(81.0, 18.0);
    showPreviewCategory(PreviewMode::SingleCategory);
    addWidget(&_compareViews, Side::Left, 0, 0, 2, 3, 0);

    rule = newSeparator(new SeparatorLine(text("TopBarSeparator")));
    rule->resize(2.0, 1.0);
    addWidget(rule, Side::Left, 11, 11, 3, 4, 0);

    _compareButton.setStylePart(text("ToolbarButton"));
    _compareButton.setCaption(tr("Compare"));
    _compareButton.setToolTip(tr("Show original image"));
    addWidget(&_compareButton, Side::Left, 0, 0, 2, 3, 0);
    _registeredNames.registerWidget(&_compareButton, text("CommonCompareButton"));

    // Widgets docked to the right line up from the edge inwards: this toggle is outermost, then
    // the background button, then the zoom buttons.
    _rightToggle.setStylePart(text("ShowHideRightPanelButton"));
    _rightToggle.setToolTip(tr("Hide or view adjustment panels (Tab Key)"));
    addWidget(&_rightToggle, Side::Right, 2, 2, 2, 3, 0);
    _registeredNames.registerWidget(&_rightToggle, text("CommonPanelDisplayRight"));

    _backgroundButton.setStylePart(text("BulbBackgroundColorButton"));
    _backgroundButton.setToolTip(tr("Change background color"));
    addWidget(&_backgroundButton, Side::Right, 0, 0, 2, 3, 0);
    _registeredNames.registerWidget(&_backgroundButton, text("CommonBackgroundSelector"));

    // Both the control and its buttons may be missing; the bar then simply has no zoom section.
    if (const auto zoomAndPan = ZoomAndPanControlInterface::instance()) {
        _zoomButtons = zoomAndPan->buttons();
    }
    if (_zoomButtons) {
        _zoomButtons->setZoomButtonStylePart(text("ToolbarZoomButtonLeft"));
        _zoomButtons->setStageComboStylePart(text("ToolbarZoomButtonRight"));
        _zoomButtons->setToolTips(tr("Click to toggle between Zoom and Fit To Screen (Space)"),
                                  tr("Click to select a zoom percentage"));
        _zoomButtons->resizeStageCombo(15.0, 18.0);
        _zoomButtons->setAutoResize(true);
        addWidget(_zoomButtons.get(), Side::Right, 2, 5, 2, 3, 0);
        _registeredNames.registerWidget(_zoomButtons.get(), text("CommonZoomView"));
    }
    connectToController();
}

// Handlers go first because they use the bar and its widgets. The names are unregistered while the
// widgets still exist, and the children leave the layout before the separators are released.
BaseTopBar::~BaseTopBar() {
    _connections.clear();
    _registeredNames.unregisterAll();
    removeAllChildren();
    _separators.clear();
}

SeparatorLine* BaseTopBar::newSeparator(SeparatorLine* line) {
    _separators.emplace_back(line);
    return line;
}

// Categories outside 0 to 2 select the single view: -1 and 3 both give index 0. The test for
// negative values comes before the cast, which would turn -1 into a huge index.
void BaseTopBar::showPreviewCategory(int category) {
    const size_t index = category >= 0 && category < 3 ? static_cast<size_t>(category) : size_t{0};
    // The group reports programmatic changes as selections too: they are not the user's.
    _showingMode = true;
    // Without the flag this call would come back through `OnButtonSelected` into `setCompareView`
    // and write the preview mode again.
    _compareViews.checkOnly(index);
    _showingMode = false;
}

void BaseTopBar::connectToController() {
    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    // A null mode is shown as the single view. The lambda serves both the change signal and the
    // first update just below.
    auto showMode = [this](const util::SharedPtr<PreviewMode>& mode) {
        showPreviewCategory(mode ? mode->category() : PreviewMode::SingleCategory);
    };
    _connections.push_back(scoped(controller->previewMode.valueChanged().connect(showMode)));
    showMode(controller->previewMode.get());

    // The controller stores "collapsed" while the toggle shows "visible", so the value is inverted
    // in both directions. Unchecking the toggle sets collapsed to true, which comes back as
    // `setChecked(false)`, the state it already has.
    _connections.push_back(scoped(controller->rightPanelCollapsed.valueChanged().connect(
        [this](bool hidden) { _rightToggle.setChecked(!hidden); })));
    _rightToggle.setChecked(!controller->rightPanelCollapsed.get());
    _connections.push_back(scoped(controller->leftPanelCollapsed.valueChanged().connect(
        [this](bool hidden) { _leftToggle.setChecked(!hidden); })));
    _leftToggle.setChecked(!controller->leftPanelCollapsed.get());

    // The handlers below keep this bare pointer instead of looking the controller up, so the
    // controller must live as long as these connections.
    ApplicationController* c = controller.get();
    _connections.push_back(scoped(_rightToggle.OnCheckedChanged.connect(
        [c](bool checked) { c->rightPanelCollapsed.set(!checked); })));
    _connections.push_back(scoped(_leftToggle.OnCheckedChanged.connect(
        [c](bool checked) { c->leftPanelCollapsed.set(!checked); })));
    // A click on the split button arrives as index 1 with the flag clear and sets the mode to
    // category 1. The change signal then leads to `showPreviewCategory(1)`, whose own selection
    // report is ignored here.
    _connections.push_back(scoped(_compareViews.OnButtonSelected.connect([this](size_t index) {
        if (!_showingMode) {
            setCompareView(static_cast<unsigned>(index));
        }
    })));
    // The original is shown only while the button is held: pressing sets the value and releasing
    // clears it.
    _connections.push_back(
        scoped(_compareButton.OnPress.connect([c](int) { c->showOriginal.set(true); })));
    _connections.push_back(
        scoped(_compareButton.OnRelease.connect([c] { c->showOriginal.set(false); })));
    _connections.push_back(
        scoped(_backgroundButton.OnClick.connect([this](int) { cycleBackgroundColor(); })));
}

// Derives the new mode from the current one, or from the default mode when none is set, and
// changes the category. An index of 5, for example, falls back to the single view.
void BaseTopBar::setCompareView(unsigned index) {
    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    const auto current = controller->previewMode.get();
    const int category = index < 3 ? static_cast<int>(index) : PreviewMode::SingleCategory;
    controller->previewMode.set(
        current ? PreviewMode::fromCategory(*current, category)
                : PreviewMode::fromCategory(*PreviewMode::defaultPreviewMode(), category));
    // Index 0 leaves the Compare button usable; 1 and 2 disable it.
    _compareButton.setEnabled(category != PreviewMode::DivideCategory &&
                              category != PreviewMode::SideBySideCategory);
}

void BaseTopBar::cycleBackgroundColor() {
    if (const auto controller = ApplicationController::getInstance()) {
        controller->cycleBackgroundColor();
    }
}

}  // namespace lumo::plugin_common
