/*
 * Connects filter parameters with the widgets and on-image controls that show and change them. For
 * a notification the parameters are looked up by name and a slot is put on the control's start
 * action; each start opens a notification that rewrites its text on every value change and ends
 * with the finish action or with the signal that carries it. The filter parameter functions create
 * parameters whose changes are written into the model's current filter. They keep plain pointers
 * to the model, which therefore has to outlive the changes of those parameters. The rest puts
 * sliders and combo boxes into a layout and shows an on-image control while its slider is in use.
 */
#include "plugin/common/gui/filter_ui_util.h"

#include <memory>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/UniCase.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/IFilterModule.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filtermodule/ParameterModel.h"
#include "filtermodule/gui/LabeledSlider.h"
#include "filtermodule/gui/ParameterSlider.h"
#include "gui/widgets/FrameLayout.h"
#include "guiext/velm/IOnImageControl.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/NotificationWidget.h"
#include "plugin/common/io/GlobalConfiguration.h"

namespace lumo::plugin_common {

namespace {

using Parameters = std::vector<filtermodule::ParameterBase*>;
using Connector = OnImageParameterConnectors::Connector;

// Lives in the slot that the on-image parameter's change-finished signal holds for one drag.
// When the parameter goes in the middle of the drag the slot goes with it: the guard first
// marks the connections to the parameter as dead, then finishes the notification, which would
// otherwise stay up and hold back every later one.
class SourceGuard {
public:
    // Weak, because the guard sits in a slot of the parameter's signal: a strong pointer would
    // keep the notification alive for as long as that slot exists.
    explicit SourceGuard(const util::WeakSharedPtr<NotificationWidget>& notification)
        : _notification(notification) {}
    // Also runs when the slot is dropped after an ordinary end of the drag. isTracking() then
    // keeps the notification from being finished a second time, and a notification that is already
    // gone gives a null pointer that the cast passes on.
    ~SourceGuard() {
        _sourceAlive = util::SharedPtr<int>();
        const util::SharedPtr<NotificationWidget> n = _notification.lock();
        auto* p = dynamic_cast<ParameterChangeNotification*>(n.get());
        if (p && p->isTracking()) {
            p->finish();
        }
    }
    // Expires with the guard, and so tells a connection whether the signal's slot still exists.
    util::WeakSharedPtr<int> sourceAlive() const { return _sourceAlive; }
    void finish() const {
        const util::SharedPtr<NotificationWidget> n = _notification.lock();
        if (n) {
            n->finish();
        }
    }

private:
    util::WeakSharedPtr<NotificationWidget> _notification;
    // The number is not read; the object exists for its lifetime alone.
    util::SharedPtr<int> _sourceAlive{new int(1)};
};

// Runs once per drag. The notification owns its connections, and the slots use it through a plain
// pointer, so none of them may outlive it.
void openParameterChangeNotification(const String& title, const Parameters& parameters,
                                     const Connector& finishedConnector) {
    auto* raw = new ParameterChangeNotification(String("ParameterChangeNotification"));
    // Until the controller passes it on, this is the one strong reference: without a controller
    // the notification is deleted at the end of the function.
    const util::SharedPtr<NotificationWidget> notification(raw);
    for (filtermodule::ParameterBase* param : parameters) {
        if (!param) {
            LUMO_FAIL("param");
            continue;
        }
        // A change of one parameter rewrites the whole text, so a notification for two always
        // shows both values.
        const util::Connection c = param->valueChanged.connect(
            [raw, parameters] { updateParameterChangeNotification(raw, parameters); });
        // The parameter's lifetime goes along so that a notification outliving the parameter does
        // not disconnect from a signal that no longer exists.
        raw->addConnection(util::makeSharedConnection(c, param->lifetime()));
    }
    // The connector may be empty; then nothing set up here ends the notification.
    if (finishedConnector) {
        const util::SharedPtr<SourceGuard> guard(
            new SourceGuard(util::WeakSharedPtr<NotificationWidget>(notification)));
        const util::WeakSharedPtr<int> alive = guard->sourceAlive();
        // The slot's copy of the guard is the one left once this function returns. Dropping the
        // slot therefore destroys the guard, which ends the notification.
        const util::Connection c = finishedConnector([guard] { guard->finish(); });
        raw->addConnection(util::makeSharedConnection(c, alive));
    }
    raw->setTitle(title);
    // Fills in the current values, so the text is there before the first change.
    updateParameterChangeNotification(raw, parameters);
    if (const auto controller = ApplicationController::getInstance()) {
        controller->notificationPosted.emit(notification);
    }
}

// Connects the start action through the change-started connector, the second to last of
// either form; every start opens a new notification that ends through the last one.
void connectStartAction(const String& title, const Parameters& parameters,
                        const OnImageParameterConnectors& connectors) {
    // Counted from the end, so a longer form works too: of three connectors, index 1 starts and 2
    // finishes, of four, 2 and 3. The index may be used only after the size check, as the
    // subtraction wraps round below two.
    const size_t started = connectors.connectors.size() - 2;
    if (connectors.connectors.size() < 3) {
        LUMO_FAIL("connectors.size() >= 3");
        return;
    }
    const Connector finished = connectors.connectors[started + 1];
    // The slot runs long after this call, so it holds copies of the title, the parameter list and
    // the finish connector.
    connectors.connectors[started]([title, parameters, finished] {
        openParameterChangeNotification(title, parameters, finished);
    });
}

// A null model gives null just as an unknown name does; callers that want to report the two apart
// test the model first.
filtermodule::ParameterBase* find(filtermodule::ParameterModel* model, const String& name) {
    return model ? model->findParameter(name) : nullptr;
}

}  // namespace

// Uses the parameter's label as title. It is read once, here, so a label changed later does not
// reach the notifications.
void showParameterChangeNotification(const String& parameterName,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors) {
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* param = find(model, parameterName);
    if (!param) {
        LUMO_FAIL_MSG("param", "No parameter with the given name exists.");
        return;
    }
    connectStartAction(param->label(), Parameters{param}, connectors);
}

// For a title that differs from the parameter's label; otherwise as above.
void showParameterChangeNotification(const String& title, const String& parameterName,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors) {
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* param = find(model, parameterName);
    if (!param) {
        LUMO_FAIL_MSG("param", "No parameter with the given name exists.");
        return;
    }
    connectStartAction(title, Parameters{param}, connectors);
}

// One notification for two parameters that the same drag changes, their values side by side in the
// order given.
void showParameterChangeNotification(const String& title, const String& parameterName1,
                                     const String& parameterName2,
                                     filtermodule::ParameterModel* model,
                                     const OnImageParameterConnectors& connectors) {
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* first = find(model, parameterName1);
    filtermodule::ParameterBase* second = find(model, parameterName2);
    // A missing one would be connected to as null: connect nothing instead.
    if (!first || !second) {
        LUMO_FAIL_MSG("param", "No parameter with the given name exists.");
        return;
    }
    connectStartAction(title, Parameters{first, second}, connectors);
}

// Off unless the configuration turns it on, and off as well when there is no configuration.
bool isOnImageControlDebuggingEnabled() {
    const auto configuration = GlobalConfiguration::Instance().lock();
    return configuration && configuration->getPropertyAsBool(
                                String("INTERN"), String("OnImageControlDebugging"), false);
}

// A parameter named "radius" with the label "Size" gives "debug: radius(Size) ". Each entry ends
// in a space, which separates it from the next.
String debugNotificationTitle(const Parameters& parameters) {
    std::string title = "debug: ";
    for (filtermodule::ParameterBase* param : parameters) {
        if (!param) {
            LUMO_FAIL("param");
            continue;
        }
        title += std::string(param->name().c_str()) + "(" + param->label().c_str() + ") ";
    }
    return String(title.c_str());
}

// The setting is tested when the control is connected, not when a drag starts: switching it on
// later does not affect controls that are already connected. With it off the function returns
// before any check, so a wrong name is not reported either.
void showDebugParameterNotification(const String& parameterName,
                                    filtermodule::ParameterModel* model,
                                    const OnImageParameterConnectors& connectors) {
    if (!isOnImageControlDebuggingEnabled()) {
        return;
    }
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* param = find(model, parameterName);
    if (!param) {
        LUMO_FAIL("param");
        return;
    }
    const Parameters parameters{param};
    connectStartAction(debugNotificationTitle(parameters), parameters, connectors);
}

// Needs both parameters, like the titled form for two: with one missing nothing is connected.
void showDebugParameterNotification(const String& parameterName1, const String& parameterName2,
                                    filtermodule::ParameterModel* model,
                                    const OnImageParameterConnectors& connectors) {
    if (!isOnImageControlDebuggingEnabled()) {
        return;
    }
    if (!model) {
        LUMO_FAIL("model");
        return;
    }
    filtermodule::ParameterBase* first = find(model, parameterName1);
    filtermodule::ParameterBase* second = find(model, parameterName2);
    if (!first || !second) {
        LUMO_FAIL("param");
        return;
    }
    const Parameters parameters{first, second};
    connectStartAction(debugNotificationTitle(parameters), parameters, connectors);
}

// Joins the parameters' own value texts with commas, so the values "0.5" and "12" show as "0.5,
// 12". Called once when the notification opens and again on every change.
void updateParameterChangeNotification(ParameterChangeNotification* notification,
                                       const Parameters& parameters) {
    std::string text;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (!parameters[i]) {
            LUMO_FAIL("param");
            continue;
        }
        if (i) {
            text += ", ";
        }
        text += parameters[i]->valueText().c_str();
    }
    if (!notification) {
        LUMO_FAIL("notification");
        return;
    }
    notification->setValueText(String(text.c_str()));
}

