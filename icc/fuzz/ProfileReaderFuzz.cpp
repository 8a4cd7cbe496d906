// Feeds arbitrary bytes to the profile reader and, for the profiles it accepts, builds the
// transforms that the colour cubes would run.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "icc/ColorProfile.h"
#include "icc/ProfileReader.h"
#include "icc/TransformEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lumo::icc::enableLutProfiles();
    const std::unique_ptr<lumo::icc::ParsedProfile> profile = lumo::icc::parseProfile(data, size);
    if (!profile) {
        return 0;
    }
    static const lumo::icc::ColorProfile::Ptr srgb =
        lumo::icc::ColorProfile::standard(lumo::icc::kSRGB);
    std::vector<float> source = {0.0f, 0.0f, 0.0f, 0.5f, 0.25f, 1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<float> destination(source.size());
    lumo::icc::transformPixels(*profile, srgb->parsed(), source.data(), destination.data(),
                               source.size());
    lumo::icc::transformPixels(srgb->parsed(), *profile, source.data(), destination.data(),
                               source.size());
    return 0;
}
