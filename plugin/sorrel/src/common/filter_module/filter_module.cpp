/*
 * Gives filter modules their name, parameter variation, reset, control-point panel and texture
 * picking. initialize has to run before reset and the other methods that call checkInitialized.
 * Undo steps go through the application controller's command manager; without one the model is
 * still changed, but no step is recorded. The control-point panel and the overlay do not know each
 * other: list requests pass through the _controlPointCommands signals and the add button through
 * _addingControlPoint, and createControlPointOverlay connects the overlay to both. A connection to
 * the application controller is kept in _connections, which the destructor clears first.
 */
#include "plugin/sorrel/src/common/filter_module/filter_module.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <typeinfo>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/DynamicTextureMap.h"
#include "filtermodule/Parameter.h"
#include "gui/mac/FileOpenDialog.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/SnapPanel.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/filtering/TextureMapHolder.h"
#include "plugin/common/gui/ControlPointCommands.h"
#include "plugin/common/gui/ControlPointListWidget.h"
#include "plugin/common/gui/SpecialLayouts.h"
#include "plugin/common/gui/ToolButtons.h"
#include "plugin/common/gui/controlpoints/ControlPointOverlayWrapper.h"
#include "plugin/common/gui/controlpoints/UndoControlPointOverlay.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/sorrel/src/common/filter_module/module_panel.h"
#include "plugin/sorrel/src/common/filter_module/module_random.h"
#include "plugin/sorrel/src/common/filter_module/texture_import.h"
#include "plugin/sorrel/src/common/filter_module_ui/filter_item_name_store.h"
#include "plugin/sorrel/src/common/filtering/DiscreteSliderControlInfo.h"

