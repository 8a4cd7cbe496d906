/*
 * Answers what the user interface asks about a parameter from one of two sources: the control info
 * if the parameter was built with one, otherwise its description. The choice is made again in each
 * getter by testing the control info pointer, and the value text is written to the same source it
 * is read from.
 */
#include "filtermodule/Parameter.h"

namespace lumo::filtermodule {

ParameterBase::ParameterBase(const String& name, ParameterControlInfo* controlInfo)
    : _controlInfo(controlInfo), _name(name) {}

ParameterBase::ParameterBase(const String& name, const ParameterDescription& description)
    : _description(description), _name(name) {}

// The base has no typed value to set, so it only reports; Parameter overrides it.
void ParameterBase::resetToDefault() {
    LUMO_FAIL("false");
}

String ParameterBase::label() const {
    return _controlInfo ? _controlInfo->label : _description.label;
}

// A parameter with a control info gives an empty tooltip here, even when that control info is a
// slider with a tooltip of its own.
String ParameterBase::tooltip() const {
    return _controlInfo ? String() : _description.tooltip;
}

String ParameterBase::leftLabel() const {
    return _controlInfo ? String() : _description.leftLabel;
}

String ParameterBase::rightLabel() const {
    return _controlInfo ? String() : _description.rightLabel;
}

String ParameterBase::valueText() const {
    return _controlInfo ? _valueText : _description.valueText;
}

void ParameterBase::setValueText(const String& text) {
    if (_controlInfo) {
        _valueText = text;
    } else {
        _description.valueText = text;
    }
}

String ParameterBase::defaultText() const {
    if (_controlInfo) {
        return _controlInfo->defaultValueAsString();
    }
    if (_description.defaultValueAsString.empty()) {
        LUMO_FAIL("!description.defaultValueAsString.empty()");
    }
    return _description.defaultValueAsString;
}

}  // namespace lumo::filtermodule
