// The noise filter on a preview buffer: the chain of the final render at the
// buffer's scale, with each stage's result kept in the noise buffer so that a
// change recomputes only the stages that depend on it.
#include <cstring>

#include "classic/preview/filtering/PreviewBufferRinmoor2.h"
#include "classic/tile/lbCopy.h"
#include "plugin/rinmoor/engine/rinmoor2_blending.h"
#include "plugin/rinmoor/engine/rinmoor2_jpegArtifacts.h"
#include "plugin/rinmoor/engine/rinmoor2_sharpen.h"
#include "plugin/rinmoor/filter/Debanding.h"
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"

// StoredEntry and StoreSettings copy entries as raw bytes, so a difference in size would shift or
// cut off the stored settings.
static_assert(sizeof(rinmoor2_UIEntry) == sizeof(PreviewBufferRinmoor2::blendingEntries[0]),
              "a blending entry holds one removal entry");

namespace {

// Answered when a stage could not run; the buffer then stays invalid and the
// next update tries again.
constexpr int kPreviewFailed = -108;

// Positions are rounded down and sizes up: x 8 and width 9 at scale 4 become x 2 and width (9 + 3)
// / 4 = 3. A rectangle that is not empty therefore never shrinks to nothing.
lbRect Scaled(const wxRect& r, int s) {
    return lbRect{r.x / s, r.y / s, (r.width + s - 1) / s, (r.height + s - 1) / s};
}

wxRect ToWx(const lbRect& r) {
    return wxRect(r.x, r.y, r.width, r.height);
}

struct Samples {
    HostBlock block{};
    bool ok = false;
};

// `load` selects GetData for samples that will be read; otherwise GetPtr only supplies the address
// to write to. The block is filled in even when the call fails, so `ok` must be tested before its
// address is used.
Samples BufferSamples(PreviewBuffer* buffer, const wxRect& rect, int s, bool load) {
    Samples samples;
    void* at = nullptr;
    int col = 0, row = 0, plane = 0;
    samples.ok = load ? buffer->GetData(rect, s, &at, &col, &row, &plane, false)
                      : buffer->GetPtr(rect, s, &at, &col, &row, &plane, false);
    samples.block = HostBlock{Scaled(rect, s), col, row, plane, at};
    return samples;
}

// Clearing the pointer matters as much as freeing the tile: ApplyFilter takes a null cached tile
// to mean that the stage has to run again.
void Destroy(lbTile** tile) {
    if (*tile != nullptr) {
        lbDestroyTile(*tile);
        *tile = nullptr;
    }
}

rinmoor2_UIEntry StoredEntry(const PreviewBufferRinmoor2& buffer, int i) {
    rinmoor2_UIEntry entry;
    std::memcpy(&entry, buffer.blendingEntries[i], sizeof entry);
    return entry;
}

// Floats compare for equality; a NaN on either side is a difference.
bool Differs(double a, double b) {
    // Because a NaN differs even from itself, a NaN among the compared settings makes the mask be
    // filled again on every update.
    return !(a == b);
}

bool AmountsDiffer(const rinmoor2_UIEntry& a, const rinmoor2_UIEntry& b) {
    return Differs(a.luminanceAmount, b.luminanceAmount) || Differs(a.chromaAmount, b.chromaAmount);
}

bool ColourDiffers(const rinmoor2_UIEntry& a, const rinmoor2_UIEntry& b) {
    return Differs(a.colorY, b.colorY) || Differs(a.colorCb, b.colorCb) ||
           Differs(a.colorCr, b.colorCr);
}

// Limits loops and copies to the entries that exist: -1 gives 0, and anything above
// RINMOOR2_MAX_ENTRIES gives that maximum. The unlimited count is still what gets stored and
// compared.
int EntryCount(int count) {
    return count < 0 ? 0 : (count > RINMOOR2_MAX_ENTRIES ? RINMOOR2_MAX_ENTRIES : count);
}

// Whether the removal settings differ from those the buffer's mask was made with.
bool ParamsModified(const PreviewBufferRinmoor2& buffer, const Rinmoor2FilterData& data) {
    const rinmoor2_UIParams& p = data.removalSettings;
    // Each mode compares only the values its mask depends on, so a change to a setting the mode
    // ignores does not cause a refill.
    if (p.mode != buffer.blendingMode) {
        return true;
    }
    switch (p.mode) {
        case RINMOOR2_MODE_CONTROL_POINTS:
            if (Differs(data.priorLuminanceAmount, buffer.blendingValues[0]) ||
                Differs(data.priorChromaAmount, buffer.blendingValues[1]) ||
                p.count != buffer.blendingCount) {
                return true;
            }
            for (int i = 0; i < EntryCount(p.count); ++i) {
                const rinmoor2_UIEntry stored = StoredEntry(buffer, i);
                const rinmoor2_UIEntry& e = p.entries[i];
                // Position and radius count for control points only; the colour ranges below
                // compare just colours and amounts.
                if (e.x != stored.x || e.y != stored.y || Differs(e.radius, stored.radius) ||
                    ColourDiffers(e, stored) || AmountsDiffer(e, stored)) {
                    return true;
                }
            }
            return false;
        case RINMOOR2_MODE_COLOR_RANGES:
            if (p.count != buffer.blendingCount) {
                return true;
            }
            for (int i = 0; i < EntryCount(p.count); ++i) {
                const rinmoor2_UIEntry stored = StoredEntry(buffer, i);
                if (ColourDiffers(p.entries[i], stored) || AmountsDiffer(p.entries[i], stored)) {
                    return true;
                }
            }
            return false;
        case RINMOOR2_MODE_GLOBAL:
            // Global removal has a single pair of amounts, held in the first entry, so the entry
            // count plays no part.
            return AmountsDiffer(p.entries[0], StoredEntry(buffer, 0));
        default:
            return false;
    }
}

// Remembers the removal settings the mask was filled from.
void StoreSettings(PreviewBufferRinmoor2* buffer, const Rinmoor2FilterData& data) {
    const rinmoor2_UIParams& p = data.removalSettings;
    buffer->blendingMode = p.mode;
    buffer->blendingCount = p.count;
    // For the global mode one entry is copied whatever the count says, because ParamsModified
    // reads entry 0 there even when the count is 0.
    std::memcpy(
        buffer->blendingEntries, p.entries,
        sizeof(rinmoor2_UIEntry) * (p.mode == RINMOOR2_MODE_GLOBAL ? 1 : EntryCount(p.count)));
    buffer->blendingValues[0] = data.priorLuminanceAmount;
    buffer->blendingValues[1] = data.priorChromaAmount;
}

}  // namespace

