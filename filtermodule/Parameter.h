/*
 * Couples a typed value with its name, its user interface data and a set of signals. Code that
 * does not know the value type works through the base class and the text forms of the value, while
 * the template below holds the value itself. A change of the value travels from the value's own
 * signals through the parameter's aboutToChange and valueChanged, to which a model can connect.
 * The gesture signals are not raised by the value; whoever edits the parameter emits them.
 */
#pragma once

#include <memory>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/Value.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "filtermodule/ParameterControlInfo.h"
#include "filtermodule/ParameterDescription.h"
#include "filtermodule/ParameterTraits.h"

namespace lumo::filtermodule {

// One named, observable value of a model, described to the user interface either by an owned
// control info or by a description (chosen at construction). Not copyable: `clone` duplicates
// it without its connections.
class ParameterBase {
public:
    // Takes ownership of the control info. A null one leaves the parameter described by its
    // default-built description.
    ParameterBase(const String& name, ParameterControlInfo* controlInfo);
    ParameterBase(const String& name, const ParameterDescription& description);
    virtual ~ParameterBase() = default;
    ParameterBase(const ParameterBase&) = delete;
    ParameterBase& operator=(const ParameterBase&) = delete;

    virtual ParameterBase* clone() const = 0;
    // Sets the value from the default's text.
    virtual void resetToDefault();
    virtual String caption() const { return label(); }

    String name() const { return _name; }
    void setName(const String& name) { _name = name; }
    String label() const;
    String tooltip() const;
    String leftLabel() const;
    String rightLabel() const;
    String valueText() const;
    void setValueText(const String& text);

    virtual const lumo::util::ValueBase* value() const = 0;
    virtual lumo::util::ValueBase* value() = 0;

    // Present in both kinds of parameter, but label, valueText and the other text getters do not
    // read it while a control info is set.
    ParameterDescription& uiinfo() { return _description; }
    const ParameterDescription& uiinfo() const { return _description; }
    const ParameterControlInfo* controlInfo() const { return _controlInfo.get(); }
    // Expires with the parameter: widgets that may outlive it check it before touching it.
    lumo::util::WeakSharedPtr<int> lifetime() const { return _lifetime; }

    // Widgets bracket one gesture with changeStarted and changeCommitted or changeCancelled.
    lumo::util::Signal0 changeStarted;
    lumo::util::Signal1<ParameterBase*> changeCommitted;
    lumo::util::Signal0 changeCancelled;
    lumo::util::Signal0 aboutToChange;
    lumo::util::Signal0 valueChanged;

protected:
    // The text that resetToDefault reads.
    String defaultText() const;

private:
    ParameterDescription _description;
    std::unique_ptr<ParameterControlInfo> _controlInfo;
    String _name;
    String _valueText;
    // The number has no meaning; only the ownership counts. The parameter holds the one strong
    // pointer and lifetime() hands out weak ones, so they expire when the parameter is destroyed.
    lumo::util::SharedPtr<int> _lifetime{new int(0)};
};

template <class T, class Traits = ParameterTraits<T>>
class Parameter : public ParameterBase {
public:
    typedef lumo::util::Value<T, Traits> ValueType;

    // The initial value is set before wire() connects anything, so building a parameter emits no
    // signal.
    Parameter(const String& name, const ParameterDescription& description, const T& initial)
        : ParameterBase(name, description), _value(initial) {
        wire();
    }
    Parameter(const String& name, ParameterControlInfo* controlInfo, const T& initial)
        : ParameterBase(name, controlInfo), _value(initial) {
        wire();
    }

    // Picks the constructor that matches how this parameter was built. The control info has to be
    // cloned, not passed on, because each parameter deletes its own.
    ParameterBase* clone() const override {
        if (const ParameterControlInfo* info = controlInfo()) {
            return new Parameter(name(), info->clone(), _value.get());
        }
        return new Parameter(name(), uiinfo(), _value.get());
    }

    // Goes through text, so the default must be written in the form that the value's fromString
    // reads, such as "true" for a check box.
    void resetToDefault() override { _value.fromString(defaultText()); }

    const ValueType* value() const override { return &_value; }
    ValueType* value() override { return &_value; }

private:
    // Passes the value's two signals on as the parameter's own. The lambdas keep a plain this
    // pointer, which holds because the value is a member of the parameter and parameters cannot be
    // copied.
    void wire() {
        _value.changed().connect(lumo::util::Function0<void>([this] { valueChanged.emit(); }));
        _value.beforeChange().connect(
            lumo::util::Function0<void>([this] { aboutToChange.emit(); }));
    }

    ValueType _value;
};

typedef Parameter<int> IntParameter;
typedef Parameter<bool> BoolParameter;
typedef Parameter<float> FloatParameter;
typedef Parameter<String> StringParameter;
typedef Parameter<lumo::math::GenVec<float, 2>> Vec2Parameter;
typedef Parameter<lumo::math::GenVec<float, 3>> Vec3Parameter;
typedef Parameter<lumo::math::GenVec<float, 4>> Vec4Parameter;

}  // namespace lumo::filtermodule
