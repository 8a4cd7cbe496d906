#pragma once

#include "icc/ColorProfile.h"

namespace lumo::kelda {

// The working colour profiles that the merge and tone mapping convert into, stored in the
// program and built once per process on first use.
class ColorProfileFactory {
public:
    enum WorkingColorProfile {
        kSRGBGamma10 = 0,
        kAdobeRGBGamma10 = 1,
        kProPhotoGamma10 = 2,
        kProPhotoGamma18 = 3,
        kProfileCount = 4,
    };

    // The same object on every request; empty (and an ERROR line) when it cannot be built or
    // the index is not one of the four.
    static icc::ColorProfile::Ptr getWorkingColorProfile(int index);
    static icc::ColorProfile::Ptr getProPhotoGamma18Profile();
    // The profile's file name in messages ("ProPhotoGamma1.8.icc").
    static const char* fileName(int index);
};

}  // namespace lumo::kelda