PreviewBuffer* Rinmoor2Filter::CreateFilterBuffer(const wxRect& rect, int scale, int mode,
                                                  const wxRect& inRect, PreviewBuffer* source,
                                                  FilterData* data, ColourConverter* converter) {
    auto* buffer = new PreviewBufferRinmoor2(rect, scale, _layout, mode, inRect, source, this, data,
                                             _imageSize);
    // A buffer whose mode differs from the filter's own also needs a compatible buffer in the
    // filter's mode, set up with the converter.
    if (mode != _mode) {
        buffer->InitCompatibleBuf(_mode, converter);
    }
    return buffer;
}

// Returns at once when a mask exists, its settings still hold and `force` is off. `force` is how
// the caller reports that the picture the mask is derived from has changed, which the comparison
// of settings cannot show.
int Rinmoor2Filter::CreateBlendingMask(PreviewBufferRinmoor2* buffer, Rinmoor2FilterData* data,
                                       const lbTile* denoised, bool force) {
    const bool changed = ParamsModified(*buffer, *data);
    if (buffer->blendingMask != nullptr && !changed && !force) {
        return LB_ERROR_NONE;
    }
    const TileSettings settings = SettingsFor(*data, buffer->GetScaleDenominator());
    // The mask's rectangle follows from the buffer's rectangle, the scale and the image size, not
    // from the removal settings. It is therefore allocated once and later refilled in place, with
    // the margins of sharpening and JPEG cleaning included even if those are off.
    if (buffer->blendingMask == nullptr) {
        lbRect rect = Scaled(buffer->GetRect(), buffer->GetScaleDenominator());
        lbError result = rinmoor2_getRequiredSharpenRect(&rect, &rect);
        ClipScaled(settings, &rect);
        if (result == LB_ERROR_NONE) {
            result = rinmoor2_getRequiredJPGArtifactsRect(&rect, &rect);
        }
        ClipScaled(settings, &rect);
        if (result == LB_ERROR_NONE) {
            result = rinmoor2_createBlendingMask(&rect, &buffer->blendingMask);
        }
        if (result != LB_ERROR_NONE) {
            return result;
        }
    }
    // A failed fill leaves a mask that no stored settings describe: the next
    // update fills it again.
    const lbError result = FillMask(settings, denoised, buffer->blendingMask);
    if (result == LB_ERROR_NONE) {
        StoreSettings(buffer, *data);
    } else {
        buffer->blendingMode = -1;
    }
    return result;
}

