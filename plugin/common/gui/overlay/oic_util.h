#pragma once

// How filter modules create their on-image controls and tie them to filter parameters. Values
// travel as percentages of the filter parameter's range, optionally mirrored about its upper
// end. A drag of a single value is announced to its parameter as a slider drag is; a drag of a
// pair or a list of parameters is one undo step with the caller's description. Bindings end
// with the control: it keeps the parameter-to-control connections, and the control-to-parameter
// side lives in the control's own signals. The filter model must outlive the control.

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Exception.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "filtermodule/FilterModel.h"
#include "filtermodule/Parameter.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/gui/overlay/FilterParameterConversion.h"
#include "plugin/common/gui/overlay/OICInterface.h"
#include "plugin/common/gui/overlay/OnImageControlFactory.h"
#include "plugin/common/gui/overlay/OverlayParameterSignals.h"

namespace lumo::plugin_common {

using OverlayString = text::FastString<char>;
using Percentage2 = math::GenVec<float, 2>;
using ValueSetter1 = util::Function1<void, float>;
using ValueSetter2 = util::Function1<void, Percentage2>;

// The application's on-image control factory, made for one request; null (reported) without a
// controller or a product factory.
std::unique_ptr<OnImageControlFactory> applicationControlFactory();
// The command manager of the application's controller, if any.
util::WeakSharedPtr<util::CommandManager> applicationCommandManager();

// A parameter of exactly the type Parameter<T>, or null.
template <class T>
filtermodule::Parameter<T>* findTypedParameter(filtermodule::FilterModel* model,
                                               const OverlayString& name) {
    filtermodule::ParameterBase* p = model ? model->findParameter(name) : nullptr;
    return p && typeid(*p) == typeid(filtermodule::Parameter<T>)
               ? static_cast<filtermodule::Parameter<T>*>(p)
               : nullptr;
}

inline filtermodule::FloatParameter* findFloatParameter(filtermodule::FilterModel* model,
                                                        const OverlayString& name) {
    return findTypedParameter<float>(model, name);
}

template <class T>
std::unique_ptr<T> createOnImageControl(const OverlayString& id) {
    std::unique_ptr<OnImageControl> control;
    if (std::unique_ptr<OnImageControlFactory> factory = applicationControlFactory()) {
        control = factory->createControl(id);
    }
    if (!dynamic_cast<T*>(control.get())) {
        LUMO_FAIL_MSG("concrete_control",
                      "Factory did not create the expected type of on-image control "
                      "for the given id.");
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(control.release()));
}

template <class T>
std::unique_ptr<T> createCombinedOnImageControl(const OverlayString& id) {
    std::unique_ptr<on_image_control::CombinedControl> control;
    if (std::unique_ptr<OnImageControlFactory> factory = applicationControlFactory()) {
        control = factory->createCombinedControl(id);
    }
    if (!dynamic_cast<T*>(control.get())) {
        LUMO_FAIL_MSG("concrete_control",
                      "Factory did not create the expected type of combined "
                      "on-image control for the given id.");
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(control.release()));
}

// The parameter's default: its own, or its slider's, combo box's or check box's. Other control
// information is reported and refused.
template <class T>
T defaultParameterValue(const filtermodule::Parameter<T>& p) {
    const filtermodule::ParameterControlInfo* info = p.controlInfo();
    if (!info) {
        typename filtermodule::Parameter<T>::ValueType value;
        value.fromString(p.uiinfo().defaultValueAsString);
        return value.get();
    }
    if (auto* slider = dynamic_cast<const filtermodule::SliderControlInfo*>(info)) {
        return T(slider->defaultValue().first);
    }
    if (auto* combo = dynamic_cast<const filtermodule::ComboBoxControlInfo*>(info)) {
        return T(combo->defaultIndex);
    }
    if (auto* box = dynamic_cast<const filtermodule::CheckboxControlInfo*>(info)) {
        return T(box->defaultValue ? 1 : 0);
    }
    LUMO_FAIL("false");
    throw Exception("Not implemented");
}

// A parameter value as the control shows it: mirrored about the upper end when inverted.
inline float percentageOf(const filtermodule::ParameterBase& p, float value, bool invert) {
    const std::pair<float, float> range = filterParameterRange(p);
    return absoluteToPercentage(invert ? range.second - value : value, range.first, range.second);
}

template <class T>
void setParameterFromControl(filtermodule::Parameter<T>* p, bool invert, float percentage) {
    if constexpr (std::is_same_v<T, int>) {
        setIntFilterParameterFromPercentage(p, invert, percentage);
    } else {
        setFilterParameterFromPercentage(p, invert, percentage);
    }
}

template <class T>
void connectOverlayToParameter(filtermodule::Parameter<T>* p, const OverlayParameterSignals<1>& s,
                               bool invert) {
    if (!p) {
        LUMO_FAIL("filter_param");
        return;
    }
    s.connectValueChanged([p, invert](float v) { setParameterFromControl(p, invert, v); });
    s.connectChangeStarted([p] { p->changeStarted.emit(); });
    s.connectChangeFinished([p] { p->changeCommitted.emit(p); });
}

// One command group per drag, named by `description`; a drag that changed nothing leaves none.
void connectUndoGroup(const ConnectBracket& started, const ConnectBracket& finished,
                      const util::WeakSharedPtr<util::CommandManager>& manager,
                      const OverlayString& description);

void connectOverlayToParameters(const std::vector<filtermodule::FloatParameter*>& parameters,
                                const OverlayParameterSignals<1>& s,
                                const util::WeakSharedPtr<util::CommandManager>& manager,
                                const OverlayString& description, bool invert);

void connectOverlayToParameterPair(filtermodule::FloatParameter* p1,
                                   filtermodule::FloatParameter* p2,
                                   const OverlayParameterSignals<2>& s,
                                   const util::WeakSharedPtr<util::CommandManager>& manager,
                                   const OverlayString& description, bool invert);

template <class T>
void pushParameterToOverlay(filtermodule::Parameter<T>* p, const ValueSetter1& setter,
                            bool invert) {
    setter(percentageOf(*p, float(p->value()->get()), invert));
}

template <class T>
ScopedConnection connectParameterToOverlay(filtermodule::Parameter<T>* p,
                                           const ValueSetter1& setter, bool invert) {
    return scoped(p->valueChanged.connect(
        [p, setter, invert] { pushParameterToOverlay(p, setter, invert); }));
}

void pushParameterPairToOverlay(filtermodule::FloatParameter* p1, filtermodule::FloatParameter* p2,
                                const ValueSetter2& setter, bool invert);
void pushDefaultPairToOverlay(filtermodule::FloatParameter* p1, filtermodule::FloatParameter* p2,
                              const ValueSetter2& defaultSetter, float default1, float default2,
                              bool invert);
std::pair<ScopedConnection, ScopedConnection> connectParameterPairToOverlay(
    filtermodule::FloatParameter* p1, filtermodule::FloatParameter* p2, const ValueSetter2& setter,
    bool invert);

// Whether a binding may go on: a null control binds nothing, a null model returns.
bool bindingTargetsPresent(OICInterface* control, filtermodule::FilterModel* model);

// Both ways: drags of the control set the parameter, changes of the parameter move the
// control, and the parameter's default is the control's reset value.
template <class T>
void bindParameterToOverlay(const OverlayString& name, OICInterface* control,
                            const ValueSetter1& setter, const ValueSetter1& defaultSetter,
                            const OverlayParameterSignals<1>& signals,
                            filtermodule::FilterModel* model, bool invert) {
    if (!bindingTargetsPresent(control, model)) {
        return;
    }
    filtermodule::Parameter<T>* p = findTypedParameter<T>(model, name);
    connectOverlayToParameter(p, signals, invert);
    if (!p) {
        return;
    }
    control->addConnection(connectParameterToOverlay(p, setter, invert));
    defaultSetter(percentageOf(*p, float(defaultParameterValue(*p)), invert));
    pushParameterToOverlay(p, setter, invert);
    refreshParameterValueText(p);
}

// One control value for all the named parameters: a drag sets them all in one undo step.
void bindParametersToOverlay(const std::vector<OverlayString>& names, OICInterface* control,
                             const ValueSetter1& setter, const ValueSetter1& defaultSetter,
                             const OverlayParameterSignals<1>& signals,
                             filtermodule::FilterModel* model, const OverlayString& description,
                             bool invert);

// One way: the control shows the parameter.
template <class T>
void followParameterWithOverlay(const OverlayString& name, OICInterface* control,
                                const ValueSetter1& setter, filtermodule::FilterModel* model,
                                bool invert) {
    if (!bindingTargetsPresent(control, model)) {
        return;
    }
    filtermodule::Parameter<T>* p = findTypedParameter<T>(model, name);
    if (!p) {
        LUMO_FAIL("filter_param");
        return;
    }
    control->addConnection(connectParameterToOverlay(p, setter, invert));
    pushParameterToOverlay(p, setter, invert);
    refreshParameterValueText(p);
}

// Component 0 to the first parameter, component 1 to the second; a drag is one undo step.
void bindParameterPairToOverlay(const OverlayString& name1, const OverlayString& name2,
                                OICInterface* control, const ValueSetter2& setter,
                                const ValueSetter2& defaultSetter,
                                const OverlayParameterSignals<2>& signals,
                                filtermodule::FilterModel* model, const OverlayString& description,
                                bool invert);

}  // namespace lumo::plugin_common