namespace {

// The filter's index of `name`; -1 (reported by the lookup) when it has none.
int32_t filterParameterIndex(const filtering::SharedFilter& filter, const String& name) {
    // A null filter is not reported here; the caller sees -1, the same as for an unknown name.
    if (filter.isNull()) {
        return -1;
    }
    return filter->readLock()->parameterIndex(name);
}

// Gives a copy, or a default-built record when the filter has none for the index. The filter must
// not be null: both callers have an index of 0 or more by then, which a null filter cannot give.
filtering::FilterData::ParameterInfo filterParameterInfo(const filtering::SharedFilter& filter,
                                                         int32_t index) {
    const filtering::FilterData::ParameterInfo* info = filter->readLock()->parameterInfo(index);
    return info ? *info : filtering::FilterData::ParameterInfo();
}

// Asks the model for its filter on each write instead of keeping one, so the value goes to the
// filter in use at that moment. The index was looked up earlier and has to mean the same parameter
// there. Without a filter the value is dropped.
void writeFilterParameter(filtermodule::FilterModel* model, int32_t index, float value) {
    const filtering::SharedFilter filter = model->getFilter();
    if (!filter.isNull()) {
        filter->writeLock()->setParameter(index, 1, &value);
    }
}

filtermodule::ParameterBase* mirroredFloatParameter(filtermodule::FilterModel* model,
                                                    const String& name,
                                                    filtermodule::SliderControlInfo* info,
                                                    int32_t index) {
    // Starts at the control's default. The slot is connected afterwards, so creating the parameter
    // writes nothing to the filter; the first later change does.
    auto* p = new filtermodule::FloatParameter(name, info, info->defaultValue().first);
    p->value()->valueChanged().connect(
        [model, index](const float& v) { writeFilterParameter(model, index, v); });
    return p;
}

}  // namespace

