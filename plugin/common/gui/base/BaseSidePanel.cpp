/*
 * Assembles a docked panel from fixed parts and a scrolled stack that is rebuilt whenever the
 * filter modules change. The constructor fetches the product's parts, lays them out and connects
 * to the controller; `finishSetup` then starts the image tracking that fills the stack. An
 * available image builds the sections and subscribes to the module list, and a lost image undoes
 * both. The layouts work with bare pointers while the panel's own members hold the widgets, so
 * widgets are taken out of a layout before they are deleted. The loupe section's collapsed state
 * passes through one pair of methods, used by the sticky settings and the UI state record alike.
 */
#include "plugin/common/gui/base/BaseSidePanel.h"

#include "common/libs/stdlib/debug/Report.h"
#include "filtermodule/IFilterModule.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/UiStateFlags.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/gui/base/SidePanelParts.h"
#include "plugin/common/gui/panels/PluginTwirlerButton.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using Side = gui::FrameLayout::Side;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// Built on first use and then shared, so loading and saving use the same group name.
const String& stickyGroup() {
    static const String group = text("Sticky UI States");
    return group;
}

const gui::CanvasColor kDarkRule(0.11f, 0.11f, 0.11f, 1.0f);
const gui::CanvasColor kStackRule(0.3f, 0.3f, 0.3f, 1.0f);

}  // namespace

BaseSidePanel::BaseSidePanel()
    : gui::SnapPanel(gui::FrameLayout::Left, text("CaSidePanelBG"), String(), String()),
      _scrollArea(false, true, text("ScrollBarHDR"), text("VScrollBarBTDown"),
                  text("VScrollBarBTUp"), text("VScrollBarBTBack"), text("VScrollBarThumbDrawPart"),
                  text("VScrollBarBackgroundPart"), text("HScrollBarButtonRight"),
                  text("HScrollBarButtonLeft"), text("HScrollBarBack"), text("HScrollBarThumb"),
                  text("HScrollBarBackground")),
      _loupeSection(gui::FrameLayout::Top, text("CaSidePanelBG"), text("VatraEditSnapPanelHeader"),
                    text("SnapPanel")) {
    const auto controller = ApplicationController::getInstance();
    LUMO_ASSERT(controller);
    if (!controller) {
        return;
    }
    // The three parts stay null when the controller offers no parts, and `layOut` leaves out
    // whichever is missing.
    if (SidePanelParts* parts = SidePanelParts::of(controller.get())) {
        _loupeContent.reset(parts->createLoupeHistogramWidget());
        _loupeTwirler.reset(parts->createLoupeHistogramTwirler());
        _filterNamePanel.reset(parts->createFilterNamePanel());
    }
    layOut();
    expand();
    _connections.push_back(scoped(controller->rightPanelCollapsed.valueChanged().connect(
        [this](bool hidden) { setCollapsed(hidden, true); })));
    // Working with the pin shows the loupe.
    _connections.push_back(
        scoped(controller->pinToolState.changed().connect([this] { showLoupeCollapsed(false); })));
    controller->registerStatefulUiElement(this);
}

// Unregistering and dropping the connections come first, so that no callback reaches a panel being
// taken apart. The loupe content and twirler are declared after `_loupeSection` and so are
// destroyed before it, which is why the section lets go of them here. The last call detaches
// `_mainLayout` from the base class, which outlives all members.
BaseSidePanel::~BaseSidePanel() {
    if (const auto controller = ApplicationController::getInstance()) {
        controller->unregisterStatefulUiElement(this);
    }
    _connections.clear();
    _imageConnections.clear();
    _moduleConnections.clear();
    _scrolledMainLayout.removeAllChildren();
    _sections.clear();
    _loupeSection.setClient(nullptr);
    _loupeSection.setHeader(nullptr);
    _mainLayout.removeAllChildren();
    setClient(nullptr);
}

// Keeps the line alive in `_separators` and returns the bare pointer that the layout calls take.
SeparatorLine* BaseSidePanel::newSeparator(const util::SharedPtr<SeparatorLine>& line) {
    _separators.push_back(line);
    return line.get();
}

