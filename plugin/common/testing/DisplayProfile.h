#pragma once

#include "icc/ColorProfile.h"

namespace lumo::testapp {

// The profile that a colour manager of the desktop set for X screen `screen`: the root window's
// "_ICC_PROFILE" property ("_ICC_PROFILE_n" beyond the first screen), as the desktop's
// colour-profile convention keeps it. Empty without a display, without the property, or when
// its bytes are no ICC profile.
icc::ColorProfile::Ptr displayProfile(int screen);

}  // namespace lumo::testapp
