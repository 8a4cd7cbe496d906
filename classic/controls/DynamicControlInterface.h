#pragma once

class wxString;

// What a control shows of the parameter store. The store keeps, per parameter,
// a pointer to a bound control and pushes the value into it whenever the value
// changes from outside the control; the control reports user changes to its
// owner as wxWidgets command events, never through this interface.
//
// `type` is a ParamType code (ParamType.h) telling what `value` points to; the
// value is valid only during the call. A control ignores codes it does not serve.
class DynamicControlInterface {
public:
    virtual ~DynamicControlInterface() = default;

    // Takes and shows the value. `name` is the parameter's full name; a control
    // bound to a group name also receives the values of the names below it.
    virtual void SetDynamicValue(const wxString& name, int type, const void* value) = 0;
    // Writes the control's current value of the code and answers true; false,
    // writing nothing, for a code or feature the control does not have.
    virtual bool GetDynamicValue(const wxString& name, int type, void* value) = 0;
    // Enables or disables the control window through its virtual Enable.
    virtual void DynamicControlEnable(bool enable) = 0;
};
