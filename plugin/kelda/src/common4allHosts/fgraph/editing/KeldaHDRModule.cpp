/*
 * Ties the tone mapping model to its panels, its two on-image controls, the undo history and the
 * stored panel states. The constructor creates the model and registers a factory for each control,
 * which builds the control when it is called. beginPanelBuild reads the stored expanded states,
 * and saveStickyState writes nothing until that has happened. Control point edits arrive as
 * overlay signals and are bracketed into undo groups by onBeginCPChanged and onEndCPChanged, while
 * a click for the vignette centre forms a group of its own.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/editing/KeldaHDRModule.h"

#include <memory>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gui/widgets/ScrollArea.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/controlpoints/ControlPointOverlayWrapper.h"
#include "plugin/common/gui/controlpoints/UndoControlPointOverlay.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/overlay/mouse_click_position_overlay.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"

namespace lumo::kelda {

namespace {

using String = KeldaHDRModule::String;

// Pass string literals only: MrmStatic marks the characters as static memory, so they must stay
// valid as long as any string made here.
String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// This text is part of the stored settings: under another name the saved panel states would no
// longer be found.
const String& stickyGroup() {
    static const String group = literal("Sticky UI States");
    return group;
}

// Registration and display must use the same id, so both take it from here.
const String& controlPointOverlayId() {
    static const String id = literal("ControlPointOverlay");
    return id;
}

const String& vignetteCenterOverlayId() {
    static const String id = literal("VignetteCenterOverlay");
    return id;
}

// The key is the stored property name, so changing it loses the saved state of that panel. The
// flag serves both as the state before loading and as the fallback for a key that is not stored.
struct StickyPanel {
    int panel;
    const char* key;
    bool expanded;
};

// In the order the keys are read and written.
constexpr StickyPanel kStickyPanels[KeldaHDRModule::PanelCount] = {
    {KeldaHDRModule::ToneCompressionPanel, "expandToneCompressionSnapPanel", false},
    {KeldaHDRModule::HDRStylePanel, "expandHDRStyleSnapPanel", false},
    {KeldaHDRModule::ExposurePanel, "expandExposureSnapPanel", false},
    {KeldaHDRModule::SaturationPanel, "expandSaturationSnapPanel", false},
    {KeldaHDRModule::ControlPointPanel, "expandControlPointSnapPanel", true},
    {KeldaHDRModule::FinishingPanel, "expandFinishingSnapPanel", false},
    {KeldaHDRModule::GndPanel, "expandGndSnapPanel", false},
    {KeldaHDRModule::LacPanel, "expandLacSnapPanel", false},
    {KeldaHDRModule::VignettePanel, "expandVignetteSnapPanel", false},
    {KeldaHDRModule::SelectiveAdjustPanel, "expandSelectiveAdjustSnapPanel", false},
};

// A source's index is its position here, so reordering the names renumbers the sources.
constexpr const char* kSourceNames[] = {"inputImage", "histdataimg", "miidataimg",
                                        "downscaledlumimage", "luminanceImage"};
// Derived from the array, so sourceCount() and the range check in sourceName() follow when a name
// is added.
constexpr int kSourceCount = static_cast<int>(sizeof(kSourceNames) / sizeof(kSourceNames[0]));

// Whether changes may be recorded now: a history exists and it is not replaying one.
util::SharedPtr<util::CommandManager> recordingHistory() {
    // An empty answer tells the caller to record nothing. A missing controller is reported,
    // whereas a missing history or a running replay is a normal state and stays silent.
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    if (!controller) {
        LUMO_FAIL("apctrl");
        return {};
    }
    const util::SharedPtr<util::CommandManager> history = controller->commandManager.get();
    // Edits signalled during undo or redo come from the replay itself; grouping them again would
    // record the same change a second time.
    if (!history || history->isUndoingOrRedoing()) {
        return {};
    }
    return history;
}

}  // namespace

// The identifier is not translated, unlike the display name set beside it in the constructor, so
// it is the same in every language.
const String& KeldaHDRModule::moduleIdentifier() {
    static const String id = literal("ToneMappingFilter");
    return id;
}

filtermodule::IFilterModule::Ptr createKeldaHDRModule(const filtering::ImagePtr& input) {
    return filtermodule::IFilterModule::Ptr(new KeldaHDRModule(input));
}

KeldaHDRModule::KeldaHDRModule(const filtering::ImagePtr& input)
    : PluginFilterModule(), IStickyness(true) {
    // Gives every listed panel a defined state before anything is loaded; loadStickyState may
    // return early and then leaves these values standing. The index is the panel's number, not its
    // row in the table.
    for (const StickyPanel& p : kStickyPanels) {
        _expanded[p.panel] = p.expanded;
    }
    setModel(util::SharedPtr<filtermodule::FilterModel>(new KeldaHDRModel(input)));
    setName({moduleIdentifier(), i18n::translate(literal("Tone Mapping"))});
    // The factories capture this and run later, so they see the model as it is when the control is
    // made.
    registerOnImageControl(controlPointOverlayId(), [this] { return createControlPointOIC(); });
    registerOnImageControl(vignetteCenterOverlayId(), [this] { return createVignetteCenterOIC(); });
    // The control point overlay is the standard control, the one showVignetteCenterOverlay(false)
    // returns to.
    addStandardBehaviorOnImageControl(controlPointOverlayId());
}

// Clearing in the body drops the connections while all members still exist, whatever order they
// are declared in.
KeldaHDRModule::~KeldaHDRModule() {
    _panelConnections.clear();
}

// Answers null if the model is of another type, so callers must test the result.
KeldaHDRModel* KeldaHDRModule::hdrModel() {
    return dynamic_cast<KeldaHDRModel*>(model().get());
}

// Built from the display name, so the category is in the user's language.
String KeldaHDRModule::undoCategory() const {
    return text::upcase(name().displayName);
}

int KeldaHDRModule::sourceCount() const {
    return kSourceCount;
}

// An index out of range is reported and answers an error text, not an empty string.
String KeldaHDRModule::sourceName(int index) const {
    if (index < 0 || index >= kSourceCount) {
        LUMO_FAIL("false");
        return literal("Error! Adjust KeldaHDRModule::sourceCount() with the number of sources.");
    }
    return literal(kSourceNames[index]);
}

// Without a configuration or a stored group the flags keep their current values; they are not
// reset to the defaults.
void KeldaHDRModule::loadStickyState() {
    const util::SharedPtr<plugin_common::Configuration> configuration =
        plugin_common::GlobalConfiguration::Instance().lock();
    if (!configuration) {
        return;
    }
    const int group = configuration->getGroupIndex(stickyGroup());
    if (group < 0) {
        return;
    }
    for (const StickyPanel& p : kStickyPanels) {
        // The fallback is given key by key, so if only the control point key is missing from the
        // group, that panel opens and the others keep their stored states.
        _expanded[p.panel] = configuration->getPropertyAsBool(static_cast<unsigned>(group),
                                                              literal(p.key), p.expanded);
    }
}

void KeldaHDRModule::saveStickyState() {
    // Before the first panel build the stored states have not been read, and saving would
    // overwrite them with the defaults.
    if (!_panelBuilt) {
        return;
    }
    const util::SharedPtr<plugin_common::Configuration> configuration =
        plugin_common::GlobalConfiguration::Instance().lock();
    if (!configuration) {
        return;
    }
    for (const StickyPanel& p : kStickyPanels) {
        configuration->setProperty(stickyGroup(), literal(p.key), _expanded[p.panel], true);
    }
}

// Connections of an earlier build go first, so that rebuilding the panel does not leave old and
// new ones side by side. The states are loaded before the flag is set that permits saving them.
void KeldaHDRModule::beginPanelBuild() {
    _panelConnections.clear();
    loadStickyState();
    _panelBuilt = true;
}

// A number out of range is ignored here, and isPanelExpanded answers false for it, so neither
// reaches past the array.
void KeldaHDRModule::setPanelExpanded(int panel, bool expanded) {
    if (panel >= 0 && panel < PanelCount) {
        _expanded[panel] = expanded;
    }
}

bool KeldaHDRModule::isPanelExpanded(int panel) const {
    return panel >= 0 && panel < PanelCount && _expanded[panel];
}

void KeldaHDRModule::scrollToPanel(gui::ScrollArea* scrollArea, gui::Widget* widget,
                                   const SkipTest& skip) {
    if (!scrollArea) {
        LUMO_FAIL("scrollAreaToScroll");
        return;
    }
    if (!widget) {
        LUMO_FAIL("widgetToShow");
        return;
    }
    if (!skip) {
        LUMO_FAIL("doNothingFunc");
        return;
    }
    gui::Widget* client = scrollArea->clientWidget();
    // The skip test is asked only after the arguments have been checked, and before any position
    // is computed.
    if (skip() || !client) {
        return;
    }
    // Going through viewport coordinates works however deeply the widget is nested and cancels the
    // scroll offset: a widget at viewport height 40 in a client scrolled by 300 lies at 340 in the
    // client.
    const gui::Widget::Vec topLeft =
        client->mapFromViewport(widget->mapToViewport(gui::Widget::Vec(0, 0)));
    const gui::Widget::Vec bottomRight = client->mapFromViewport(
        widget->mapToViewport(gui::Widget::Vec(widget->width(), widget->height())));
    // Vertical alignment 1: a panel taller than the view shows from its top.
    scrollArea->ensureRectVisible(true, 1, gui::Widget::Rect(topLeft, bottomRight));
}

// Hiding the vignette control means showing the control point overlay instead; no call here leaves
// the image without a control.
void KeldaHDRModule::showVignetteCenterOverlay(bool show) {
    showOnImageControl(show ? vignetteCenterOverlayId() : controlPointOverlayId());
}

// Opens the undo group that onEndCPChanged closes. Both apply the same test for a recording
// history, so its answer must not change between the two calls or the pair no longer matches.
void KeldaHDRModule::onBeginCPChanged() {
    const util::SharedPtr<util::CommandManager> history = recordingHistory();
    if (!history) {
        return;
    }
    LUMO_LOGF(INFO, "KeldaHDRModule::onBeginCPChanged():");
    history->beginCommandGroup();
}

void KeldaHDRModule::onEndCPChanged(const String& description) {
    const util::SharedPtr<util::CommandManager> history = recordingHistory();
    if (!history) {
        return;
    }
    // Adding and dragging end with an empty description and deletion brings its own text; the
    // second argument tells the history which case it is.
    history->endCommandGroup(description, description.empty());
    LUMO_LOGF(INFO, "KeldaHDRModule::onEndCPChanged():");
    // Called after the group is closed, so that the next edit stays separate: two drags in a row
    // take two undo steps.
    history->preventMerge();
}

plugin_common::OICInterface* KeldaHDRModule::createControlPointOIC() {
    auto* overlay = plugin_common::UndoControlPointOverlay::forModule(
        util::SharedPtr<guiext::ControlPointSet>(model()), undoCategory());

    // The overlay goes with the base, after these signals' owners are done with it: the module
    // holds the request signals and the add mode, and the overlay its own notifications.
    RequestSignals& requests = *_controlPointRequests;
    // Requests come from outside the overlay, so deletion asks first whether it is possible.
    requests[DeleteSelected].connect([overlay] {
        if (overlay->canDelete()) {
            overlay->deleteSelection();
        }
    });
    requests[DuplicateSelected].connect([overlay] { overlay->duplicateSelection(); });
    requests[GroupSelected].connect([overlay] { overlay->groupSelection(); });
    requests[UngroupSelected].connect([overlay] { overlay->ungroupSelection(); });
    requests[SelectAll].connect([overlay] { overlay->selectAll(); });

    // Each signal that opens a group has one that closes it: addStarted with addFinished,
    // dragStarted with dragEnded, aboutToDelete with controlPointsDeleted. Connecting only one of
    // a pair would unbalance the groups.
    overlay->addStarted.connect([this] { onBeginCPChanged(); });
    overlay->dragStarted.connect([this] { onBeginCPChanged(); });
    overlay->aboutToDelete.connect([this] { onBeginCPChanged(); });
    overlay->addFinished.connect([this] { onEndCPChanged(String()); });
    overlay->dragEnded.connect([this] { onEndCPChanged(String()); });
    overlay->controlPointsDeleted.connect(
        [this](const String& description) { onEndCPChanged(description); });

    _addControlPointMode.valueChanged().connect(
        [overlay](const bool& on) { overlay->setActive(on); });
    // The connection above reports later changes only, so the present mode is applied once by
    // hand; an overlay created while the add mode is on starts active.
    overlay->setActive(_addControlPointMode.get());
    return new plugin_common::ControlPointOverlayWrapper(overlay);
}

plugin_common::OICInterface* KeldaHDRModule::createVignetteCenterOIC() {
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    const std::unique_ptr<plugin_common::OnImageControlFactory> factory(
        controller ? controller->createOnImageControlFactory() : nullptr);
    // A missing controller or factory is carried along as null, so the one test after the cast
    // covers every failure.
    std::unique_ptr<plugin_common::OnImageControl> control =
        factory ? factory->createControl(literal("CrossHairControl")) : nullptr;
    auto* concrete_control = dynamic_cast<plugin_common::MouseClickPositionOverlay*>(control.get());
    if (!concrete_control) {
        LUMO_FAIL("concrete_control");
        return nullptr;
    }
    // Ownership is given up only once the cast has succeeded; on the failure path above, the
    // unique pointer still deletes the control. From here the caller holds the object through the
    // returned pointer.
    control.release();
    concrete_control->connectFilteredClickedRelative(
        [this](const Point& point) { onVignetteCenterClicked(point); });
    return concrete_control;
}

void KeldaHDRModule::onVignetteCenterClicked(const Point& point) {
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    const util::SharedPtr<util::CommandManager> history =
        controller ? controller->commandManager.get() : util::SharedPtr<util::CommandManager>();
    KeldaHDRModel* m = hdrModel();
    if (!m) {
        return;
    }
    // Without a history the centre is still set; the change just cannot be undone.
    if (!history) {
        m->setVignetteCenter(point);
        return;
    }
    // The model is changed between the two calls so that the change falls inside the group. Its
    // description joins the category and the action with a tab: untranslated, "TONE MAPPING", tab,
    // "Set Center".
    history->beginCommandGroup();
    m->setVignetteCenter(point);
    history->endCommandGroup(undoCategory() + literal("\t") +
                             i18n::translate(literal("Set Center")));
}

}  // namespace lumo::kelda
