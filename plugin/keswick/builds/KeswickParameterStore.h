#pragma once

#include <vector>

#include <wx/config.h>

#include "classic/params/DynamicParametersCommon.h"

// A parameter block of the stand-alone applications, one per opened image: the head
// (allocated size, used size, entry count, 8 bytes each), the entries back to back, and an
// end word that is no entry's.
using ParamBlockBytes = std::vector<unsigned char>;

// What a product leaves out of its parameter blocks and sets. Every set skips control
// points and the keys ".fixmode" and ".values".
struct ParameterSetForm {
    // Names, after the filter's name and ".", that begin with one of these are never stored
    // in a set.
    std::vector<const char*> unsetNames;
    // Names holding one of these never enter a parameter block.
    std::vector<const char*> unblockedParts;
    // Set keys holding one of these are not loaded.
    std::vector<const char*> unloadedParts;
    // Set keys and names holding one of these are kept when a set is deleted.
    std::vector<const char*> undeletedParts;
    // A stored value as the named parameter takes it; null keeps every value.
    wxString (*toShownUnit)(const wxString& name, const wxString& value);
};

// The stand-alone applications' parameter store: the common typed store made with its
// default constructor, a plain in-memory table never bound to a host handle (nothing is
// written back, no descriptor is read or written; its getters accept a null out pointer and
// its result code stays 0), with the byte-block parameters the host dialog stores for the
// engine, the per-image parameter blocks and the parameter sets kept in a preferences
// store. No operation reports an error: absent blocks, unknown names and other kinds are
// left alone.
class DynamicParametersHostZUZ : public DynamicParametersCommon {
public:
    DynamicParametersHostZUZ() = default;

    // Sets the byte-block parameter `name` to a copy of the bytes (a null block or 0 make it
    // empty), creating it when missing; a parameter of another kind under the name is left.
    void SetBinaryParam(const wxString& name, const void* data, size_t length);
    // True, with the parameter's own buffer and length (not copied, valid until the
    // parameter is next set or goes), when `name` is a byte-block parameter; false
    // otherwise, the outputs untouched. Either output may be null.
    bool GetBinaryParam(const wxString& name, void** data, size_t* length) const;

    // Writes the parameters whose names begin with `prefix` (all for an empty one), except
    // those whose names hold "Inking", into a new block that replaces `*block`.
    void StoreParams(const wxString& prefix, ParamBlockBytes* block) const;
    // Applies a block, read no further than its bytes and its used size: held parameters of
    // the entry's kind take the value, unknown names are made when their kind is known
    // (never byte blocks), other kinds are left. With `update` the bound controls show it.
    void LoadParams(const ParamBlockBytes* block, bool update);
    // Copies the entries of `source` whose names begin with `prefix` and hold no "Inking"
    // into a new block that replaces `*destination`; the walk stops at the first entry
    // that does not lie whole inside the source's used size.
    static void CopyParams(const wxString& prefix, const ParamBlockBytes* source,
                           ParamBlockBytes* destination);
    // Destroys the parameters whose names begin with `prefix` (all for an empty one).
    void DeleteParams(const wxString& prefix);

    // Parameter set `set` of filter `filter` in the current group of `preferences`: one
    // entry per parameter under filter + "[" + set + "]." + name, for the filter's
    // parameters except control points (".Handle") and what the form leaves out (here
    // inking, ".Inking").
    void StoreParams(const wxString& filter, const wxString& set, wxConfigBase* preferences) const;
    // Applies a set (never control points, nor here inking or colour ranges): held
    // parameters take their text and show it on their own or the nearest bound enclosing
    // control; a name the store lacks is made below its nearest held ancestor. Here the
    // printed sizes and the halftone ruling are converted into the user's unit for the
    // sliders that show them.
    void LoadParams(const wxString& filter, const wxString& set, wxConfigBase* preferences);
    // Removes a set's keys of the parameters the store holds now, once the set holds one
    // entry that is no control point, ".fixmode" or ".values" entry.
    void DeleteParams(const wxString& filter, const wxString& set, wxConfigBase* preferences);

    // The numbered sets of the sharpening presets.
    void StoreParams(const wxString& filter, int set, wxConfigBase* preferences) const;
    void LoadParams(const wxString& filter, int set, wxConfigBase* preferences);
    void DeleteParams(const wxString& filter, int set, wxConfigBase* preferences);

protected:
    // The product's form of sets and blocks; the sharpening applications' here.
    virtual const ParameterSetForm& SetForm() const;

private:
    static const ParameterSetForm& SharpeningForm();
    // Applies one set entry to a name the store lacks through its nearest ancestor.
    void ApplyThroughAncestor(const wxString& name, const wxString& value);

    wxDECLARE_DYNAMIC_CLASS(DynamicParametersHostZUZ);
};

namespace keswick {

using ParameterStore = DynamicParametersHostZUZ;

}  // namespace keswick
