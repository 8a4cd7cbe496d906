/*
 * Samples a texture and blends it into one output tile. The runtime pixel formats are turned into
 * template arguments once per tile, which keeps format branches out of the pixel loop. The kernel
 * then copies the needed texels into a float RGBA region, maps the centre of each output pixel
 * into the texture, samples there and blends the sample over the image pixel or a constant colour.
 * The float region and the sampler live for one call, so tiles share no state here.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/BlendColors.h"
#include "filtering/FilterData.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/TexturePixels.h"
#include "filters/TexturePlacement.h"
#include "filters/TextureSampler.h"
#include "imaging/Half.h"
#include "imaging/ImageData.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

// What one call of the texture sampler kernel works on: one output tile at one image level.
struct TextureTile {
    // Result, grids and data are borrowed by reference, so a TextureTile must not outlive the call
    // that builds it.
    const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result;
    // The image's tiles under the output rectangle, `imageRect` relative to the grid.
    const lumo::imaging::TileArray& image;
    lumo::math::Recti imageRect;
    // The texture level's tiles over `textureRect`, relative to the grid whose first tile lies
    // at `textureOrigin` of the level.
    const lumo::imaging::TileArray& texture;
    lumo::math::Recti textureRect;
    lumo::math::Vec2i textureOrigin;
    lumo::math::Vec2i textureLevelSize;
    const FilterData& data;
    // In pixels of the image level: its corner goes into the placement, while rows and columns of
    // the output are counted from zero inside the tile.
    lumo::math::Recti dstRect;
    TextureFrame frame;
};

namespace texturekernel {

// The float RGBA copy of `tile.textureRect`, read from the texture tiles in the format TexPF.
template <lumo::imaging::RawPixelFormat TexPF>
lumo::imaging::ImageData<float, 4>::Ptr fetchTextureRegion(const TextureTile& tile,
                                                           TextureTexels& texels) {
    using T = SampleOf<TexPF>;
    constexpr int kN = kChannelsOf<TexPF>;
    // Set before the early return, so the sampler knows the level's size even when there are no
    // texels to copy.
    texels.levelSize = tile.textureLevelSize;
    const lumo::math::Recti& rect = tile.textureRect;
    if (rect.empty() || tile.texture.columns() == 0 || tile.texture.rows() == 0) {
        return lumo::imaging::ImageData<float, 4>::Ptr();
    }
    const auto region = lumo::imaging::ImageData<float, 4>::create(rect.width(), rect.height());
    const lumo::imaging::RowReader<T, kN> reader(typedGrid<TexPF>(tile.texture), rect);
    lumo::imaging::RowBuffers<T, kN> buffer(1, rect.width());
    for (int y = 0; y < rect.height(); ++y) {
        const T* in = reader.row(y, 0, rect.width(), buffer[0]);
        float* out = region->line(y);
        for (int x = 0; x < rect.width(); ++x) {
            for (int c = 0; c < 3; ++c) {
                out[4 * x + c] = toUnit(in[kN * x + c]);
            }
            // A texture without alpha counts as opaque, so only the strength limits its opacity.
            out[4 * x + 3] = kN == 4 ? toUnit(in[kN * x + 3]) : 1.0f;
        }
    }
    // `texels` only points into the region; the caller must hold the returned pointer for as long
    // as it samples.
    texels.data = region->line(0);
    texels.stride = static_cast<int64_t>(region->stride());
    // Moves the rectangle from grid to level coordinates: a left edge at 10 in a grid whose first
    // tile lies at 256 becomes 266.
    texels.region = rect + tile.textureOrigin;
    return region;
}

// Lays the texture over one output tile: image format PF, texture format TexPF, four-lane
// arithmetic `Lanes`.
template <lumo::imaging::RawPixelFormat PF, lumo::imaging::RawPixelFormat TexPF, class Lanes>
void computeFormat(const TextureTile& tile) {
    using T = SampleOf<PF>;
    constexpr int kN = kChannelsOf<PF>;
    using Sampler = TextureSampler<Lanes>;
    const int border = truncatedParameter(tile.data, FilterData::String("borderMode"));
    const int blendMode =
        static_cast<int>(clampedParameter(tile.data, FilterData::String("blendMode")));
    // The sign selects inversion and the size gives the opacity: -40 becomes -0.4, an inverted
    // texture at opacity 0.4.
    const float strength = clampedParameter(tile.data, FilterData::String("strength")) / 100.0f;
    const float opacityScale = std::fabs(strength);
    const TexturePlacement placement = placeTexture(tile.data, tile.frame, tile.textureLevelSize);

    TextureTexels texels;
    // Not read again below, but it owns the memory that `texels` and thus the sampler use.
    const auto region = fetchTextureRegion<TexPF>(tile, texels);
    const Sampler sampler(texels, border);
    const bool bilinear = placement.scale < 1.0f;

    const lumo::math::Recti& dst = tile.dstRect;
    const int width = dst.width();
    const int height = dst.height();
    if (width <= 0 || height <= 0) {
        return;
    }
    const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<PF>();
    const lumo::imaging::RowReader<T, kN> in(typedGrid<PF>(tile.image), tile.imageRect);
    lumo::imaging::RowBuffers<T, kN> buffer(1, width);
    const lumo::math::Vec3f constantBase = border == TbmOnWhite
                                               ? lumo::math::Vec3f(1.0f, 1.0f, 1.0f)
                                               : lumo::math::Vec3f(0.0f, 0.0f, 0.0f);
    // Stays all zero when the placement is invalid, so each pixel is then blended with opacity 0.
    float sample[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int y = 0; y < height; ++y) {
        const T* src = in.row(y, 0, width, buffer[0]);
        T* line = out->line(y);
        float sdy = 0.0f;
        float cdy = 0.0f;
        // The row's share of the mapping is computed once per row. The added half aims at the
        // pixel centre: row 3 of a tile starting at 256 gives 259.5.
        placement.rowTerms(static_cast<float>(dst.mins.y + y) + 0.5f, sdy, cdy);
        // Stepping by 1 instead of converting x each time loses nothing: halves are exact in a
        // float below 2^23.
        float px = static_cast<float>(dst.mins.x) + 0.5f;
        for (int x = 0; x < width; ++x, px += 1.0f) {
            const T* pixel = src + kN * x;
            if (placement.valid) {
                float tx = 0.0f;
                float ty = 0.0f;
                placement.map(px, sdy, cdy, tx, ty);
                Lanes::store(
                    bilinear ? sampler.sampleBilinear(tx, ty) : sampler.sampleCubic(tx, ty),
                    sample);
            }
            // Holds the opacity in range whatever the filter returns: an alpha of 1.2 at strength
            // 50 gives 0.5, not 0.6.
            const float alpha = std::min(std::max(sample[3], 0.0f), 1.0f);
            const float opacity = alpha * opacityScale;
            lumo::math::Vec3f top(sample[0], sample[1], sample[2]);
            if (strength < 0.0f) {
                top = lumo::math::Vec3f(1.0f - sample[0], 1.0f - sample[1], 1.0f - sample[2]);
            }
            lumo::math::Vec3f base = constantBase;
            // Relies on the order of the border modes: those up to TbmTiled blend over the image,
            // later ones over the constant colour. A new mode's position in the enum therefore
            // decides its base.
            if (border <= TbmTiled) {
                if constexpr (kN > 1) {
                    base = lumo::math::Vec3f(toUnit(pixel[0]), toUnit(pixel[1]), toUnit(pixel[2]));
                } else {
                    // One-channel images blend in red alone; green and blue are filler and are not
                    // written back.
                    base = lumo::math::Vec3f(toUnit(pixel[0]), 0.0f, 0.0f);
                }
            }
            const lumo::math::Vec3f result = blendColors(base, top, blendMode, opacity);
            T* target = line + kN * x;
            target[0] = fromUnit<T>(result.x);
            if constexpr (kN > 1) {
                target[1] = fromUnit<T>(result.y);
                target[2] = fromUnit<T>(result.z);
            }
            if constexpr (kN == 4) {
                // The image's alpha is copied unconverted, so the texture changes colour but not
                // transparency.
                target[3] = pixel[3];
            }
        }
    }
}

// The texture formats the kernel is built for; any other is read at 16 bits.
inline constexpr lumo::imaging::RawPixelFormat kTextureFormats[4] = {
    lumo::imaging::PfRGB8, lumo::imaging::PfRGB16, lumo::imaging::PfRGBA8, lumo::imaging::PfRGBA16};

// Selects the kernel's instance for the image and texture formats, once per tile.
template <class Lanes>
void dispatchTextureTile(const TextureTile& tile, lumo::imaging::RawPixelFormat imageFormat,
                         lumo::imaging::RawPixelFormat textureFormat) {
    // The visitor receives the format as a type whose `value` is a compile-time constant, which
    // lets it serve as a template argument.
    lumo::imaging::dispatchKernelFormat(imageFormat, [&](auto image) {
        constexpr lumo::imaging::RawPixelFormat kImage = decltype(image)::value;
        const bool listed = lumo::imaging::visitFormat<kTextureFormats>(
            textureFormat,
            [&](auto texture) { computeFormat<kImage, decltype(texture)::value, Lanes>(tile); });
        if (!listed) {
            LUMO_FAIL_MSG("false", "Pixel format of texture not handled! Defaulting to PfRGBA16");
            computeFormat<kImage, lumo::imaging::PfRGBA16, Lanes>(tile);
        }
    });
}

}  // namespace texturekernel

// The two instance sets, each built in its own file: plain floats and SSE2 lanes.
void sampleTexturePlain(const TextureTile& tile, lumo::imaging::RawPixelFormat imageFormat,
                        lumo::imaging::RawPixelFormat textureFormat);
void sampleTextureSse2(const TextureTile& tile, lumo::imaging::RawPixelFormat imageFormat,
                       lumo::imaging::RawPixelFormat textureFormat);
}  // namespace filtering
}  // namespace lumo
