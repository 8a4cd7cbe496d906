#pragma once

#include <wx/string.h>

#include "classic/controls/DynamicControlInterface.h"
#include "classic/controls/ParamType.h"
#include "classic/params/ParamEntry.h"

class ParamWriter;
class wxConfigBase;

// A named value of the parameter store: its kind (a ParamType code), one value,
// at most one bound control, one backup, and four outside forms: the host
// parameter block entry, the scripting descriptor text, a text value and a
// preference entry. The store keeps the objects by name; they do not know it.
class ParamObject {
public:
    virtual ~ParamObject() = default;

    virtual int GetType() const = 0;
    // Bytes of the object's entry in the host parameter block.
    virtual long GetParamEntrySpace(const wxString& name) const = 0;
    // Writes the entry; -50 when `entry` is null.
    virtual int WriteParamEntry(_ParamEntry* entry, const wxString& name) const = 0;
    // Writes the scripting text; 0, or -50 for a name or text too long.
    virtual int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const = 0;
    // Takes the active flag and the value from an entry; -1, changing nothing,
    // when the entry is too short for the kind's value.
    virtual int SetValue(const _ParamEntry* entry) = 0;
    // Parses the text form; with `update`, an active bound object shows the new
    // value. -1, changing nothing, when the text does not parse.
    virtual int SetValue(const wxString& text, bool update) = 0;
    // Pushes the current value to the control (nothing when it is null).
    virtual void UpdateControl(const wxString& name, DynamicControlInterface* control) const = 0;
    virtual void BackupVal() = 0;
    // Returns to the backup when there is one, which is then gone.
    virtual void RestoreVal() = 0;
    // The same kind and value, inactive and unbound; the caller owns it.
    virtual ParamObject* Copy() const = 0;
    virtual bool Equals(const ParamObject* other) const = 0;
    virtual void WriteToConfig(wxConfigBase* config, const wxString& key) const = 0;
    virtual void ReadFromConfig(wxConfigBase* config, const wxString& key) {}

    // Binds a control (null too): the object becomes active and takes a backup.
    void SetControl(DynamicControlInterface* control, bool temporary);
    // Binds through a control's handle: the object reaches whatever control
    // the handle's cell holds, and keeps the cell alive.
    void SetControl(const DynamicControlInterface::Handle& handle, bool temporary);
    // Releases the control; with `restore` the backup returns; a temporary
    // binding also ends the active state.
    void ResetControl(bool restore);

    DynamicControlInterface* GetControl() const { return _handle ? *_handle : _control; }
    const DynamicControlInterface::Handle& GetControlHandle() const { return _handle; }
    bool IsActive() const { return _active; }

    // UTF-8 bytes of the name plus its NUL.
    static long GetNameLength(const wxString& name);

protected:
    ParamObject() = default;
    explicit ParamObject(bool active) : _active(active) {}

    void SetActive(bool active) { _active = active; }
    // Bytes of an entry with this name and a value of `valueSize` bytes.
    static long EntrySpace(const wxString& name, size_t valueSize) {
        return static_cast<long>(kParamEntryHeadSize) + GetNameLength(name) + 1 +
               static_cast<long>(valueSize);
    }
    // Pushes a value to the bound control when the object is active and bound.
    void PushToControl(const wxString& name, int type, const void* value) const;
    // Reads a configuration key as text, empty when it is missing.
    static wxString ReadConfigText(wxConfigBase* config, const wxString& key);

private:
    DynamicControlInterface* _control = nullptr;
    DynamicControlInterface::Handle _handle;
    bool _active = false;
    bool _temporary = false;
};

// Kinds that hold a value of a copyable type with one backup.
template <class Value>
class BackedUpValue {
public:
    explicit BackedUpValue(const Value& value) : _value(value), _backup(value) {}
    void Backup() {
        _backup = _value;
        _hasBackup = true;
    }
    void Restore() {
        if (_hasBackup) {
            _value = _backup;
            _hasBackup = false;
        }
    }
    Value& operator*() { return _value; }
    const Value& operator*() const { return _value; }
    Value* operator->() { return &_value; }
    const Value* operator->() const { return &_value; }

private:
    Value _value;
    Value _backup;
    bool _hasBackup = false;
};
