#pragma once

#include <cstddef>

#include <wx/hashmap.h>
#include <wx/object.h>
#include <wx/string.h>

#include "classic/controls/DynamicControlInterface.h"
#include "classic/params/ParamEntry.h"
#include "platform/hostapi/Callbacks.h"
#include "platform/hostapi/Descriptors.h"

class ParamObject;
class ParamWriter;

WX_DECLARE_STRING_HASH_MAP(ParamObject*, ParamHash);

// Walks the store in the map's order: all parameters, those whose name starts
// with a prefix, or only the active or the inactive ones.
class _DynamicParameters_iterator {
public:
    _DynamicParameters_iterator& operator++();
    _DynamicParameters_iterator& operator++(int);
    bool operator==(const _DynamicParameters_iterator& other) const { return _it == other._it; }
    bool operator!=(const _DynamicParameters_iterator& other) const { return _it != other._it; }
    ParamObject* operator*() const { return _it->second; }
    const wxString& GetName() const { return _it->first; }

private:
    friend class DynamicParameters;
    _DynamicParameters_iterator(ParamHash* map, const wxString& prefix, int mode);
    bool Qualifies() const;

    ParamHash::iterator _it;
    ParamHash* _map;
    wxString _prefix;
    int _mode;  // -1 all, 1 only active, 0 only inactive
};

// The named store of parameter objects that one filter run shares: it reads the
// host's parameter handle when made and writes it back when destroyed, binds
// parameters to controls, backs values up around a dialog and reads and writes
// scripting descriptors. It owns every object it holds.
class DynamicParameters : public wxObject {
public:
    DynamicParameters();
    // On the host's parameter handle (`*handle`; a new one of `size` bytes when
    // there is none yet).
    DynamicParameters(char*** handle, HandleProcs* procs, long size);
    ~DynamicParameters() override;
    DynamicParameters(const DynamicParameters&) = delete;
    DynamicParameters& operator=(const DynamicParameters&) = delete;

    void Init(char*** handle, HandleProcs* procs, long size);
    // Merges the block of another handle; the store stays on its own.
    void Load(char*** handle, HandleProcs* procs);
    // 0, -108 (no new handle) or -30100 (no handle location or suite).
    int GetResult() const { return _result; }

    // Merges a block of at most `available` bytes into the store. Reading stops
    // at the block's used and total size and at the first entry that does not
    // frame a NUL-terminated name and its flag inside them.
    void ReadParameters(const _ParamHead* block, size_t available, bool refreshControls);

    int GetParamCount() const { return static_cast<int>(_params.size()); }
    void Clear();
    bool Delete(const wxString& name);
    // Stores a copy of `param` under the name; the caller keeps `param`.
    void Copy(const wxString& name, const ParamObject* param);
    bool Equals(const wxString& name, const ParamObject* param) const;
    bool Rename(const wxString& oldName, const wxString& newName);

    // Binds a control (or none) to the name, making an integer 0 when missing.
    bool SetParamControl(const wxString& name, DynamicControlInterface* control, bool temporary);
    // Binds an existing parameter to a control's handle; false, changing
    // nothing, when no parameter has the name or the handle is empty.
    bool SetParamControl(const wxString& name, const DynamicControlInterface::Handle& control,
                         bool temporary);
    bool ResetParamControl(const wxString& name);
    DynamicControlInterface* GetParamControl(const wxString& name) const;
    void EnableParamControl(const wxString& name, bool enable);
    // Sets a held parameter from text; with both flags the nearest bound
    // ancestor shows it. False only when the name is not held.
    bool SetParamValue(const wxString& name, const wxString& text, bool updateControl,
                       bool propagate);

    void BeginDialog() {}
    // Releases every control; without `keep` the values return to binding time.
    void EndDialog(bool keep);
    void BeginIgnore();
    void EndIgnore();

    int WriteParamsToDescriptor(ParamWriter* writer, bool all);
    void ReadDescriptor(PIDescriptorParameters* params);

    _DynamicParameters_iterator begin();
    _DynamicParameters_iterator begin(const wxString& prefix);
    // A literal prefix would otherwise choose begin(bool).
    _DynamicParameters_iterator begin(const char* prefix) { return begin(wxString(prefix)); }
    _DynamicParameters_iterator begin(bool active);
    _DynamicParameters_iterator end();

protected:
    // The object for a block entry whose name the store does not hold; none here.
    virtual ParamObject* NewParameter(const _ParamEntry* entry) { return nullptr; }
    // Called for each key of a read descriptor; ignored here.
    virtual void HandleDescriptor(ReadDescriptorProcs* procs, PIReadDescriptor token,
                                  DescriptorKeyID key, DescType type, int32 flags) {}

    // The held object of that name, or null.
    ParamObject* Find(const wxString& name) const;
    // Stores the object under the name, destroying what was there.
    void Store(const wxString& name, ParamObject* param);
    // Shows the value of `param` on the control of the nearest active, bound
    // parameter among `start` and its ancestors of two components or more.
    void UpdateAncestorControl(const wxString& name, const ParamObject* param,
                               const wxString& start) const;
    // Bytes of the block: the head, the entries and the unused tail.
    size_t BlockSize() const;
    // Writes the block into `block` of `size` bytes; with `destroy`, each object
    // goes right after its entry and the store ends empty.
    void WriteBlock(_ParamHead* block, size_t size, bool destroy);

    // The handle suite the store was made with, or null.
    HandleProcs* HandleSuite() const { return _handleProcs; }

    ParamHash _params;

private:
    void WriteBack();

    char*** _handle = nullptr;
    HandleProcs* _handleProcs = nullptr;
    int16 _result = 0;

    wxDECLARE_ABSTRACT_CLASS(DynamicParameters);
};
