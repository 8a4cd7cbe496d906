/*
 * Runs the noise filter over one block of host samples and supplies the stages for it. filterTile
 * works out the rectangles backwards, from the output block through the margins of JPEG cleaning,
 * sharpening and the wavelet levels, then runs the stages forwards: optional debanding, conversion
 * to YCbCr, Reduce for denoising and blending, JPEG cleaning and conversion back. Working tiles
 * are held by smart pointers, so an early return frees what was already made. For CMYK a separate
 * black tile goes from the first conversion straight to the last, past the stages between.
 */
#include "plugin/rinmoor/filter/FilterTile.h"

#include <initializer_list>
#include <memory>

#include "classic/tile/lbFill.h"
#include "plugin/rinmoor/engine/rinmoor2_blending.h"
#include "plugin/rinmoor/engine/rinmoor2_jpegArtifacts.h"
#include "plugin/rinmoor/engine/rinmoor2_sharpen.h"
#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"
#include "plugin/rinmoor/filter/Debanding.h"

namespace {

// The transform is made by the engine, so the smart pointer has to release it through the
// library's own call instead of delete.
struct TransformDeleter {
    void operator()(lwave_Transform2D* transform) const { lwave_destroyTransform2D(transform); }
};
using TransformPtr = std::unique_ptr<lwave_Transform2D, TransformDeleter>;

}  // namespace

// The scaled image size is rounded up so that a partial last pixel still counts: a width of 1001
// at scale 4 gives (1001 + 3) / 4 = 251 columns. The scale must not be zero.
void ClipScaled(const TileSettings& s, lbRect* rect) {
    lbIntersect1(0, 0, (s.imageWidth + s.scale - 1) / s.scale,
                 (s.imageHeight + s.scale - 1) / s.scale, rect);
}

// Shared edges count as inside: x 10 with width 20 fits an outer x 0 with width 30, because 30 <=
// 30.
bool RectInside(const lbRect& inner, const lbRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

WorkingTile CreateTileYCbCr(const lbRect& rect, bool grayscale) {
    lbTile* made = nullptr;
    if (lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR, LB_BITMAP_PLANAR, &made) !=
        LB_ERROR_NONE) {
        return nullptr;
    }
    // Ownership is taken before the fill, so a failed fill frees the tile on return.
    WorkingTile tile(made);
    if (grayscale) {
        for (rinmoor2_Channel c : {rinmoor2_ChannelCb, rinmoor2_ChannelCr}) {
            lbTile view;
            // The view refers to the tile's own plane, so filling the view fills the tile and the
            // view itself needs no release.
            rinmoor2_pickChannel(tile.get(), c, &view);
            if (lbFillTileWorker_f32(0.5f, &view) != LB_ERROR_NONE) {
                return nullptr;
            }
        }
    }
    return tile;
}

WorkingTile CreateBlackTile(const lbRect& rect) {
    lbTile* made = nullptr;
    if (lbCreateTile(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1, LB_BITMAP_PLANAR, &made) !=
        LB_ERROR_NONE) {
        return nullptr;
    }
    return WorkingTile(made);
}

// Only the header is copied: the image points at the tile's samples and must not be used after
// they are freed.
lbImage ImageOf(const lbTile& tile) {
    lbImage image{};
    image.kind = LB_IMAGE_TILE;
    image.tile = tile;
    return image;
}

// Any mode other than grey, Lab and CMYK is converted as RGB. `black` is used for CMYK alone and
// may be null otherwise.
lbError ToYCbCr(ColourMode mode, const lbImage& image, lbTile* ycbcr, lbTile* black) {
    switch (mode) {
        case ColourModeGray:
            return rinmoor2_adobegrayscale2ycbcr(&image, ycbcr);
        case ColourModeLab:
            return rinmoor2_adobelab2ycbcr(&image, ycbcr);
        case ColourModeCMYK:
            return rinmoor2_adobecmyk2ycbcr(&image, ycbcr, black);
        default:
            return rinmoor2_adobergb2ycbcr(&image, ycbcr);
    }
}

