/*
 * Computes where a texture lies on one image level and which of its texels an output rectangle
 * needs. textureScaleFor turns the scale parameters into a scale and a pyramid level, placeTexture
 * adds rotation and centre for the level in use, and textureRegionFor maps a rectangle's corners
 * through that placement. No state is kept between calls, so the same parameters and frame give
 * the same placement.
 */
#include "filters/TexturePlacement.h"

#include <algorithm>
#include <cmath>

#include "filters/ClampedParameter.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

float parameter(const FilterData& data, const char* name) {
    return data.parameterValues(FilterData::String(name))[0];
}

// Float texel bounds far outside any level become integers without overflow.
int toTexel(float v) {
    // The limit is 2^30, which leaves room in an int for the two texels textureRegionFor adds on
    // each side. NaN needs its own test because it would pass through min and max, and converting
    // it is undefined.
    constexpr float kFar = 1073741824.0f;
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<int>(std::min(std::max(v, -kFar), kFar));
}

}  // namespace

namespace {

// The texture's scale on the image level before the level choice.
float startScale(const FilterData& data, float ratioX, float ratioY, float originalWidth,
                 float levelWidth) {
    const int mode = truncatedParameter(data, FilterData::String("scaleMode"));
    float s = parameter(data, "scaleFactor") * parameter(data, "post_scale_factor");
    // A 1000 by 1000 texture on a 4000 by 3000 image has ratios 4 and 3: with both factors at 1,
    // mode 1 takes 4 and covers the image, mode 0 takes 3 and fits inside it. Other modes use the
    // factors alone.
    if (mode == 1) {
        s = s * std::max(ratioX, ratioY);
    } else if (mode == 0) {
        s = s * std::min(ratioX, ratioY);
    }
    return (levelWidth / originalWidth) * s;
}

// Doubles the scale once per level: up to `forcedLevel` when it is not negative, else while it
// is at most 0.5 and a smaller level exists.
bool chooseLevel(const FilterData& data, float s, int levelCount, int forcedLevel, float& scale,
                 float& inverseScale, int& level, float& baseScale) {
    level = 0;
    const bool valid = std::isfinite(s) && s > 0.0f;
    // A start of 0.2 with four levels goes to 0.4, then 0.8, and stops at level 2; exactly 0.5
    // still takes a step. An invalid scale stays at level 0 even when a level is forced; without
    // this test, zero would run the search to the last level.
    if (valid) {
        while (forcedLevel >= 0 ? level < forcedLevel : (s <= 0.5f && level + 1 < levelCount)) {
            s = s + s;
            ++level;
        }
    }
    scale = s;
    // Taken after the doubling, so the base scale refers to texels of the chosen level;
    // computeTexturePosition then places the texture by its size without the post factor.
    baseScale = s / parameter(data, "post_scale_factor");
    inverseScale = 1.0f / s;
    return valid;
}

}  // namespace

bool computeTextureScale(const FilterData& data, float ratioX, float ratioY, float originalWidth,
                         float levelWidth, int levelCount, float& scale, float& inverseScale,
                         int& level, float& baseScale) {
    return chooseLevel(data, startScale(data, ratioX, ratioY, originalWidth, levelWidth),
                       levelCount, -1, scale, inverseScale, level, baseScale);
}

void computeTexturePosition(const FilterData& data, float ratioX, float ratioY, float textureWidth,
                            float textureHeight, float baseScale, float levelWidth,
                            float levelHeight, float& posX, float& posY) {
    posX = parameter(data, "posX");
    posY = parameter(data, "posY");
    const int posMode = truncatedParameter(data, FilterData::String("posMode"));
    const int scaleMode = truncatedParameter(data, FilterData::String("scaleMode"));
    // The share of the image level that the unrotated texture spans; above 1 it overflows.
    const float ex = textureWidth * baseScale / levelWidth;
    const float ey = textureHeight * baseScale / levelHeight;
    if ((posMode == 1 || posMode == 2) && scaleMode == 1) {
        // Cover: the texture overflows along one axis; align its start or its end.
        const bool start = posMode == 1;
        // At a scale factor of 1 the axis with the larger ratio fits exactly and the other
        // overflows. With ey = 1.333 the start gives 0.667, putting the near edge at 0, and the
        // end gives 0.333, putting the far edge at 1.
        if (ratioX > ratioY) {
            posX = 0.5f;
            posY = start ? ey * 0.5f : 1.0f - ey * 0.5f;
        } else {
            posX = start ? ex * 0.5f : 1.0f - ex * 0.5f;
            posY = 0.5f;
        }
    } else if (posMode == 4) {
        const float cx = parameter(data, "sub_center_x");
        const float cy = parameter(data, "sub_center_y");
        const float sx = parameter(data, "sub_size_x");
        const float sy = parameter(data, "sub_size_y");
        // The low and high centres put the texture flush with either side of the sub-area, and the
        // position blends between them. Centre 0.5, size 0.5 and ex = 0.2 give 0.35 and 0.65, so a
        // posX of 0.5 lands on 0.5.
        const float lowX = cx - sx / 2.0f + ex / 2.0f;
        const float highX = cx + sx / 2.0f - ex / 2.0f;
        const float lowY = cy - sy / 2.0f + ey / 2.0f;
        const float highY = cy + sy / 2.0f - ey / 2.0f;
        posX = highX * posX + (1.0f - posX) * lowX;
        posY = highY * posY + (1.0f - posY) * lowY;
    } else if (posMode == 3) {
        const float mx = (ex - 1.0f) * 0.5f < 0.5f ? ex / 2.0f : 1.0f;
        const float my = (ey - 1.0f) * 0.5f < 0.5f ? ey / 2.0f : 1.0f;
        // Both axes share the smaller margin. At posX = 1 the texture's left edge stops m / 2
        // before the image's middle: ex = 1 and m = 0.5 give a centre of 0.75 and a left edge at
        // 0.25.
        const float m = std::min(mx, my);
        posX = (ex - m) * (posX - 0.5f) + 0.5f;
        posY = (ey - m) * (posY - 0.5f) + 0.5f;
    }
}