// The order of the docking calls shapes the result, because each widget takes its strip from the
// space that earlier ones left. The first separator therefore runs down the full height, while
// `leftOfStack`, docked last, only borders the scroll area between the name panel and the loupe
// section.
void BaseSidePanel::layOut() {
    _mainLayout.resize(260.0, 200.0);
    _mainLayout.setStylePart(text("TwirlerButtonBackground"));

    SeparatorLine* mid =
        newSeparator(util::SharedPtr<SeparatorLine>(new SeparatorLine(text("MidSeparator"))));
    mid->resize(5.0, 1.0);
    _mainLayout.addWidget(mid, Side::Left, 0, 0, 0, 0, 0);
    if (_filterNamePanel) {
        _filterNamePanel->resize(260.0, 71.0);
        _mainLayout.addWidget(_filterNamePanel.get(), Side::Top, 0, 0, 0, 0, 0);
    }
    SeparatorLine* underName =
        newSeparator(util::SharedPtr<SeparatorLine>(new SeparatorLine(kDarkRule)));
    _mainLayout.addWidget(underName, Side::Top, 0, 0, 0, 0, 0);

    _scrolledMainLayout.setAutoResize(true);
    _scrollArea.setAutoResize(true);
    _scrollArea.setFitClientToView(true, false);
    _scrollArea.setClientWidget(&_scrolledMainLayout);
    _mainLayout.setClientWidget(&_scrollArea, 0, 0, 0, 0, 0);

    if (_loupeContent) {
        _loupeSection.setCaption(text("Information"));
        if (_loupeTwirler) {
            _loupeSection.setHeader(_loupeTwirler.get());
            _connections.push_back(scoped(_loupeTwirler->collapsedChanged.connect(
                [this](bool collapsed) { _loupeSection.setCollapsed(collapsed, true); })));
        }
        _loupeContent->resize(200.0, 150.0);
        _loupeSection.setClient(_loupeContent.get());
        _mainLayout.addWidget(&_loupeSection, Side::Bottom, 0, 0, 0, 0, 0);
        // Docked to the bottom after the loupe section, so it lies directly above it.
        SeparatorLine* overLoupe =
            newSeparator(util::SharedPtr<SeparatorLine>(new SeparatorLine(kDarkRule)));
        _mainLayout.addWidget(overLoupe, Side::Bottom, 0, 0, 0, 0, 0);
    }
    SeparatorLine* leftOfStack =
        newSeparator(util::SharedPtr<SeparatorLine>(new SeparatorLine(kDarkRule)));
    _mainLayout.addWidget(leftOfStack, Side::Left, 0, 0, 0, 0, 0);

    setClient(&_mainLayout);
}

// Kept out of the constructor because it can reach the virtual `rebuildFilterSections`, and a call
// made during construction would not arrive at a subclass's override. The connection reports later
// changes only, so the current value is applied by hand.
void BaseSidePanel::finishSetup() {
    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    _imageConnections.push_back(scoped(controller->imageAvailable.valueChanged().connect(
        [this](bool available) { onImageAvailable(available); })));
    onImageAvailable(controller->imageAvailable.get());
}

void BaseSidePanel::onImageAvailable(bool available) {
    const auto controller = ApplicationController::getInstance();
    if (!available || !controller) {
        clearFilterSections();
        _moduleConnections.clear();
        return;
    }
    // Subscribes once even if availability is reported as true several times; otherwise one list
    // change would rebuild the stack repeatedly.
    if (_moduleConnections.empty()) {
        _moduleConnections.push_back(scoped(
            controller->filterModuleList.changed().connect([this] { rebuildFilterSections(); })));
    }
    rebuildFilterSections();
}

// Starts from an empty stack each time, so no section survives from the previous module list.
// Modules are docked to the bottom in list order, which puts the first one lowest, just above the
// rule. Null modules and modules without a widget add nothing.
void BaseSidePanel::rebuildFilterSections() {
    clearFilterSections();
    const auto controller = ApplicationController::getInstance();
    if (!controller) {
        return;
    }
    addToScrolledLayout(new SeparatorLine(kStackRule), Side::Bottom);
    for (const auto& module : controller->filterModuleList.get()) {
        if (!module) {
            continue;
        }
        filtermodule::ParameterPanel panel = module->createParameterPanel();
        // Only the main widget is shown here, so the extras that came with it are deleted at once.
        for (gui::Widget* extra : panel.extras) {
            delete extra;
        }
        gui::Widget* section = panel.widget ? panel.widget : module->createParameterWidget();
        if (section) {
            addToScrolledLayout(section, Side::Bottom);
        }
    }
}

// The layout must forget its children before `_sections` deletes them, or it would be left with
// dangling pointers.
void BaseSidePanel::clearFilterSections() {
    _scrolledMainLayout.removeAllChildren();
    _sections.clear();
}

// Takes ownership of `widget`: it must come from `new` and must not be deleted by the caller.
void BaseSidePanel::addToScrolledLayout(gui::Widget* widget, gui::FrameLayout::Side side) {
    _sections.emplace_back(widget);
    _scrolledMainLayout.addWidget(widget, side, 0, 0, 0, 0, 0);
}

void BaseSidePanel::addToScrolledLayout(gui::Widget* widget) {
    _sections.emplace_back(widget);
    _scrolledMainLayout.setClientWidget(widget, 0, 0, 0, 0, 0);
}

bool BaseSidePanel::isLoupeCollapsed() const {
    return _loupeTwirler ? _loupeTwirler->isCollapsed() : _loupeSection.isCollapsed();
}

// Sets the twirler and the section together so that they agree. The direct call on the section
// also covers a panel without a twirler, where the section alone holds the state.
void BaseSidePanel::showLoupeCollapsed(bool collapsed) {
    if (_loupeTwirler) {
        _loupeTwirler->setCollapsed(collapsed);
    }
    _loupeSection.setCollapsed(collapsed, true);
}

void BaseSidePanel::loadStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    // A first run shows the section closed.
    showLoupeCollapsed(
        configuration->getPropertyAsBool(stickyGroup(), text("collapseLoupe"), true));
}

void BaseSidePanel::saveStickyState() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    if (configuration.isNull()) {
        return;
    }
    configuration->setProperty(stickyGroup(), text("collapseLoupe"), isLoupeCollapsed(), true);
}

void BaseSidePanel::applyUiState(const UiStateFlags& flags) {
    showLoupeCollapsed(flags.collapseLoupe);
}

void BaseSidePanel::fillUiState(UiStateFlags& flags) {
    flags.collapseLoupe = isLoupeCollapsed();
}

}  // namespace lumo::plugin_common
