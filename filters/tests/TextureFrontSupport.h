/*
 * Builds small image and texture pyramids with fixed contents, sends them through a filter and
 * collects the resulting levels for exact comparison. A test sets parameters with `applySettings`;
 * `renderLevels` then creates a result pyramid from fresh source images and `computeLevels`
 * computes its pixels. The image size constant also goes to the filter as the full-resolution
 * size, so both follow from one value.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filtering/Filter.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"

namespace lumo {
namespace filtering {
namespace texturefronttest {

using lumo::imaging::ImagePyramid;
using lumo::math::Vec2i;
using scalingtest::Flat;
using scalingtest::toFlat;
using scalingtest::toImage;
namespace im = lumo::imaging;
using Image8 = Flat<im::PfRGB8>;
using Texture8 = Flat<im::PfRGBA8>;

const Vec2i kImageSize(29, 23);

// The wave stays between 28 and 228, so the conversion to a byte cannot overflow, and a different
// `phase` per level makes a mix-up of levels visible.
inline Image8 frontImageLevel(Vec2i size, double phase) {
    Image8 flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                flat.at(x, y, c) =
                    uint8_t(128 + 100 * std::sin(0.43 * x - 0.29 * y + phase + 1.3 * c));
            }
        }
    }
    return flat;
}

inline Texture8 frontTextureLevel(Vec2i size) {
    Texture8 flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                flat.at(x, y, c) = uint8_t(128 + 110 * std::cos(0.71 * x + 0.53 * y + 2.1 * c));
            }
            // The left third is partly transparent and the rest opaque: for a width of 21, columns
            // 0 to 6 have alpha 90.
            flat.at(x, y, 3) = uint8_t(x < size.x / 3 ? 90 : 255);
        }
    }
    return flat;
}

// Two image levels and three texture levels, fresh images for every computation.
struct FrontInputs {
    std::vector<Image8> image{frontImageLevel(kImageSize, 0.2),
                              frontImageLevel(Vec2i(15, 12), 0.9)};
    std::vector<Texture8> texture{frontTextureLevel(Vec2i(21, 17)), frontTextureLevel(Vec2i(11, 9)),
                                  frontTextureLevel(Vec2i(6, 5))};

    // The order is image first, texture second, as the filters take their sources by position.
    // Tiles of 8 pixels split the 29 x 23 level into 4 x 3.
    std::vector<ImagePyramidPtr> pyramids() const {
        std::vector<im::Image::Ptr> imageImages;
        for (const Image8& level : image) {
            imageImages.push_back(toImage<im::PfRGB8>(level, 8));
        }
        std::vector<im::Image::Ptr> textureImages;
        for (const Texture8& level : texture) {
            textureImages.push_back(toImage<im::PfRGBA8>(level, 8));
        }
        return {ImagePyramid::create(imageImages), ImagePyramid::create(textureImages)};
    }
};

struct ParamSetting {
    const char* name;
    float value;
};
using ParamSettings = std::vector<ParamSetting>;

// The size goes in first, so an entry of the same name in `settings` takes its place.
inline void applySettings(const SharedFilter& filter, const ParamSettings& settings) {
    const auto locked = filter->writeLock();
    locked->setParameter(Filter::String("originalWidth"), float(kImageSize.x));
    locked->setParameter(Filter::String("originalHeight"), float(kImageSize.y));
    for (const ParamSetting& s : settings) {
        locked->setParameter(Filter::String(s.name), s.value);
    }
}

// Pixels are computed here and not when the pyramid was made, so a pyramid kept by a test shows
// the parameters set since. `count` must not exceed the pyramid's number of levels.
inline std::vector<Image8> computeLevels(const ImagePyramidPtr& result, size_t count) {
    std::vector<Image8> out;
    for (size_t i = 0; i < count; ++i) {
        out.push_back(toFlat<im::PfRGB8>(computeImage(result->level(i))));
    }
    return out;
}

inline std::vector<Image8> renderLevels(const SharedFilter& filter, const FrontInputs& inputs) {
    return computeLevels(filter->writeLock()->createResultImagePyramid(inputs.pyramids()),
                         inputs.image.size());
}

// Levels are compared sample by sample, without a tolerance.
inline bool sameLevels(const std::vector<Image8>& a, const std::vector<Image8>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].samples != b[i].samples) {
            return false;
        }
    }
    return true;
}

}  // namespace texturefronttest
}  // namespace filtering
}  // namespace lumo