// For CMYK, `black` must be the tile ToYCbCr filled from the same samples, since the YCbCr tile
// does not carry it.
lbError FromYCbCr(ColourMode mode, const lbTile* ycbcr, const lbTile* black, lbImage* image) {
    switch (mode) {
        case ColourModeGray:
            return rinmoor2_ycbcr2adobegrayscale(ycbcr, image);
        case ColourModeLab:
            return rinmoor2_ycbcr2adobelab(ycbcr, image);
        case ColourModeCMYK:
            return rinmoor2_ycbcr2adobecmyk(ycbcr, black, image);
        default:
            return rinmoor2_ycbcr2adobergb(ycbcr, image);
    }
}

lbError FillMask(const TileSettings& s, const lbTile* denoised, lbTile* mask) {
    switch (s.removal->mode) {
        // Control points get the full image size together with the factor between it and the tile,
        // 0.25 at scale 4. The priors matter in this mode only, which is why the preview compares
        // them only here.
        case RINMOOR2_MODE_CONTROL_POINTS:
            return rinmoor2_initializeBlendingMaskVelm(
                denoised, s.imageWidth, s.imageHeight, s.removal, mask, 1.0f / float(s.scale),
                float(s.priorLuminance), float(s.priorChroma));
        case RINMOOR2_MODE_COLOR_RANGES:
            return rinmoor2_initializeBlendingMaskMatrix(denoised, s.removal, mask);
        case RINMOOR2_MODE_GLOBAL:
            return rinmoor2_initializeBlendingMaskGlobal(s.removal, mask);
        default:
            // A mask left unfilled would blend whatever its memory held.
            return RINMOOR2_STAGE_FAILED;
    }
}

// Each channel goes through a forward transform, thresholds applied in place and a backward
// transform into its plane of `denoised`. With one channel the Cb and Cr planes are not written,
// so the caller must have filled them beforehand.
bool Denoise(const TileSettings& s, const lbTile* ycbcr, const lbTile* closest, const lbRect& rect,
             lbTile* denoised) {
    const int channels = s.channelCount == 1 ? 1 : 3;
    TransformPtr transform;
    for (int c = 0; c < channels; ++c) {
        const int levels = s.resolutionCounts[c];
        lbTile area{};
        area.rect = rect;
        lbTile needed{};
        if (rinmoor2_getRequiredRect(&rect, c, levels, &needed.rect) != LB_ERROR_NONE) {
            return false;
        }
        // One transform serves the channels in turn, as long as the engine can adapt it to the
        // next channel's rectangle and levels. If it cannot, the old one is released before its
        // replacement is made, so two are never held at once.
        if (!transform || rinmoor2_recycleTransform2D(&needed, c, LB_SAMPLE_FLOAT32, levels,
                                                      transform.get()) != LB_ERROR_NONE) {
            transform.reset();
            lwave_Transform2D* made = nullptr;
            if (rinmoor2_createTransform2D(&needed, c, LB_SAMPLE_FLOAT32, levels, &made) !=
                LB_ERROR_NONE) {
                return false;
            }
            transform.reset(made);
        }
        if (rinmoor2_forward(ycbcr, &area, c, transform.get()) != LB_ERROR_NONE ||
            rinmoor2_applyThresholds(closest, s.thresholds, c, transform.get(), transform.get()) !=
                LB_ERROR_NONE ||
            rinmoor2_backward(transform.get(), c, denoised) != LB_ERROR_NONE) {
            return false;
        }
    }
    return true;
}

