// The control-point panel and the three finishing sub-panels of the editing module's side panel,
// with the two-way binding of the module's curves to the model's curve parameters.

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/gui/ParameterListWidget.h"
#include "filtermodule/gui/PluginComboBox.h"
#include "filtermodule/gui/PropertyControls.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/SnapPanel.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/gui/ControlPointListWidget.h"
#include "plugin/common/gui/SpecialLayouts.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/kelda/src/common4allHosts/fgraph/editing/KeldaHDRModule.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/KeldaHDRModel.h"

namespace lumo::kelda {

namespace {

using String = KeldaHDRModule::String;

// The text handed in here comes from string literals, directly or through a `const char*` argument
// such as `parameter`. That fits the static mode the String is made with; do not pass a buffer
// that is freed or rewritten later.
String literal(const char* s) {
    return String(s, text::MrmStatic);
}

// The English text is itself the lookup key, so rewording a caption here also changes which
// translation is asked for.
String translated(const char* s) {
    return i18n::translate(literal(s));
}

// Shared by the three finishing panels; the control-point list sets no animation of its own.
constexpr double kFadeSeconds = 0.4;

// Frame-layout placements: 0 fills the cell, 12 centres vertically at the preferred height,
// 14 also right-aligns, 15 centres both ways.
constexpr int kFill = 0;
// These values go unchanged into the last argument of `addOwnedWidget`, so they have to stay in
// step with the layout's own numbering.
constexpr int kCentreVertically = 12;
constexpr int kRightCentred = 14;
constexpr int kCentred = 15;

gui::SnapPanel* newSnapPanel() {
    return new gui::SnapPanel(2, literal("CaSidePanelBG"), literal("EditSnapPanelHeader"),
                              literal("SnapPanelWithoutButton"));
}

// The frame has no owner until the caller adds it to a parent or returns it.
gui::FrameLayout* newAutoFrame() {
    auto* frame = new gui::FrameLayout(false, true);
    frame->setAutoResize(true);
    return frame;
}

}  // namespace

// The widgets of one collapsible section. The twirler and the title belong to the header, while
// the snap panel does not: a builder has to place both `header` and `snap` in its panel. The
// struct only passes raw pointers around during a build and frees nothing.
struct KeldaHDRModule::TwirlerRow {
    plugin_common::CenteredDoubleLinedFrameLayout* header = nullptr;
    gui::ToggleButton* twirler = nullptr;
    gui::Button* title = nullptr;
    gui::SnapPanel* snap = nullptr;
};

// Makes the widgets without connecting them. That lets a builder set a starting state and fill the
// snap panel first, and then call `wireTwirlerRow`, which starts passing changes on to the module.
KeldaHDRModule::TwirlerRow KeldaHDRModule::createTwirlerRow(const String& title, bool small) {
    TwirlerRow row;
    row.header = new plugin_common::CenteredDoubleLinedFrameLayout(
        gui::CanvasColor(0.92f, 0.92f, 0.92f, 1.0f), gui::CanvasColor(0.82f, 0.82f, 0.82f, 1.0f),
        false, true);
    row.header->setAutoResize(true);
    row.header->setStylePart(literal("TwirlerButtonSeparator"));

    row.twirler = new gui::ToggleButton(String(), literal("SimpleTwirlerButtonLeft"),
                                        literal("TwirlerButton"), true);
    row.twirler->setAutoResize(true);
    row.title =
        new gui::Button(title, literal(small ? "TwirlerLabelSmall" : "TwirlerLabel"), false);
    row.title->setAutoResize(true);
    row.title->setStyleName(literal("TwirlerLabelButton"));
    row.header->addOwnedWidget(row.twirler, gui::FrameLayout::Left, 5, 0, small ? 2 : 0, 2, kFill);
    row.header->addOwnedWidget(row.title, gui::FrameLayout::Left, 0, 0, 1, 3, kCentreVertically);

    row.snap = newSnapPanel();
    return row;
}

// Links the section in one direction: a click on the title toggles the twirler, the twirler
// collapses or expands the snap panel, and the snap panel reports its new state to
// `setPanelExpanded`. Nothing here leads from the snap panel back to the twirler, so code that
// wants to open a section should go through the twirler. Call it once per row, after the starting
// state is set.
void KeldaHDRModule::wireTwirlerRow(const TwirlerRow& row, int panel, gui::ScrollArea* scrollArea) {
    gui::ToggleButton* twirler = row.twirler;
    gui::SnapPanel* snap = row.snap;
    // The handlers hold raw pointers to widgets in the same row, so header and snap panel have to
    // be kept in one panel and go away together.
    row.title->OnClick.connect([twirler](const int&) { twirler->toggle(); });
    twirler->OnCheckedChanged.connect(
        [snap](const bool& checked) { snap->setCollapsed(!checked, true); });
    // Connected only now because the builders call `setCollapsed(false, true)` beforehand. Heard
    // by this handler, that call could mark a panel as expanded before its remembered state had
    // been read below.
    snap->OnExpandedChanged.connect(
        [this, panel](const bool& expanded) { setPanelExpanded(panel, expanded); });
    // Scrolling waits for the end of the animation, when the panel has its final height. The same
    // signal also ends a collapse, and the skip test keeps the view still in that case.
    snap->OnAnimationEnded.connect([this, scrollArea, snap](const gui::WidgetAnimationEvent&) {
        scrollToPanel(scrollArea, snap, [snap] { return snap->isCollapsed(); });
    });
    // Has to stay last, since the remembered state is applied through the connections above. For a
    // finishing panel whose twirler starts checked, a remembered false is a change and collapses
    // the snap panel; a remembered true matches what is already there.
    twirler->setChecked(isPanelExpanded(panel));
}

// Adds a preset selector to the right of the header and names the section after the preset
// parameter. If the parameter can't be had, the failure is reported and the row keeps its plain
// title and no selector.
void KeldaHDRModule::addPresetComboBox(TwirlerRow& row, const char* parameter, int alignment) {
    KeldaHDRModel* m = hdrModel();
    // A cast of null gives null, so the one check below covers a missing model, an unknown name
    // and a parameter that does not hold an int.
    auto* preset =
        m ? dynamic_cast<filtermodule::Parameter<int>*>(m->findParameter(literal(parameter)))
          : nullptr;
    if (!preset) {
        LUMO_FAIL("preset parameter");
        return;
    }
    auto* combo = new filtermodule::PropertyComboBox(preset);
    combo->setMinimumSize(gui::Widget::Vec(90, 18));
    combo->setMaximumSize(gui::Widget::Vec(90, 18));
    row.header->addOwnedWidget(combo, gui::FrameLayout::Right, 0, 14, 2, 2, alignment);
    // Replaces the "Details" the row was created with, which therefore stays visible only when the
    // preset is missing.
    row.title->setCaption(i18n::translate(preset->label()));
}

// A missing model and an unknown group both give null, and the builders treat them alike. The
// result points into the model's own map, so use it right away instead of keeping it.
const std::vector<filtermodule::ParameterBase*>* KeldaHDRModule::groupParameters(
    const char* group) {
    KeldaHDRModel* m = hdrModel();
    if (!m) {
        return nullptr;
    }
    const auto found = m->groups().find(literal(group));
    return found == m->groups().end() ? nullptr : &found->second;
}

// Stacks the add button with its label, the twirler header and the collapsible list. The add
// button only switches the mode, while the list's buttons only raise requests; neither edits
// control points from here.
gui::FrameLayout* KeldaHDRModule::createControlPointsPanel(gui::ScrollArea* scrollArea) {
    auto* add = new plugin_common::DeactivateOnNextClickToggleButton(
        String(), literal("ToggleButton"), literal("Button"), true);
    add->setMinimumSize(gui::Widget::Vec(32, 27));
    add->setAutoResize(false);
    add->setStylePart(literal("AddControlPointBtnBG"));
    add->setIcon(literal("CP-AddCPSmall"), gui::Pusher::IconLeft, 0);
    add->setToolTip(translated("Add a Control Point"));
    add->OnCheckedChanged.connect([this](const bool& on) { setAddControlPointMode(on); });

    auto* label = new gui::Label;
    label->setFontName(literal("CaSliderLabelFont"));
    label->setStylePart(literal("CaSliderLabel"));
    label->setCaption(translated("Control Points"));

    TwirlerRow row = createTwirlerRow(translated("Control Points"), true);

    const util::SharedPtr<filtermodule::FilterModel> m = model();
    // The list gets the model as a weak reference to its control-point set, so a panel that is
    // still open does not keep the model alive.
    auto* list = new plugin_common::ControlPointListWidget(
        util::WeakSharedPtr<guiext::ControlPointSet>(util::SharedPtr<guiext::ControlPointSet>(m)));
    list->setUndoDescriptionPrefix(name().displayName);
    auto* listFrame = new gui::FrameLayout(false, true);
    listFrame->setOwnedClientWidget(list, 0, 0, 0, 0, kFill);
    row.snap->setOwnedClient(listFrame);

    // The list holds the signals' array: its requests stay valid whatever goes first.
    const util::SharedPtr<RequestSignals> requests = _controlPointRequests;
    // Four of the five requests are raised from the list; `SelectAll` has no source in this panel.
    list->deleteRequested.connect([requests] { (*requests)[DeleteSelected].emit(); });
    list->duplicateRequested.connect([requests] { (*requests)[DuplicateSelected].emit(); });
    list->groupRequested.connect([requests] { (*requests)[GroupSelected].emit(); });
    list->ungroupRequested.connect([requests] { (*requests)[UngroupSelected].emit(); });

    // Set before the wiring, so the list starts in its remembered state and this first change is
    // not reported back. Unlike the finishing panels, this one does not check its twirler
    // beforehand.
    row.snap->setCollapsed(!isPanelExpanded(ControlPointPanel), true);
    wireTwirlerRow(row, ControlPointPanel, scrollArea);

    auto* addRow = new gui::FrameLayout(false, false);
    addRow->setAutoResize(true);
    addRow->addOwnedWidget(add, gui::FrameLayout::Left, 0, 0, 0, 0, kFill);
    addRow->addOwnedWidget(label, gui::FrameLayout::Left, 6, 0, 0, 0, kFill);

    auto* panel = newAutoFrame();
    panel->addOwnedWidget(addRow, gui::FrameLayout::Top, 0, 0, 15, 0, kCentred);
    panel->addOwnedWidget(row.header, gui::FrameLayout::Top, 0, 0, 5, 0, kFill);
    panel->addOwnedWidget(row.snap, gui::FrameLayout::Top, 0, 0, 0, 5, kFill);
    return panel;
}

// Order matters here: the section starts expanded, gets its content, is then wired, which applies
// the remembered state, and finally receives its preset selector and title.
gui::FrameLayout* KeldaHDRModule::createVignettePanel(gui::ScrollArea* scrollArea) {
    TwirlerRow row = createTwirlerRow(translated("Details"), false);
    // Twirler and snap panel have to start out agreeing, here checked and expanded. If the twirler
    // started unchecked, a remembered false would be no change for `wireTwirlerRow` to pass on,
    // and the snap panel would stay open.
    row.twirler->setChecked(true);
    row.snap->setAnimation(new gui::SmoothFadeAnimation(kFadeSeconds));
    row.snap->setCollapsed(false, true);

    auto* placeRow = newAutoFrame();
    auto* place = new plugin_common::DeactivateOnNextClickToggleButton(
        String(), literal("ToggleButton"), literal("Button"), true);
    place->setStylePart(literal("VignetteCenterButton"));
    place->resize(20, 20);
    place->setAutoResize(false);
    place->setChecked(false);
    place->setToolTip(translated("Select the center of the effect in the image preview"));
    placeRow->addOwnedWidget(place, gui::FrameLayout::Right, 4, 0, 4, 0, kCentreVertically);
    auto* placeLabel = new gui::Label(
        literal("Bold"), gui::Label::TextColor(0.62f, 0.62f, 0.62f, 1.0f), 14, false, false);
    placeLabel->setCaption(translated("Place Center"));
    placeRow->addOwnedWidget(placeLabel, gui::FrameLayout::Right, 0, 0, 4, 0, kCentreVertically);

    auto* content = newAutoFrame();
    content->addOwnedWidget(placeRow, gui::FrameLayout::Top, 20, 0, 11, 5, kFill);
    // Without the group the panel is still built and returned, with just the "Place Center" row as
    // its content.
    if (const auto* parameters = groupParameters("Vignette")) {
        content->addOwnedWidget(new filtermodule::ParameterListWidget(*parameters, 0, 0, 0, 0, 0),
                                gui::FrameLayout::Top, 28, 0, 0, 11, kFill);
    } else {
        LUMO_FAIL("vignetteGroupIt != paramGroupMap.end()");
    }
    row.snap->setOwnedClient(content);

    wireTwirlerRow(row, VignettePanel, scrollArea);
    // Connected after `setChecked(false)` above, so building the panel does not switch the
    // on-image control; only a later toggle does.
    place->OnCheckedChanged.connect(
        [this](const bool& checked) { showVignetteCenterOverlay(checked); });
    addPresetComboBox(row, "vignettePreset", kFill);

    auto* panel = newAutoFrame();
    panel->addOwnedWidget(row.header, gui::FrameLayout::Top, 0, 0, 0, 0, kFill);
    panel->addOwnedWidget(row.snap, gui::FrameLayout::Top, 0, 23, 0, 0, kFill);
    return panel;
}

// Built like the vignette panel, but with neither a placing button nor a preset, so the title
// given here is the one shown.
gui::FrameLayout* KeldaHDRModule::createGndPanel(gui::ScrollArea* scrollArea) {
    // The trailing blank is part of the translation key; trimming it would look up a different
    // text.
    TwirlerRow row = createTwirlerRow(translated("Graduated Neutral Density "), false);
    row.twirler->setChecked(true);
    row.snap->setAnimation(new gui::SmoothFadeAnimation(kFadeSeconds));
    row.snap->setCollapsed(false, true);
    auto* content = newAutoFrame();
    if (const auto* parameters = groupParameters("Graduated ND")) {
        content->addOwnedWidget(new filtermodule::ParameterListWidget(*parameters, 0, 0, 0, 0, 0),
                                gui::FrameLayout::Top, 28, 0, 5, 13, kFill);
    } else {
        LUMO_FAIL("gndGroupIt != paramGroupMap.end()");
    }
    row.snap->setOwnedClient(content);
    wireTwirlerRow(row, GndPanel, scrollArea);

    auto* panel = newAutoFrame();
    panel->addOwnedWidget(row.header, gui::FrameLayout::Top, 0, 0, 0, 0, kFill);
    panel->addOwnedWidget(row.snap, gui::FrameLayout::Top, 0, 23, 0, 0, kFill);
    return panel;
}

// Makes the editor-to-parameter half of the binding. `data` must already hold a curve, because it
// is dereferenced without a check. The connection goes into `_panelConnections`, which
// `beginPanelBuild` clears; otherwise each rebuild would leave one more handler storing the same
// curve.
void KeldaHDRModule::bindCurve(CurvePtr& data, const char* parameter) {
    KeldaHDRModel* m = hdrModel();
    auto* value =
        m ? dynamic_cast<pluginfilter::LacDataValue*>(m->getValue(literal(parameter))) : nullptr;
    // The channel then stays editable, but its curve is not written to the model.
    if (!value) {
        LUMO_FAIL("curve parameter");
        return;
    }
    filtering::LevelsAndCurvesData* curve = data.get();
    _panelConnections.push_back(plugin_common::scoped(
        curve->changed().connect([value, curve] { storeCurveInParameter(value, curve); })));
}

// Makes the curves if needed, gives them to the editor, connects both directions and then loads
// the model's values. The connections belong to the module and not to the panel, so call
// `beginPanelBuild` before building again.
gui::FrameLayout* KeldaHDRModule::createLevelsAndCurvesPanel(gui::ScrollArea* scrollArea) {
    TwirlerRow row = createTwirlerRow(translated("Details"), false);
    row.twirler->setChecked(true);
    row.snap->setAnimation(new gui::SmoothFadeAnimation(kFadeSeconds));

    auto* editor = new guiext::LevelAndCurvesWidget(literal("LAC"));
    // Curves are made once and reused by later builds, so a holder of `lacDataRGB()` and its
    // siblings keeps looking at the curve being edited.
    for (CurvePtr* curve :
         {&_lacDataRGB, &_lacDataSmartBrightness, &_lacDataR, &_lacDataG, &_lacDataB}) {
        if (!*curve) {
            *curve = CurvePtr(new filtering::LevelsAndCurvesData);
        }
    }
    // The channel numbers have to match the order of the combo box entries below, whose index is
    // passed straight to `setChannel`: entry 1, "Luminosity", edits the smart-brightness curve and
    // entry 2, "Red", the red one.
    editor->addChannel(0, _lacDataRGB);
    editor->addChannel(1, _lacDataSmartBrightness);
    editor->addChannel(2, _lacDataR);
    editor->addChannel(3, _lacDataG);
    editor->addChannel(4, _lacDataB);

    // Edits in the editor reach the parameters, and parameter changes (presets, undo, stored
    // settings) the editor; the curves' equality test ends the echo.
    struct Pair {
        CurvePtr* data;
        const char* parameter;
    };
    const Pair pairs[] = {{&_lacDataRGB, "lacdataRGB"},
                          {&_lacDataSmartBrightness, "lacdataSmartBrightness"},
                          {&_lacDataR, "lacdataR"},
                          {&_lacDataG, "lacdataG"},
                          {&_lacDataB, "lacdataB"}};
    for (const Pair& p : pairs) {
        bindCurve(*p.data, p.parameter);
    }
    KeldaHDRModel* m = hdrModel();
    // Brackets a drag for the model, so its many small curve changes can be taken as one.
    // Whichever channel was dragged, the commit names "lacdataR": a drag on green is also
    // announced that way. The handlers hold the model by raw pointer, so it has to outlive the
    // editor.
    if (m) {
        filtermodule::ParameterBase* committed = m->findParameter(literal("lacdataR"));
        editor->dragStarted.connect([m] { m->changeStarted.emit(); });
        editor->dragFinished.connect([m, committed] { m->changeCommitted.emit(committed); });
    }
    std::vector<std::pair<pluginfilter::LacDataValue*, filtering::LevelsAndCurvesData*>> values;
    for (const Pair& p : pairs) {
        auto* value =
            m ? dynamic_cast<pluginfilter::LacDataValue*>(m->getValue(literal(p.parameter)))
              : nullptr;
        // A parameter that can't be resolved was already reported by `bindCurve`, so it is passed
        // over quietly here.
        if (!value) {
            continue;
        }
        filtering::LevelsAndCurvesData* curve = p.data->get();
        _panelConnections.push_back(plugin_common::scoped(
            value->changed().connect([value, curve] { loadCurveFromParameter(value, curve); })));
        values.emplace_back(value, curve);
    }
    // At build time the model wins. Connecting alone brings over nothing that was set earlier, so
    // without this pass a new curve would stay in its initial state until its parameter next
    // changed.
    for (const auto& [value, curve] : values) {
        loadCurveFromParameter(value, curve);
    }

    auto* channels = new filtermodule::PluginComboBox(literal("BsComboBoxDark"), literal("Button"));
    // Keep this order equal to the channel numbers given to `addChannel` above.
    for (const char* entry : {"RGB", "Luminosity", "Red", "Green", "Blue"}) {
        channels->addItem(translated(entry), String(), String(), 2, 0);
    }
    // Chosen before the handler is connected, so this does not call into the editor.
    channels->setCurrentIndex(0);
    channels->setAutoResize(true);
    channels->setOverlayPart(literal("ComboboxText"));
    channels->setMinimumSize(gui::Widget::Vec(65, 18));
    channels->setMaximumSize(gui::Widget::Vec(65, 18));
    channels->selectionChanged.connect([editor](const uint64_t& index) {
        editor->setChannel(index);
        editor->repaint();
    });
    auto* channelLabel = new gui::Label;
    channelLabel->setCaption(translated("Channel"));
    channelLabel->setFontName(literal("CaSliderLabelFont"));
    channelLabel->setStylePart(literal("CaSliderLabel"));
    channelLabel->setWrapMode(4);
    auto* channelRow = newAutoFrame();
    channelRow->addOwnedWidget(channelLabel, gui::FrameLayout::Left, 0, 5, 0, 0, kCentreVertically);
    channelRow->addOwnedWidget(channels, gui::FrameLayout::Right, 0, 0, 0, 0, kFill);

    auto* content = newAutoFrame();
    content->addOwnedWidget(channelRow, gui::FrameLayout::Top, 23, 23, 11, 11, kFill);
    editor->setAutoResize(true);
    content->addOwnedWidget(editor, gui::FrameLayout::Top, 19, 19, 0, -4, kRightCentred);
    // Goes with the checked twirler set at the top, so that `wireTwirlerRow` finds both in the
    // expanded state.
    row.snap->setCollapsed(false, true);
    row.snap->setOwnedClient(content);

    wireTwirlerRow(row, LacPanel, scrollArea);
    addPresetComboBox(row, "lacPreset", kCentreVertically);

    auto* panel = newAutoFrame();
    panel->addOwnedWidget(row.header, gui::FrameLayout::Top, 0, 0, 0, 0, kFill);
    panel->addOwnedWidget(row.snap, gui::FrameLayout::Top, 0, 0, 0, 4, kFill);
    return panel;
}

// Does no more than set the value; reacting to the mode is left to whoever follows
// `addControlPointMode()`.
void KeldaHDRModule::setAddControlPointMode(bool checked) {
    _addControlPointMode.set(checked);
}

// Curve to parameter. After an edit the parameter's change signal calls `loadCurveFromParameter`,
// which assigns data equal to what the curve already holds, and the round trip ends there. Null on
// either side does nothing.
void KeldaHDRModule::storeCurveInParameter(pluginfilter::LacDataValue* value,
                                           const filtering::LevelsAndCurvesData* data) {
    if (value && data) {
        value->set(*data);
    }
}

// Parameter to curve, the way a preset or an undo reaches the editor. The curve's own change
// signal then stores the same data again, which is equal and goes no further. Null on either side
// leaves the curve as it was.
void KeldaHDRModule::loadCurveFromParameter(const pluginfilter::LacDataValue* value,
                                            filtering::LevelsAndCurvesData* data) {
    if (value && data) {
        data->assign(value->get());
    }
}

}  // namespace lumo::kelda