namespace lumo::sorrel {

namespace {

using String = OrlenFilterModule::String;
using filtermodule::ParameterBase;

String text(const char* s) {
    return String(s, text::MrmStatic);
}

// The parameter when it is exactly a Parameter<T>, as the model's typed look-up decides.
template <class T>
filtermodule::Parameter<T>* exactly(ParameterBase* p) {
    // typeid on a dereferenced null pointer throws std::bad_typeid, so null is turned away first.
    if (!p) {
        return nullptr;
    }
    // typeid(*p) gives the dynamic type, so a class derived from Parameter<T> does not match and
    // yields null. The names are compared as well because one type can have separate type_info
    // objects in different shared libraries, and these need not compare equal.
    const std::type_info& type = typeid(*p);
    const bool same = type == typeid(filtermodule::Parameter<T>) ||
                      std::strcmp(type.name(), typeid(filtermodule::Parameter<T>).name()) == 0;
    return same ? static_cast<filtermodule::Parameter<T>*>(p) : nullptr;
}

// Yields an empty pointer when there is no application controller, so callers test the result
// before they open a group or run a command.
util::SharedPtr<util::CommandManager> commandManager() {
    const util::SharedPtr<plugin_common::ApplicationController> c =
        plugin_common::ApplicationController::getInstance();
    return c ? c->commandManager.get() : util::SharedPtr<util::CommandManager>();
}

// The range that variation keeps a float parameter in; false for a parameter it leaves alone.
bool floatRange(const ParameterBase& p, float& min, float& max) {
    // Control info, when present, decides alone: a slider supplies the limits, and any other kind
    // of control rules the parameter out with no fallback to uiinfo. On failure min and max keep
    // the caller's values.
    if (const filtermodule::ParameterControlInfo* info = p.controlInfo()) {
        const auto* slider = dynamic_cast<const filtermodule::SliderControlInfo*>(info);
        if (!slider) {
            return false;
        }
        min = slider->valueMinimum;
        max = slider->valueMaximum;
        return true;
    }
    min = p.uiinfo().minimum[0];
    max = p.uiinfo().maximum[0];
    return true;
}

// The whole numbers an integer parameter may take; false, with the reason logged, for one
// that has none to choose from.
bool intRange(const ParameterBase& p, int& min, int& max) {
    const filtermodule::ParameterControlInfo* info = p.controlInfo();
    if (!info) {
        min = static_cast<int>(p.uiinfo().minimum[0]);
        max = static_cast<int>(p.uiinfo().maximum[0]);
        // Without control info a range of a single value is refused, as is a reversed one. The
        // control-info branches below do accept a single value: a combo box with one item gives 0
        // to 0.
        return min != max && min < max;
    }
    if (const auto* combo = dynamic_cast<const filtermodule::ComboBoxControlInfo*>(info)) {
        // A combo box varies over its item indices: five items give 0 to 4. An empty list gives 0
        // to -1, which the check below rejects.
        min = 0;
        max = static_cast<int>(combo->items.size()) - 1;
    } else if (const auto* range = dynamic_cast<const IntMinMaxControlInfo*>(info)) {
        min = range->minimum;
        max = range->maximum;
    } else {
        LUMO_FAIL("false");
        return false;
    }
    if (max < min) {
        LUMO_LOGF(WARNING, "Parameter %* has no value to vary to") % p.name();
        return false;
    }
    return true;
}

}  // namespace

ConnectionHoldingToggleButton::ConnectionHoldingToggleButton()
    : gui::ToggleButton(String(), text("SimpleTwirlerButtonLeft"), text("TwirlerButton"), false) {}

ConnectionHoldingToggleButton::~ConnectionHoldingToggleButton() {
    // The handlers capture this and call setChecked, so the connections go while the button is
    // still whole, before the ToggleButton base is destroyed.
    _connections.clear();
}

// A further call adds to the signals already followed; it does not replace them.
void ConnectionHoldingToggleButton::followCheckedSignal(util::Signal1<bool>& signal) {
    _connections.push_back(
        plugin_common::scoped(signal.connect([this](const bool& on) { setChecked(on); })));
}

OrlenFilterModule::OrlenFilterModule() : _controlPointCommands(new ControlPointCommandSignals) {}

OrlenFilterModule::~OrlenFilterModule() {
    // The connections from the controller end before the base deletes the controls.
    _connections.clear();
}

void OrlenFilterModule::checkInitialized() const {
    if (!is_initialized_) {
        LUMO_LOGF(CRITICAL, "Filter module used before it was initialised");
        LUMO_FAIL("is_initialized_");
    }
}

// The look-up uses the current identifier, so the name has to be set first. The result can be
// empty, and setNameFromId allows for that.
plugin_common::FilterItemName::Ptr OrlenFilterModule::filterItemName() {
    return FilterItemNameStore::findFilterName(name().identifier);
}

void OrlenFilterModule::setNameFromId(const String& id) {
    // The identifier has to be stored before the look-up, because filterItemName reads
    // name().identifier. The second setName then adds the display name, or "Filter" when no item
    // was found.
    setName({id, String()});
    const plugin_common::FilterItemName::Ptr item = filterItemName();
    setName({id, item ? item->uiName() : text("Filter")});
}

// An override has to call this version: is_initialized_ is private and set nowhere else, so
// without the call every checkInitialized would report.
void OrlenFilterModule::initialize(const String& id) {
    setNameFromId(id);
    is_initialized_ = true;
}

// Does nothing here, so FilterModuleListController::vary changes a module's parameters only where
// a derived class overrides this, for instance with the two randomize helpers below.
void OrlenFilterModule::randomize(bool, float) {}

OrlenFilterModule::UserInterface OrlenFilterModule::createUserInterface() {
    return {createParameterWidget(), {}};
}

// Takes the panel from the virtual createUserInterface, so overriding that one changes this result
// too. The list of controls is dropped, which leaks nothing because the module owns them.
filtermodule::ParameterPanel OrlenFilterModule::createParameterPanel() {
    filtermodule::ParameterPanel panel;
    panel.widget = createUserInterface().panel;
    return panel;
}

// When onImageControl answers null, controls stays empty, so a caller has to test it before it
// uses front().
OrlenFilterModule::UserInterface OrlenFilterModule::withControl(gui::Widget* panel,
                                                                const char* id) {
    UserInterface ui{panel, {}};
    if (plugin_common::OICInterface* control = onImageControl(text(id))) {
        ui.controls.push_back(control);
    }
    return ui;
}

OrlenFilterModule::UserInterface OrlenFilterModule::sliderPanelWithControl(
    const char* id, std::initializer_list<const char*> sliders) {
    // The control is fetched before the loop because each slider is linked to it as soon as it is
    // made. The panel does not exist yet, so null stands in and ui.panel is filled at the end. A
    // null slider is left unlinked and the next name is still handled.
    UserInterface ui = withControl(nullptr, id);
    auto* panel = asModulePanel(new gui::FrameLayout(false, true));
    for (const char* name : sliders) {
        gui::Widget* slider = addModuleSlider(name, model().get(), panel);
        if (slider && !ui.controls.empty()) {
            plugin_common::linkSliderToOnImageControl(ui.controls.front(), slider);
        }
    }
    ui.panel = panel;
    return ui;
}

// A module displayed as "Grain" with the action "Reset" gives "GRAIN", a tab and "Reset".
String OrlenFilterModule::commandName(const String& action) const {
    return text::upcase(name().displayName) + "\t" + action;
}

void OrlenFilterModule::reset() {
    checkInitialized();
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    const util::SharedPtr<util::CommandManager> history = commandManager();
    // The model is checked before the group is opened, so this early return cannot leave a command
    // group open.
    if (!m) {
        LUMO_FAIL("model");
        return;
    }
    if (history) {
        history->beginCommandGroup();
    }
    for (ParameterBase* p : m->parameterList()) {
        p->resetToDefault();
    }
    // Called while the group is open, so the memento command it executes joins the parameter
    // resets in one undo step.
    removeAllControlPoints();
    if (history) {
        history->endCommandGroup(commandName(i18n::translate(text("Reset"))), false);
    }
}

void OrlenFilterModule::removeAllControlPoints() {
    checkInitialized();
    const util::SharedPtr<guiext::ControlPointSet> set = model();
    if (!set) {
        LUMO_FAIL("cpset");
        return;
    }
    // Points and selection are captured before the loop, since removal may change both. The
    // command needs the state on either side of the removal to move back and forth between them.
    const guiext::Memento::Ptr before = set->createMemento();
    const guiext::ControlPointSetOf selectionBefore = set->selection();
    if (set->numControlPoints() == 0) {
        return;
    }
    // Counting down keeps the remaining indices valid: three points go as 2, 1, 0. Counting up
    // would skip a point after each removal and then run past the end of the shrinking set.
    for (int i = set->numControlPoints() - 1; i >= 0; --i) {
        set->removeControlPoint(set->controlPoint(i));
    }
    // The command has no description of its own; within reset the enclosing group supplies the
    // text.
    auto* command = new plugin_common::MementoCommand(set, before, set->createMemento(),
                                                      selectionBefore, set->selection(), String());
    // The points are already gone at this time, so this call serves to hand the command to the
    // history, which takes it over. With no command manager it is deleted here, and the removal
    // stands without an undo step.
    if (const util::SharedPtr<util::CommandManager> history = commandManager()) {
        history->execute_it(command);
    } else {
        delete command;
    }
}

void OrlenFilterModule::randomizeFloatParameters(const Names& names, float amount) {
    checkInitialized();
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    if (!m) {
        LUMO_FAIL("model");
        return;
    }
    // The list holds raw pointers into the model; the shared pointer m keeps the model alive while
    // they are used.
    const std::vector<ParameterBase*> parameters = m->parameterList();
    for (ParameterBase* p : parameters) {
        auto* typed = exactly<float>(p);
        float min = 0.0f;
        float max = 0.0f;
        // Parameters of another type, outside names or without a usable range keep their value.
        // Names are compared with the parameter's own name, not with a displayed caption.
        if (!typed || names.count(p->name()) == 0 || !floatRange(*p, min, max)) {
            continue;
        }
        const float v = typed->value()->get();
        const float e = (max - min) * amount;
        // With a range of 0 to 100 and amount 0.2, e is 20. A value of 50 gives 30 to 70. A value
        // of 10 is clipped to 0 to 30 and then widened to 0 to 40; a value of 95 is clipped to 75
        // to 100 and widened to 60 to 100. The window keeps its full width near an end, and stays
        // inside the range for amounts up to 0.5.
        float lo = std::max(v - e, min);
        float hi = std::min(v + e, max);
        if (lo == min) {
            hi = lo + 2.0f * e;
        }
        if (hi == max) {
            lo = hi - 2.0f * e;
        }
        const float r = static_cast<float>(ModuleRandom::next());
        // The draw picks the place inside the window, counted from lo. A window of no width, from
        // an amount of 0 or equal limits, always gives lo.
        typed->value()->set(r * (hi - lo) * 4.656613e-10f + lo);
    }
}

void OrlenFilterModule::randomizeIntParameters(const Names& names) {
    checkInitialized();
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    if (!m) {
        LUMO_FAIL("model");
        return;
    }
    const std::vector<ParameterBase*> parameters = m->parameterList();
    for (ParameterBase* p : parameters) {
        auto* typed = exactly<int>(p);
        int min = 0;
        int max = 0;
        // The name is tested before intRange, so its warning about an empty range is logged only
        // for parameters that were asked for.
        if (!typed || names.count(p->name()) == 0 || !intRange(*p, min, max)) {
            continue;
        }
        // The count includes both ends, and the 64-bit arithmetic keeps max - min from overflowing
        // an int. For -2 to 2 the span is 5, and a draw of 12 leaves 2, which gives the value 0.
        // The old value plays no part, unlike in the float version.
        const uint32_t span = static_cast<uint32_t>(int64_t(max) - int64_t(min) + 1);
        typed->value()->set(static_cast<int>(int64_t(min) + ModuleRandom::next() % span));
    }
}

void OrlenFilterModule::switchOffInking() {
    checkInitialized();
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    if (!m) {
        LUMO_FAIL("model");
        return;
    }
    const lumo::filtering::SharedFilter keep = m->getFilter();
    for (int i = 0; i < m->numControlPoints(); ++i) {
        // The value is written to each point without testing which one inks, so the caller need
        // not know.
        m->controlPoint(i)->setParameterValue(text("inking"), 0.0f);
    }
}

namespace {

// A frame that takes the widget ids registered inside it out of the registry when it goes.
class FrameLayoutWithWidgetIds : public gui::FrameLayout {
public:
    FrameLayoutWithWidgetIds(bool focusOnClick, bool acceptsClicks)
        : gui::FrameLayout(focusOnClick, acceptsClicks) {}
    // This body runs before the FrameLayout destructor, so the ids leave the registry before the
    // base frame is torn down.
    ~FrameLayoutWithWidgetIds() override { _ids.unregisterAll(); }