// The result starts as `rectS` and can only grow. The transform always works on at most three
// channels, so a count of 4 still reads three level counts.
lbRect RequiredTransformUnion(const TileSettings& s, const lbRect& rectS) {
    lbRect rectD = rectS;
    const int channels = s.channelCount == 1 ? 1 : 3;
    for (int c = 0; c < channels; ++c) {
        lbRect needed = rectS;
        // A channel with a negative level count adds no margin; `needed` then stays equal to
        // `rectS`.
        if (s.resolutionCounts[c] >= 0 &&
            rinmoor2_getRequiredRect(&rectS, c, s.resolutionCounts[c], &needed) != LB_ERROR_NONE) {
            return lbRect{0, 0, -1, -1};
        }
        lbUnionTwoRects(&rectD, &needed, &rectD);
    }
    return rectD;
}

namespace {

// Denoises over S and blends the result into the unfiltered tile's place.
WorkingTile Reduce(const TileSettings& s, const lbTile* ycbcr, const lbRect& rectD,
                   const lbRect& rectS, const lbRect& rectA) {
    // The closest colours are made over D, not S, because the thresholds are applied to
    // coefficients that reach into the margin of the wavelet levels.
    lbTile* closestMade = nullptr;
    if (rinmoor2_createClosestColorImage(ycbcr, &rectD, &closestMade) != LB_ERROR_NONE) {
        return nullptr;
    }
    WorkingTile closest(closestMade);
    // Chroma is preset to 0.5 whatever the mode, so a single-channel Denoise leaves neutral
    // planes.
    WorkingTile denoised = CreateTileYCbCr(rectS, true);
    if (!denoised || !Denoise(s, ycbcr, closest.get(), rectS, denoised.get())) {
        return nullptr;
    }
    lbTile* maskMade = nullptr;
    if (rinmoor2_createBlendingMask(&rectS, &maskMade) != LB_ERROR_NONE) {
        return nullptr;
    }
    WorkingTile mask(maskMade);
    if (FillMask(s, denoised.get(), mask.get()) != LB_ERROR_NONE) {
        return nullptr;
    }
    // A value outside 0 to 1, or a NaN, fails this test and turns edge preservation off.
    // filterTile must use the same test, because it adds the sharpening margin between A and S
    // only when it passes.
    if (s.edgePreservation >= 0.0 && s.edgePreservation <= 1.0) {
        if (WorkingTile sharpened = CreateTileYCbCr(rectS, false)) {
            if (rinmoor2_sharpen(denoised.get(), mask.get(), &rectA, s.profile, sharpened.get(),
                                 1.0f / float(s.scale),
                                 float(s.edgePreservation)) != LB_ERROR_NONE) {
                return nullptr;
            }
            denoised = std::move(sharpened);
        }
    }
    // The blend is written over the denoised tile, which is not needed afterwards. The preview
    // keeps its denoised tile for later updates and therefore blends into another one.
    if (rinmoor2_performBlending(ycbcr, denoised.get(), mask.get(), denoised.get()) !=
        LB_ERROR_NONE) {
        return nullptr;
    }
    return denoised;
}

}  // namespace

lbChannelDetails ChannelDetailsOf(ColourMode mode) {
    switch (mode) {
        case ColourModeCMYK:
            return LB_CHANNELS_CMYK;
        case ColourModeGray:
            return LB_CHANNELS_GREY;
        case ColourModeLab:
            return LB_CHANNELS_LAB;
        default:
            return LB_CHANNELS_RGB;
    }
}

lbTile* CreateTileForBuffer(const HostBlock& block, int depth, lbChannelDetails details,
                            int access) {
    auto* tile = new lbTile{};
    tile->rect = block.rect;
    // A depth of 1 byte means 8-bit samples; every other depth is taken as 16-bit.
    tile->sampleType = depth == 1 ? LB_SAMPLE_UINT8 : LB_SAMPLE_UINT16;
    tile->channelDetails = details;
    tile->flags = access;
    tile->channelStride = block.channelStep;
    tile->rowStride = block.rowStep;
    tile->pixelStride = block.columnStep;
    tile->data = static_cast<unsigned char*>(block.data);
    return tile;
}

