#pragma once

#include "icc/ColorProfile.h"

namespace lumo {
namespace icc {

// The linear copy of a profile: the same bytes with every tone curve set to gamma 1 ('para'
// curves to function type 0 with gamma 1, one-entry 'curv' curves to gamma 1, sampled ones to
// the straight ramp), parsed as a new profile. Null for a null profile or when the copy does
// not parse; tags that do not fit in the profile are left as they are.
ColorProfile::Ptr makeLinearProfile(const ColorProfile::Ptr& profile);

}  // namespace icc
}  // namespace lumo