// Returns 0 on success and kPreviewFailed otherwise. The cached stages depend on each other in
// order: input tile, closest colours, denoised tile, mask. A new debanding strength redoes all
// four, while a new removal amount refills the mask only. Blending, JPEG cleaning and the
// conversion back run on every call.
int Rinmoor2Filter::ApplyFilter(PreviewBufferFiltered* filtered, FilterData* base) {
    if (filtered == nullptr) {
        return kPreviewFailed;
    }
    const int s = filtered->GetScaleDenominator();
    const lbRect rectB = Scaled(filtered->GetRect(), s);
    // An empty buffer counts as done, before any samples are requested.
    if (rectB.width == 0 || rectB.height == 0) {
        return 0;
    }
    PreviewBuffer* source = filtered->GetOrigBuffer();
    auto* buffer = dynamic_cast<PreviewBufferRinmoor2*>(filtered);
    auto* data = dynamic_cast<Rinmoor2FilterData*>(base);
    const Samples out = BufferSamples(filtered, filtered->GetRect(), s, false);
    if (!out.ok) {
        return kPreviewFailed;
    }
    // Without this filter's own buffer and data there is nowhere to keep stages, so the samples go
    // to the overload for plain blocks. A source that is absent or did not load is passed on as a
    // null address.
    if (buffer == nullptr || data == nullptr) {
        Samples in;
        if (source != nullptr) {
            in = BufferSamples(source, filtered->GetOrigRect(), s, true);
        }
        const HostBlock& i = in.block;
        return ApplyFilter(s, ToWx(i.rect), i.columnStep, i.rowStep, i.channelStep,
                           in.ok ? i.data : nullptr, ToWx(out.block.rect), out.block.columnStep,
                           out.block.rowStep, out.block.channelStep, out.block.data, base);
    }
    if (source == nullptr || _colourMode < ColourModeRGB || _colourMode > ColourModeLab) {
        return kPreviewFailed;
    }
    const TileSettings settings = SettingsFor(*data, s);
    // Unlike filterTile, both margins are taken whether or not sharpening and JPEG cleaning are
    // on. The cached tiles made over S then keep their size when either is switched.
    lbRect rectA = rectB;
    lbRect rectS = rectB;
    if (rinmoor2_getRequiredJPGArtifactsRect(&rectB, &rectA) != LB_ERROR_NONE) {
        return kPreviewFailed;
    }
    ClipScaled(settings, &rectA);
    if (rinmoor2_getRequiredSharpenRect(&rectA, &rectS) != LB_ERROR_NONE) {
        return kPreviewFailed;
    }
    ClipScaled(settings, &rectS);
    lbRect rectD = RequiredTransformUnion(settings, rectS);
    if (rectD.width < 0) {
        return kPreviewFailed;
    }
    ClipScaled(settings, &rectD);
    const bool grayscale = _colourMode == ColourModeGray;

    // The source in the engine's YCbCr form, kept while the debanding settings hold.
    const bool inputChanged = buffer->inputKeys[0] != data->debandingFlags ||
                              buffer->inputKeys[1] != data->debandingStrength;
    // This flag is also used further down: new input makes the closest colours, the denoised tile
    // and the mask out of date too.
    const bool rebuildInput = buffer->inputTile == nullptr || inputChanged;
    if (rebuildInput) {
        // The old tiles go first and the keys are updated last. A failure in between leaves the
        // input tile null, which makes the next call rebuild it.
        Destroy(&buffer->inputTile);
        Destroy(&buffer->keyTile);
        // The source's whole rectangle is loaded and converted, not just D, so the input tile
        // covers all of O.
        const Samples in = BufferSamples(source, source->GetRect(), s, true);
        const lbRect rectO = in.block.rect;
        // The source must hold everything the wavelet levels read.
        if (!in.ok || !RectInside(rectD, rectO)) {
            return kPreviewFailed;
        }
        WorkingTile ycbcr = CreateTileYCbCr(rectO, grayscale);
        const lbChannelDetails details = ChannelDetailsOf(_colourMode);
        std::unique_ptr<lbTile> wrapped(CreateTileForBuffer(in.block, _depth, details, 0x11));
        lbImage image = ImageOf(*wrapped);
        WorkingTile debanded;
        if (_colourMode == ColourModeRGB && data->debandingFlags != 0) {
            lbTile* made = nullptr;
            if (lbCreateTile(&rectO, wrapped->sampleType, details, LB_BITMAP_PLANAR, &made) !=
                LB_ERROR_NONE) {
                return kPreviewFailed;
            }
            debanded.reset(made);
            // Outside D the debanding image holds the source itself.
            lbImage working = ImageOf(*debanded);
            // The copy has to come before the debanding, which writes D only; the other way round
            // it would overwrite the debanded samples.
            if (lbCopyTile2Tile(wrapped.get(), &rectO, 0, 0, debanded.get()) != LB_ERROR_NONE ||
                rinmoor2_debanding(&image, &working, &rectD, s, data->debandingFlags,
                                   data->debandingStrength) != LB_ERROR_NONE) {
                return kPreviewFailed;
            }
            image = working;
        }
        WorkingTile black;
        if (_colourMode == ColourModeCMYK) {
            black = CreateBlackTile(rectO);
        }
        // The tile checks stand first so that the conversion never receives a tile that could not
        // be made. This is also where a failed black tile is caught.
        if (!ycbcr || (_colourMode == ColourModeCMYK && !black) ||
            ToYCbCr(_colourMode, image, ycbcr.get(), black.get()) != LB_ERROR_NONE) {
            return kPreviewFailed;
        }
        // The buffer now owns both tiles. The key tile is null except for CMYK, where the final
        // conversion needs the black again on every update, even when the input is not rebuilt.
        buffer->inputTile = ycbcr.release();
        buffer->keyTile = black.release();
        buffer->inputKeys[0] = data->debandingFlags;
        buffer->inputKeys[1] = data->debandingStrength;
    }

    // The result gets a fresh tile on each call, because blending into the input or the denoised
    // tile would spoil what later calls reuse.
    WorkingTile result = CreateTileYCbCr(rectA, false);
    if (!result) {
        return kPreviewFailed;
    }
    // Generation 0 stands for no profile, and the same 0 in `denoisedKey` says that no denoised
    // picture is valid.
    if (data->profileGeneration != 0) {
        // The closest colours depend on the input but not on the profile, so a new profile
        // generation alone keeps them.
        if (buffer->closestColourTile == nullptr || rebuildInput) {
            Destroy(&buffer->closestColourTile);
            if (rinmoor2_createClosestColorImage(buffer->inputTile, &rectD,
                                                 &buffer->closestColourTile) != LB_ERROR_NONE) {
                // Clearing the pointer makes the next call create the tile again and keeps Destroy
                // away from whatever the failed call left.
                buffer->closestColourTile = nullptr;
                return kPreviewFailed;
            }
        }
        bool recomputed = false;
        if (buffer->denoisedTile == nullptr) {
            // For a grey image Cb and Cr are preset to 0.5 here, once. Later passes reuse this
            // tile.
            buffer->denoisedTile = CreateTileYCbCr(rectS, grayscale).release();
            if (buffer->denoisedTile == nullptr) {
                return kPreviewFailed;
            }
            recomputed = true;
        } else {
            recomputed = buffer->denoisedKey != data->profileGeneration || rebuildInput;
        }
        if (recomputed) {
            // Recorded only once denoised, so that a failure is retried.
            buffer->denoisedKey = 0;
            if (!Denoise(settings, buffer->inputTile, buffer->closestColourTile, rectS,
                         buffer->denoisedTile)) {
                return kPreviewFailed;
            }
            buffer->denoisedKey = data->profileGeneration;
        }
        // A recomputed picture forces the refill even if no removal setting changed, since the
        // mask is filled from that picture.
        if (CreateBlendingMask(buffer, data, buffer->denoisedTile, recomputed) != LB_ERROR_NONE) {
            return kPreviewFailed;
        }
        lbError blended = LB_ERROR_NONE;
        // Above scale 7 the preview leaves edge preservation out and blends the denoised tile
        // directly; filterTile has no such limit.
        if (data->edgePreservation >= 0.0 && data->edgePreservation <= 1.0 && s <= 7) {
            WorkingTile sharpened = CreateTileYCbCr(rectS, false);
            if (!sharpened) {
                return kPreviewFailed;
            }
            blended =
                rinmoor2_sharpen(buffer->denoisedTile, buffer->blendingMask, &rectA, &data->profile,
                                 sharpened.get(), 1.0f / float(s), float(data->edgePreservation));
            if (blended == LB_ERROR_NONE) {
                blended = rinmoor2_performBlending(buffer->inputTile, sharpened.get(),
                                                   buffer->blendingMask, result.get());
            }
        } else {
            blended = rinmoor2_performBlending(buffer->inputTile, buffer->denoisedTile,
                                               buffer->blendingMask, result.get());
        }
        if (blended != LB_ERROR_NONE) {
            return kPreviewFailed;
        }
    } else {
        // A key other than 0 means the mask was last filled from a denoised picture, so it has to
        // be filled again from the input. After a generation of 5 drops to 0, that happens on the
        // first call; the key is then 0 and the mask can be kept.
        const bool force = rebuildInput || buffer->denoisedKey != 0;
        buffer->denoisedKey = 0;
        if (lbCopyTile2Tile(buffer->inputTile, &rectS, 0, 0, result.get()) != LB_ERROR_NONE ||
            CreateBlendingMask(buffer, data, buffer->inputTile, force) != LB_ERROR_NONE) {
            return kPreviewFailed;
        }
    }
    // As in the final render, cleaning runs at full size only. It delivers B and uses the rest of
    // A as surroundings.
    if (data->removeJpegArtefacts && s == 1) {
        WorkingTile cleaned = CreateTileYCbCr(rectA, false);
        if (!cleaned ||
            rinmoor2_removeJPGArtifacts(result.get(), &rectB, cleaned.get()) != LB_ERROR_NONE) {
            return kPreviewFailed;
        }
        result = std::move(cleaned);
    }
    // The preview's own samples are first written here; the stages above work on separate tiles.
    std::unique_ptr<lbTile> target(
        CreateTileForBuffer(out.block, _depth, ChannelDetailsOf(_colourMode), 0x13));
    lbImage image = ImageOf(*target);
    return FromYCbCr(_colourMode, result.get(), buffer->keyTile, &image) == LB_ERROR_NONE
               ? 0
               : kPreviewFailed;
}
