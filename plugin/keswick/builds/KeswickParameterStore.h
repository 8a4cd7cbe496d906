#pragma once

#include "classic/params/DynamicParametersCommon.h"

namespace keswick {

// The sharpening applications' parameter store: the common typed store made with its
// default constructor, a plain in-memory table never bound to a host handle, so nothing
// is written back when it goes and no descriptor is read or written. Its getters accept
// a null out pointer and its result code stays 0.
using ParameterStore = DynamicParametersCommon;

}  // namespace keswick
