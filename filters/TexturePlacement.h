#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "filtering/FilterData.h"

namespace lumo {
namespace filtering {

// Where the texture samplers lay their texture: the scale of the texture on one level of the
// image, the level of the texture pyramid that scale reads, and the rotation and centre. The
// image source (to request the texture region of a tile) and the kernel (to map each pixel) take
// the placement from the same functions, so the two agree to the bit.

// The scale S of the chosen texture level on an image level of width `levelWidth`, with its
// reciprocal, the level index and the base scale B = S / "post_scale_factor". `ratioX` and
// `ratioY` are the full-resolution image size over the texture's level-0 size, `originalWidth`
// the image's full-resolution width. The level search stops at the last of `levelCount`
// levels. Returns false (level 0, the texture left transparent) when S is not a positive finite
// number.
bool computeTextureScale(const FilterData& data, float ratioX, float ratioY, float originalWidth,
                         float levelWidth, int levelCount, float& scale, float& inverseScale,
                         int& level, float& baseScale);

// The point of the image, as fractions of its level size, onto which the texture's centre
// falls; `textureWidth` by `textureHeight` is the size of the texture level in use.
void computeTexturePosition(const FilterData& data, float ratioX, float ratioY, float textureWidth,
                            float textureHeight, float baseScale, float levelWidth,
                            float levelHeight, float& posX, float& posY);

// What the placement depends on besides the parameters.
struct TextureFrame {
    // The image's full-resolution size: stands in for an "originalWidth" or "originalHeight" of
    // 0 (the value before the filter models set it).
    lumo::math::Vec2i imageFullSize;
    // The sizes of the texture pyramid's levels, level 0 first.
    std::vector<lumo::math::Vec2i> textureLevelSizes;
    // The image level being computed.
    lumo::math::Vec2i levelSize;
};

// The scale part of the placement, before the texture level in use is known.
struct TextureScale {
    bool valid = false;
    float ratioX = 0.0f;
    float ratioY = 0.0f;
    float scale = 0.0f;
    float inverse = 0.0f;
    float base = 0.0f;
    int level = 0;
};

// The scale at the level the parameters choose, or at `level` when it is not negative.
TextureScale textureScaleFor(const FilterData& data, const TextureFrame& frame, int level = -1);

// The mapping of image pixel centres into one texture level.
struct TexturePlacement {
    // False when the scale is not a positive finite number: nothing of the texture shows.
    bool valid = false;
    float scale = 0.0f;
    float inverse = 0.0f;
    float cosA = 1.0f;
    float sinA = 0.0f;
    float centreX = 0.0f;
    float centreY = 0.0f;
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;

    // Texture coordinates of image point (x, y); one row's terms may be kept with `rowTerms`.
    void rowTerms(float y, float& sdy, float& cdy) const {
        const float dy = (y - centreY) * inverse;
        sdy = sinA * dy;
        cdy = dy * cosA;
    }
    void map(float x, float sdy, float cdy, float& tx, float& ty) const {
        const float dx = (x - centreX) * inverse;
        tx = ((cosA * dx) - sdy) + halfWidth;
        ty = ((dx * sinA) + cdy) + halfHeight;
    }
};

// The placement on `frame` with the texture level in use of size `textureLevelSize`; invalid
// when no level of the texture has that size.
TexturePlacement placeTexture(const FilterData& data, const TextureFrame& frame,
                              const lumo::math::Vec2i& textureLevelSize);

// The rectangle of the texture level in use that the output rectangle `outputRect` reads with
// border mode `borderMode`: the mapped corners' bounding box widened by two texels, within the
// level; empty when nothing of it is read.
lumo::math::Recti textureRegionFor(const TexturePlacement& placement, int borderMode,
                                   const lumo::math::Vec2i& textureLevelSize,
                                   const lumo::math::Recti& outputRect);

}  // namespace filtering
}  // namespace lumo