// Creates a parameter under the filter's own name for it and returns it; putting it into the model
// is left to the caller. Takes over the control info even when it fails.
filtermodule::ParameterBase* addFilterFloatParameter(filtermodule::FilterModel* model,
                                                     const filtering::SharedFilter& filter,
                                                     const String& name,
                                                     filtermodule::SliderControlInfo* info,
                                                     bool takeRangeFromFilter) {
    // Owned from the start, so the early return below frees it.
    std::unique_ptr<filtermodule::SliderControlInfo> owned(info);
    const int32_t index = filterParameterIndex(filter, name);
    if (index < 0) {
        LUMO_FAIL_MSG("index >= 0", "Invalid parameter name given.");
        return nullptr;
    }
    // Replaces the limits of the value alone. The slider's own limits and default stay as the
    // caller set them, and so the two ranges may differ.
    if (takeRangeFromFilter) {
        const filtering::FilterData::ParameterInfo range = filterParameterInfo(filter, index);
        owned->valueMinimum = range.minValue[0];
        owned->valueMaximum = range.maxValue[0];
    }
    return mirroredFloatParameter(model, name, owned.release(), index);
}

// Builds the whole control info from the filter: slider and value share one range, and the caption
// is the parameter's name. An unknown name returns null without a further report from here.
filtermodule::ParameterBase* addFilterFloatParameter(filtermodule::FilterModel* model,
                                                     const filtering::SharedFilter& filter,
                                                     const String& name) {
    const int32_t index = filterParameterIndex(filter, name);
    if (index < 0) {
        return nullptr;
    }
    const filtering::FilterData::ParameterInfo range = filterParameterInfo(filter, index);
    auto* info = new filtermodule::SliderControlInfo;
    info->sliderMinimum = range.minValue[0];
    info->sliderMaximum = range.maxValue[0];
    info->sliderDefault = range.defaultValue[0];
    info->valueMinimum = range.minValue[0];
    info->valueMaximum = range.maxValue[0];
    info->unit = String();
    info->caption = name;
    info->decimals = 3;
    return mirroredFloatParameter(model, name, info, index);
}

