#pragma once

// The colour spaces the tests and the colour-bitmap benchmark install, as the ICC bytes an
// image file carries.

#include <lcms2.h>

#include <memory>
#include <vector>

#include "plugin/keswick/builds/ColourSpaceSlot.h"

namespace keswick_builds_test {

inline ColourSpace ProfileBytes(cmsHPROFILE profile) {
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    std::vector<std::uint8_t> bytes(size);
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// A wide-gamut RGB space (the primaries of Adobe RGB, gamma 2.2, D65 white).
inline ColourSpace WideGamut() {
    cmsCIExyY white = {0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    ColourSpace space = ProfileBytes(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(gamma);
    return space;
}

// What lcms2 makes of packed 8-bit RGB from `space` into sRGB, by a transform of its own.
inline std::vector<unsigned char> Reference(const ColourSpace& space,
                                            const std::vector<unsigned char>& rgb) {
    cmsHPROFILE in = cmsOpenProfileFromMem(space->data(), cmsUInt32Number(space->size()));
    cmsHPROFILE out = cmsCreate_sRGBProfile();
    cmsHTRANSFORM t =
        cmsCreateTransform(in, TYPE_RGB_8, out, TYPE_RGB_8, INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE);
    std::vector<unsigned char> shown(rgb.size());
    cmsDoTransform(t, rgb.data(), shown.data(), cmsUInt32Number(rgb.size() / 3));
    cmsDeleteTransform(t);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    return shown;
}

}  // namespace keswick_builds_test
