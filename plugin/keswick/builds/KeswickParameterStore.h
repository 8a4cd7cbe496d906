#pragma once

#include "classic/params/DynamicParametersCommon.h"

// The stand-alone applications' parameter host as far as the sharpening engine uses it:
// the common typed store made with its default constructor, a plain in-memory table never
// bound to a host handle (nothing is written back, no descriptor is read or written; its
// getters accept a null out pointer and its result code stays 0), with the byte-block
// parameters the host dialog stores for the engine.
class DynamicParametersHostZUZ : public DynamicParametersCommon {
public:
    // Sets the byte-block parameter `name` to a copy of the bytes (a null block or 0 make it
    // empty), creating it when missing; a parameter of another kind under the name is left.
    void SetBinaryParam(const wxString& name, const void* data, size_t length);
    // True, with the parameter's own buffer and length (not copied, valid until the
    // parameter is next set or goes), when `name` is a byte-block parameter; false
    // otherwise, the outputs untouched. Either output may be null.
    bool GetBinaryParam(const wxString& name, void** data, size_t* length) const;
};

namespace keswick {

using ParameterStore = DynamicParametersHostZUZ;

}  // namespace keswick
