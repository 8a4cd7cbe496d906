#pragma once

#include <boost/shared_ptr.hpp>

class wxString;

// What a control shows of the parameter store. The store keeps, per parameter,
// a pointer to a bound control and pushes the value into it whenever the value
// changes from outside the control; the control reports user changes to its
// owner as wxWidgets command events, never through this interface.
//
// `type` is a ParamType code (ParamType.h) telling what `value` points to; the
// value is valid only during the call. A control ignores codes it does not serve.
//
// A store may also hold a control through its handle: a shared heap cell that
// holds the control's address. Every parameter bound to the control shares the
// one cell, and a control made again later (a restored control point) adopts
// the old cell, so those parameters reach the new control without being bound
// again. The cell is the only thing the handle owns, never the control.
class DynamicControlInterface {
public:
    using Handle = boost::shared_ptr<DynamicControlInterface*>;

    DynamicControlInterface() = default;
    // A copy is a control of its own: it starts unbound.
    DynamicControlInterface(const DynamicControlInterface&) {}
    DynamicControlInterface& operator=(const DynamicControlInterface&) { return *this; }

    // A cell that outlives its control holds null until another control adopts
    // it; readers of a cell treat null as "no control".
    virtual ~DynamicControlInterface() {
        if (controlHandle) {
            *controlHandle = nullptr;
        }
    }

    // Takes and shows the value. `name` is the parameter's full name; a control
    // bound to a group name also receives the values of the names below it.
    virtual void SetDynamicValue(const wxString& name, int type, const void* value) = 0;
    // Writes the control's current value of the code and answers true; false,
    // writing nothing, for a code or feature the control does not have.
    virtual bool GetDynamicValue(const wxString& name, int type, void* value) = 0;
    // Enables or disables the control window through its virtual Enable.
    virtual void DynamicControlEnable(bool enable) = 0;

    // The control's handle, made on the first call; the same cell every time.
    Handle GetSharedPtr() {
        if (!controlHandle) {
            controlHandle.reset(new DynamicControlInterface*(this));
        }
        return controlHandle;
    }
    // Adopts `handle` and points its cell at this control. An empty handle
    // changes nothing; a control holds one handle in its life, so a second
    // one throws the int 1 and the first is kept.
    void SetSharedPtr(Handle handle) {
        if (!handle) {
            return;
        }
        if (controlHandle) {
            throw 1;
        }
        controlHandle = std::move(handle);
        *controlHandle = this;
    }

protected:
    Handle controlHandle;
};