// The integer counterpart for a combo box: the chosen value is written to the filter as a float.
// It also takes over the info in every case.
filtermodule::ParameterBase* addFilterIntParameter(filtermodule::FilterModel* model,
                                                   const filtering::SharedFilter& filter,
                                                   const String& name,
                                                   filtermodule::ComboBoxControlInfo* info) {
    std::unique_ptr<filtermodule::ComboBoxControlInfo> owned(info);
    const int32_t index = filterParameterIndex(filter, name);
    if (index < 0) {
        LUMO_FAIL_MSG("index >= 0", "Invalid parameter name given.");
        return nullptr;
    }
    return createIntParameter(name, owned.release(), [model, index](const int& v) {
        setFilterIntParameter(model, index, v);
    });
}

// Starts at the info's default index. The handler is connected after that, so it is not called for
// the initial value, just for changes.
filtermodule::ParameterBase* createIntParameter(const String& name,
                                                filtermodule::ComboBoxControlInfo* info,
                                                const util::Function1<void, int>& onChange) {
    auto* p = new filtermodule::IntParameter(name, info, info->defaultIndex);
    p->value()->valueChanged().connect(onChange);
    return p;
}

// Filter parameters are floats, which hold whole numbers exactly up to 16777216; larger ones may
// be rounded.
void setFilterIntParameter(filtermodule::FilterModel* model, int32_t index, int value) {
    writeFilterParameter(model, index, static_cast<float>(value));
}

// Only the module's name is put in capitals: "Blur" and "Radius" give "BLUR", a tab and "Radius".
// Whoever looks the command up has to build the name the same way.
String onImageControlCommandName(const filtermodule::ModuleName& name, const String& controlName) {
    return text::upcase(name.displayName) + String("\t") + controlName;
}

namespace {

// The common part of the slider and combo box functions, which differ in the creating function
// passed in. Missing arguments and unknown names are reported here; a creator that returns null is
// left to the caller, who knows what kind of widget failed.
gui::Widget* addParameterWidget(const String& name, filtermodule::ParameterModel* model,
                                gui::FrameLayout* layout, const Margins& margins,
                                gui::Widget* (*create)(filtermodule::ParameterBase*)) {
    if (!model) {
        LUMO_FAIL("filter_model");
        return nullptr;
    }
    if (!layout) {
        LUMO_FAIL("layout");
        return nullptr;
    }
    filtermodule::ParameterBase* param = model->findParameter(name);
    if (!param) {
        LUMO_FAIL("param");
        return nullptr;
    }
    gui::Widget* widget = create(param);
    if (!widget) {
        return nullptr;
    }
    // The layout becomes the owner, so the returned pointer is for use and not for deleting.
    // Margins lose their fraction: 7.9 becomes 7.
    layout->addOwnedWidget(widget, gui::FrameLayout::Top, int(margins.left), int(margins.right),
                           int(margins.top), int(margins.bottom), 0);
    return widget;
}

}  // namespace

gui::Widget* addParameterSlider(const String& name, filtermodule::ParameterModel* model,
                                gui::FrameLayout* layout, const Margins& margins) {
    gui::Widget* slider =
        addParameterWidget(name, model, layout, margins, &filtermodule::createSlider);
    // Null has several causes, and the helper has already reported a missing model, layout or
    // parameter. Ruling these out again leaves the creator's failure, so each failure is reported
    // once.
    if (!slider && model && layout && model->findParameter(name)) {
        LUMO_FAIL("slider");
    }
    return slider;
}

gui::Widget* addParameterComboBox(const String& name, filtermodule::ParameterModel* model,
                                  gui::FrameLayout* layout, const Margins& margins) {
    gui::Widget* combo =
        addParameterWidget(name, model, layout, margins, &filtermodule::createComboBox);
    // As for the slider: just a combo box that could not be created is reported here.
    if (!combo && model && layout && model->findParameter(name)) {
        LUMO_FAIL("combo_box");
    }
    return combo;
}

// Ties the control's visibility to the slider's thumb. The slots hold the control as a plain
// pointer, so it has to exist for as long as the slider can send these signals.
void linkSliderToOnImageControl(guiext::IOnImageControl* control, gui::Widget* slider) {
    LUMO_ASSERT(control);
    auto* labeled = dynamic_cast<filtermodule::LabeledSlider*>(slider);
    if (!labeled) {
        LUMO_FAIL("slider");
    }
    // Tested after both reports, so a call with two wrong arguments names both.
    if (!control || !labeled) {
        return;
    }
    // Dragging and hovering each show and hide the control. No count is kept: the latest of the
    // four signals decides.
    labeled->dragStarted.connect([control] { control->setVisible(true); });
    labeled->dragEnded.connect([control] { control->setVisible(false); });
    labeled->thumbEntered.connect([control] { control->setVisible(true); });
    labeled->thumbLeft.connect([control] { control->setVisible(false); });
}

}  // namespace lumo::plugin_common
