/*
 * Gives filter tests a repeatable noisy picture and a noise profile measured from that same
 * picture. The caller makes the image first and passes it with the same width and height to
 * MeasuredProfile, which wraps the samples in a tile without copying them, converts them to YCbCr
 * and turns one measured feature into a profile. The measured patch ends at 74 in both directions,
 * so a picture needs at least 148 pixels a side for the patch to stay within one brightness level.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

// The noise filter's test image: interleaved 8-bit RGB of two levels across and
// two down with seeded Gaussian noise, and a profile measured on a flat patch.
namespace rinmoor_noisy_image {

inline std::vector<unsigned char> NoisyImage(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0.0, 9.0);
    std::vector<unsigned char> image(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The top left quadrant has bases 200, 210 and 220 for the three channels, the
                // bottom right one 70, 80 and 90. Clamping comes before the cast because noise can
                // push a bright sample past 255.
                const double base = (x < width / 2 ? 180 : 70) + (y < height / 2 ? 20 : 0);
                image[(size_t(y) * width + x) * 3 + c] = static_cast<unsigned char>(
                    std::min(255.0, std::max(0.0, base + c * 10 + noise(random))));
            }
        }
    }
    return image;
}

inline std::unique_ptr<rinmoor2_Profile> MeasuredProfile(std::vector<unsigned char>& image,
                                                         int width, int height) {
    lbImage source{};
    source.kind = LB_IMAGE_TILE;
    source.tile =
        lbTile{{0, 0, width, height}, LB_SAMPLE_UINT8, LB_CHANNELS_RGB, 17, 1, width * 3, 3,
               image.data(),          nullptr};
    lbTile* ycbcr = nullptr;
    const lbRect whole{0, 0, width, height};
    lbCreateTile(&whole, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR, &ycbcr);
    rinmoor2_adobergb2ycbcr(&source, ycbcr);
    auto traits = std::make_unique<rinmoor2_FeatureTraitSet>();
    traits->count = 1;
    const lbRect flat{10, 10, 64, 64};
    rinmoor2_measureFeature(ycbcr, &flat, &traits->traits[0]);
    auto profile = std::make_unique<rinmoor2_Profile>();
    rinmoor2_traitSetToProfile(traits.get(), profile.get());
    lbDestroyTile(ycbcr);
    return profile;
}

}  // namespace rinmoor_noisy_image
