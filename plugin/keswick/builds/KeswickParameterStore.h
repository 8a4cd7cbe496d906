#pragma once

#include <vector>

#include <wx/config.h>

#include "classic/params/DynamicParametersCommon.h"

// A parameter block of the stand-alone applications, one per opened image: the head
// (allocated size, used size, entry count, 8 bytes each), the entries back to back, and an
// end word that is no entry's.
using ParamBlockBytes = std::vector<unsigned char>;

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
    // parameters except control points (".Handle") and inking (".Inking").
    void StoreParams(const wxString& filter, int set, wxConfigBase* preferences) const;
    // Applies a set (never control points, inking or colour ranges), converting printed
    // sizes and the halftone ruling into the user's unit for the sliders that show them.
    void LoadParams(const wxString& filter, int set, wxConfigBase* preferences);
    // Removes a set's keys of the parameters the store holds now.
    void DeleteParams(const wxString& filter, int set, wxConfigBase* preferences);

private:
    // Applies one set entry to a name the store lacks through its nearest ancestor.
    void ApplyThroughAncestor(const wxString& name, const wxString& value);

    wxDECLARE_DYNAMIC_CLASS(DynamicParametersHostZUZ);
};

namespace keswick {

using ParameterStore = DynamicParametersHostZUZ;

}  // namespace keswick