    void registerWidget(gui::Widget* widget, const String& id) { _ids.registerWidget(widget, id); }

private:
    plugin_common::WidgetIdContainer _ids;
};

}  // namespace

void OrlenFilterModule::addControlPointSection(gui::FrameLayout* panel) {
    checkInitialized();
    const util::SharedPtr<filtermodule::FilterModel> m = model();
    if (!panel || !m) {
        LUMO_FAIL("panel && model");
        return;
    }
    auto* snap = new gui::SnapPanel(2, text("BrSidePanelBG"), text("EditSnapPanelHeader"),
                                    text("SnapPanelWithoutButton"));
    // The list receives a weak pointer, so an open panel does not keep the model alive.
    auto* list = new plugin_common::ControlPointListWidget(
        util::WeakSharedPtr<guiext::ControlPointSet>(util::SharedPtr<guiext::ControlPointSet>(m)));
    list->setUndoDescriptionPrefix(name().displayName);

    auto* twirler = new ConnectionHoldingToggleButton;
    twirler->setAutoResize(true);
    // Unchecked here matches the collapsed snap panel below. The twirler is the one switch for the
    // section: the module's signal and a click on the caption both act on it, and its
    // OnCheckedChanged handler moves the panel.
    twirler->setChecked(false);
    twirler->followCheckedSignal(_showControlPointSectionSignal);

    auto* header = new plugin_common::CenteredDoubleLinedFrameLayout(
        gui::CanvasColor(0.92f, 0.92f, 0.92f, 1.0f), gui::CanvasColor(0.82f, 0.82f, 0.82f, 1.0f),
        false, true);
    auto* caption =
        new gui::Button(i18n::translate(text("Control Points")), text("TwirlerLabel"), false);
    auto* content = new FrameLayoutWithWidgetIds(false, true);
    content->setAutoResize(true);
    caption->setAutoResize(true);
    caption->setStyleName(text("TwirlerLabelButton"));
    header->setAutoResize(true);
    header->setStylePart(text("TwirlerButtonSeparator"));

    auto* add = new plugin_common::DeactivateOnNextClickToggleButton(String(), text("ToggleButton"),
                                                                     text("Button"), true);
    add->setMinimumSize(gui::Widget::Vec(32, 27));
    add->setAutoResize(false);
    add->setStylePart(text("AddControlPointBtnBG"));
    add->setIcon(text("CP-AddCPSmall"), gui::Pusher::IconLeft, 0);
    add->setToolTip(i18n::translate(text("Add a Control Point")));
    // The handlers capture the address of this module member, so the module has to outlive their
    // connections. The overlay listens to the same value, which is how pressing the button
    // activates it.
    util::Value<bool>* adding = &_addingControlPoint;
    add->OnCheckedChanged.connect([adding](const bool& on) { adding->set(on); });

    auto* label = new gui::Label;
    label->setFontName(text("BrSliderLabelFont"));
    label->setStylePart(text("BrSliderLabel"));
    label->setCaption(i18n::translate(text("Add Control Point")));

    auto* addRow = new gui::FrameLayout(false, false);
    addRow->setAutoResize(true);
    addRow->addOwnedWidget(add, gui::FrameLayout::Left, 0, 0, 0, 0, 0);
    addRow->addOwnedWidget(label, gui::FrameLayout::Left, 6, 0, 0, 0, 0);
    content->addOwnedWidget(addRow, gui::FrameLayout::Top, 15, 15, 20, 20, 3);
    // The module's identifier is part of the id, so sections of modules with different identifiers
    // do not share one.
    content->registerWidget(addRow, text("SorrelControlPointButton") + name().identifier);

    header->addOwnedWidget(twirler, gui::FrameLayout::Left, 10, 0, 2, 2, 0);
    header->addOwnedWidget(caption, gui::FrameLayout::Left, 0, 0, 2, 2, 12);
    // Collapsed before the handler below is connected, so the first state is set directly and
    // later ones come from the twirler: checked means not collapsed.
    snap->collapse();
    caption->OnClick.connect([twirler](const int&) { twirler->toggle(); });
    twirler->OnCheckedChanged.connect(
        [snap](const bool& checked) { snap->setCollapsed(!checked, true); });

    // The controller is not owned by the module and may emit after the module is gone, so this
    // connection is kept in _connections. With no controller the step is left out, and the button
    // still drives the value.
    if (const auto controller = plugin_common::ApplicationController::getInstance()) {
        _connections.push_back(
            plugin_common::scoped(controller->addControlPointActive.valueChanged().connect(
                [adding](const bool& on) { adding->set(on); })));
    }
    content->setOwnedClientWidget(list, 0, 0, 0, 0, 0);
    content->registerWidget(list, text("SorrelControlPointList") + name().identifier);
    snap->setOwnedClient(content);

    // The list emits into the module's signals instead of calling an overlay, so the section can
    // be built before the overlay or without one. A request made while no overlay is connected has
    // no effect.
    ControlPointCommandSignals* commands = _controlPointCommands.get();
    list->deleteRequested.connect([commands] { commands->deleteRequested.emit(); });
    list->duplicateRequested.connect([commands] { commands->duplicateRequested.emit(); });
    list->groupRequested.connect([commands] { commands->groupRequested.emit(); });
    list->ungroupRequested.connect([commands] { commands->ungroupRequested.emit(); });

    panel->addOwnedWidget(header, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    panel->addOwnedWidget(snap, gui::FrameLayout::Top, 0, 0, 0, 5, 0);
}

// The model has to be set by now, because the overlay is built on the set that model() returns at
// this moment. A second call would connect a second overlay to the same signals, and one request
// would then reach both.
plugin_common::OICInterface* OrlenFilterModule::createControlPointOverlay(
    const String& displayName) {
    auto* overlay = plugin_common::UndoControlPointOverlay::forModule(
        util::SharedPtr<guiext::ControlPointSet>(model()), text::upcase(displayName));
    ControlPointCommandSignals* commands = _controlPointCommands.get();
    // The overlay goes with the module's base, after these signals: the handles need no
    // keeping, and no signal is left to reach the overlay once it is gone.
    commands->deleteRequested.connect([overlay] { overlay->deleteSelection(); });
    commands->duplicateRequested.connect([overlay] { overlay->duplicateSelection(); });
    commands->groupRequested.connect([overlay] { overlay->groupSelection(); });
    commands->ungroupRequested.connect([overlay] { overlay->ungroupSelection(); });
    _addingControlPoint.valueChanged().connect(
        [overlay](const bool& on) { overlay->setActive(on); });
    auto* wrapper = new plugin_common::ControlPointOverlayWrapper(overlay);
    return wrapper;
}

void OrlenFilterModule::addTextureFileButton(gui::FrameLayout* panel, OrlenFilterModule* module,
                                             const String& parameterName) {
    if (!panel || !module) {
        LUMO_FAIL("panel && module");
        return;
    }
    auto* frame = new gui::FrameLayout(false, true);
    frame->setAutoResize(true);
    auto* button =
        new gui::Button(i18n::translate(text("Open texture")), text("IconicButton"), true);
    button->setToolTip(i18n::translate(text("Click to choose file for texture")));
    // this runs the picker and module receives the result, and the two may be different modules.
    // The handler holds both as plain pointers, so both have to outlive the button; parameterName
    // is captured by copy.
    button->OnClick.connect(
        [this, module, parameterName](const int&) { openTextureFile(module, parameterName); });
    frame->addOwnedWidget(button, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    panel->addOwnedWidget(frame, gui::FrameLayout::Top, 0, 0, 0, 5, 0);
}

String OrlenFilterModule::pickTextureFile() {
    const util::SharedPtr<plugin_common::ApplicationController> controller =
        plugin_common::ApplicationController::getInstance();
    plugin_common::BaseFactory* factory = controller ? controller->factory() : nullptr;
    // A factory can only come from an existing controller, so past this check controller is known
    // to be non-null and is used below without another test.
    if (!factory) {
        LUMO_FAIL("factory");
        return String();
    }
    std::unique_ptr<gui::FileDialog> dialog(
        factory->createFileOpenDialog(controller->mainWindow()));
    if (!dialog) {
        LUMO_FAIL("dialog");
        return String();
    }
    dialog->mode = 1;
    dialog->filters = {{text("Image Files"), text("JPG;JPEG;TIFF;TIF;tif;tiff;jpeg;jpg;")}};
    dialog->multipleSelection = false;
    // Cancelling returns empty with no message. A single file can be chosen, so front() below is
    // the whole selection.
    if (dialog->runOpenModal() != 1 || dialog->paths.empty()) {
        return String();
    }
    // Only a copy in the user's texture folder is a name the texture map resolves next time.
    plugin_common::TextureMapHolder* holder = plugin_common::TextureMapHolder::installed();
    const util::SharedPtr<filtermodule::DynamicTextureMap> map =
        holder ? holder->textureMap() : util::SharedPtr<filtermodule::DynamicTextureMap>();
    // The map supplies the target folder, so nothing can be imported without it. This case is
    // logged but not shown to the user.
    if (!map) {
        LUMO_LOGF(ERROR, "No texture map to take the texture '%*'") % dialog->paths.front();
        return String();
    }
    const String stored = TextureImport::import(dialog->paths.front(), map->userTextureFolder());
    if (stored.empty()) {
        controller->showError(i18n::translate(text("The file cannot be used as a texture.")));
    }
    return stored;
}

// module must not be null; openTextureFile checks that beforehand. Without a model the group is
// still closed, so begin and end stay paired.
void OrlenFilterModule::setTextWithUndo(OrlenFilterModule* module, const String& parameterName,
                                        const String& value, const String& action) {
    const util::SharedPtr<util::CommandManager> history = commandManager();
    if (history) {
        history->beginCommandGroup();
    }
    if (const util::SharedPtr<filtermodule::FilterModel> m = module->model()) {
        m->setValue<String>(parameterName, value);
    }
    if (history) {
        history->endCommandGroup(module->commandName(action), false);
    }
}

void OrlenFilterModule::openTextureFile(OrlenFilterModule* module, const String& parameterName) {
    if (!module) {
        LUMO_FAIL("module");
        return;
    }
    // The dialog finishes before setTextWithUndo opens its group, so a cancelled or refused choice
    // leaves the parameter alone and adds no undo step.
    const String stored = pickTextureFile();
    if (!stored.empty()) {
        setTextWithUndo(module, parameterName, stored, text("Open texture"));
    }
}

}  // namespace lumo::sorrel