bool filterTile(const TileSettings& s, const HostBlock& in, const HostBlock& out) {
    if (!in.data || !out.data) {
        return false;
    }
    // JPEG cleaning runs at full size only; at any other scale neither the stage nor its margin is
    // used.
    const bool jpegPass = s.removeJpegArtefacts && s.scale == 1;
    // A is what JPEG cleaning reads, S what sharpening reads and D what the wavelet levels read. A
    // stage that is off adds nothing, so with all of them off the three equal the output
    // rectangle.
    lbRect rectA = out.rect;
    if (jpegPass) {
        if (rinmoor2_getRequiredJPGArtifactsRect(&out.rect, &rectA) != LB_ERROR_NONE) {
            return false;
        }
        ClipScaled(s, &rectA);
    }
    lbRect rectS = rectA;
    if (s.edgePreservation >= 0.0 && s.edgePreservation <= 1.0 && s.thresholds) {
        if (rinmoor2_getRequiredSharpenRect(&rectA, &rectS) != LB_ERROR_NONE) {
            return false;
        }
        ClipScaled(s, &rectS);
    }
    // Without thresholds there is no transform, and D is simply S. A negative width is the refusal
    // of RequiredTransformUnion and has to be caught before clipping.
    lbRect rectD = s.thresholds ? RequiredTransformUnion(s, rectS) : rectS;
    if (rectD.width < 0) {
        return false;
    }
    ClipScaled(s, &rectD);
    // The host delivered the input rectangle only; reading beyond it would read
    // whatever lies next to the buffer.
    if (!RectInside(rectD, in.rect) || !RectInside(out.rect, rectD)) {
        return false;
    }
    const bool grayscale = s.colourMode == ColourModeGray;
    WorkingTile ycbcr = CreateTileYCbCr(rectD, grayscale);
    if (!ycbcr) {
        return false;
    }
    const lbChannelDetails details = ChannelDetailsOf(s.colourMode);
    // The smart pointer deletes the header alone; the samples remain the host's.
    std::unique_ptr<lbTile> input(CreateTileForBuffer(in, s.depth, details, 0x11));
    lbImage source = ImageOf(*input);
    WorkingTile debanded;
    if (s.debandingFlags != 0) {
        lbTile* made = nullptr;
        if (lbCreateTile(&rectD, input->sampleType, details, LB_BITMAP_INTERLEAVED, &made) !=
            LB_ERROR_NONE) {
            return false;
        }
        debanded.reset(made);
        lbImage working = ImageOf(*debanded);
        if (rinmoor2_debanding(&source, &working, &rectD, s.scale, s.debandingFlags,
                               s.debandingStrength) != LB_ERROR_NONE) {
            return false;
        }
        // From here on the source refers to the samples held by `debanded`, which therefore has to
        // live until the conversion below is done.
        source = working;
    }
    WorkingTile black;
    if (s.colourMode == ColourModeCMYK) {
        black = CreateBlackTile(rectD);
        if (!black) {
            return false;
        }
    }
    if (ToYCbCr(s.colourMode, source, ycbcr.get(), black.get()) != LB_ERROR_NONE) {
        return false;
    }
    WorkingTile result = std::move(ycbcr);
    if (s.thresholds) {
        result = Reduce(s, result.get(), rectD, rectS, rectA);
        if (!result) {
            return false;
        }
    }
    if (jpegPass) {
        if (WorkingTile cleaned = CreateTileYCbCr(rectA, false)) {
            // The cleaned samples cover the output block only; the rest of A serves as surrounding
            // input. They go to a second tile, so the stage never reads what it has just written.
            if (rinmoor2_removeJPGArtifacts(result.get(), &out.rect, cleaned.get()) !=
                LB_ERROR_NONE) {
                return false;
            }
            result = std::move(cleaned);
        }
    }
    // The host's output is first written here, so a failure in an earlier stage leaves it as it
    // was.
    std::unique_ptr<lbTile> output(CreateTileForBuffer(out, s.depth, details, 0x13));
    lbImage target = ImageOf(*output);
    return FromYCbCr(s.colourMode, result.get(), black.get(), &target) == LB_ERROR_NONE;
}