TextureScale textureScaleFor(const FilterData& data, const TextureFrame& frame, int level) {
    float originalWidth = parameter(data, "originalWidth");
    float originalHeight = parameter(data, "originalHeight");
    // The negated comparison also replaces negative and NaN sizes.
    if (!(originalWidth > 0.0f)) {
        originalWidth = static_cast<float>(frame.imageFullSize.x);
    }
    if (!(originalHeight > 0.0f)) {
        originalHeight = static_cast<float>(frame.imageFullSize.y);
    }
    TextureScale result;
    // Without levels the ratios divide by zero in float, giving infinity or NaN; placeTexture
    // rejects that case because no level size matches.
    const Vec2i base = frame.textureLevelSizes.empty() ? Vec2i(0, 0) : frame.textureLevelSizes[0];
    result.ratioX = originalWidth / static_cast<float>(base.x);
    result.ratioY = originalHeight / static_cast<float>(base.y);
    const float s = startScale(data, result.ratioX, result.ratioY, originalWidth,
                               static_cast<float>(frame.levelSize.x));
    result.valid = chooseLevel(data, s, int(frame.textureLevelSizes.size()), level, result.scale,
                               result.inverse, result.level, result.base);
    return result;
}

TexturePlacement placeTexture(const FilterData& data, const TextureFrame& frame,
                              const Vec2i& textureLevelSize) {
    // The scale of the level in use, which is the chosen one unless a change of the scale
    // parameters has not reached the image source yet.
    const auto& sizes = frame.textureLevelSizes;
    // The level is recognised by size alone, so the first of two equal sizes counts.
    const auto installed = std::find(sizes.begin(), sizes.end(), textureLevelSize);
    const TextureScale scale = textureScaleFor(
        data, frame, installed == sizes.end() ? -1 : int(installed - sizes.begin()));
    TexturePlacement placement;
    const float w = static_cast<float>(frame.levelSize.x);
    const float h = static_cast<float>(frame.levelSize.y);
    const float tw = static_cast<float>(textureLevelSize.x);
    const float th = static_cast<float>(textureLevelSize.y);
    placement.scale = scale.scale;
    placement.inverse = scale.inverse;
    placement.halfWidth = tw * 0.5f;
    placement.halfHeight = th * 0.5f;
    const float theta = parameter(data, "angle") * 0.017453292f;
    placement.cosA = std::cos(theta);
    placement.sinA = std::sin(theta);
    float px = 0.0f;
    float py = 0.0f;
    computeTexturePosition(data, scale.ratioX, scale.ratioY, tw, th, scale.base, w, h, px, py);
    placement.centreX = w * px;
    placement.centreY = h * py;
    placement.valid = scale.valid && installed != sizes.end() && std::isfinite(placement.centreX) &&
                      std::isfinite(placement.centreY) && textureLevelSize.x > 0 &&
                      textureLevelSize.y > 0;
    return placement;
}

Recti textureRegionFor(const TexturePlacement& placement, int borderMode,
                       const Vec2i& textureLevelSize, const Recti& outputRect) {
    const Recti level(textureLevelSize);
    if (!placement.valid || outputRect.empty() || level.empty()) {
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // Tiled positions wrap and may land anywhere in the level.
    if (borderMode == 2) {
        return level;
    }
    const float tw1 = static_cast<float>(textureLevelSize.x - 1);
    const float th1 = static_cast<float>(textureLevelSize.y - 1);
    float minU = 0.0f;
    float maxU = 0.0f;
    float minV = 0.0f;
    float maxV = 0.0f;
    bool first = true;
    // The mapping is affine, so the four corners bound every pixel centre between them, rotated or
    // not.
    for (const int y : {outputRect.mins.y, outputRect.maxs.y}) {
        float sdy = 0.0f;
        float cdy = 0.0f;
        placement.rowTerms(static_cast<float>(y) + 0.5f, sdy, cdy);
        for (const int x : {outputRect.mins.x, outputRect.maxs.x}) {
            float u = 0.0f;
            float v = 0.0f;
            placement.map(static_cast<float>(x) + 0.5f, sdy, cdy, u, v);
            // Continued borders repeat the edge texels, so a tile wholly off the texture must
            // still request them. For u from -50 to -20 both ends become 0 and columns 0 and 1
            // remain; unclamped, the intersection would be empty.
            if (borderMode == 1) {
                u = std::min(std::max(u, 0.0f), tw1);
                v = std::min(std::max(v, 0.0f), th1);
            }
            minU = first ? u : std::min(minU, u);
            maxU = first ? u : std::max(maxU, u);
            minV = first ? v : std::min(minV, v);
            maxV = first ? v : std::max(maxV, v);
            first = false;
        }
    }
    // Two texels cover the cubic sampler's reach of -1 to +2 around its base texel. At u = 10 the
    // base is 9 and columns 8 to 11 are read, which is the range 8 to 12 with its end excluded.
    const Recti wanted(Vec2i(toTexel(std::floor(minU)) - 2, toTexel(std::floor(minV)) - 2),
                       Vec2i(toTexel(std::ceil(maxU)) + 2, toTexel(std::ceil(maxV)) + 2));
    const Recti region = wanted & level;
    if (region.empty()) {
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    return region;
}

}  // namespace filtering
}  // namespace lumo
