/*
 * Measures the noise of the host's image without a dialog. doAutoProfile first has
 * doAutoChooseFeatureSet walk the filter area in squares to choose rectangles, then
 * MeasureAndProfile reads those rectangles from the host again and turns their traits into a
 * profile. Both get their pixels from doCreateYCbCrTile, which asks the host for a rectangle
 * through the shared gFilterRecord and converts it to a float tile that the caller must destroy.
 * The first error ends the work and is returned to the caller.
 */
#include "plugin/rinmoor/bundle/Profiling.h"

#include <memory>

#include "classic/host/PSDim.h"
#include "plugin/rinmoor/bundle/PluginGlobals.h"
#include "plugin/rinmoor/engine/rinmoor2_autoChoose.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

namespace {

constexpr int kCandidate = 512;

// highestPlane is zero-based: 2 for RGB asks the host for planes 0 to 2.
struct Channels {
    lbChannelDetails details;
    int highestPlane;
};

// The modes come in pairs of 8 and 16 bits, such as 3 and 11 for RGB. Another mode returns false
// and leaves channels as it was.
bool ChannelsOf(int imageMode, Channels* channels) {
    switch (imageMode) {
        case 1:
        case 10:
            *channels = {LB_CHANNELS_GREY, 0};
            return true;
        case 3:
        case 11:
            *channels = {LB_CHANNELS_RGB, 2};
            return true;
        case 4:
        case 13:
            *channels = {LB_CHANNELS_CMYK, 3};
            return true;
        case 9:
        case 12:
            *channels = {LB_CHANNELS_LAB, 2};
            return true;
        default:
            return false;
    }
}

bool IsSixteenBit(int imageMode) {
    return imageMode >= 10 && imageMode <= 13;
}

lbError Convert(lbChannelDetails details, const lbImage* source, lbTile* tile) {
    switch (details) {
        case LB_CHANNELS_GREY:
            return rinmoor2_adobegrayscale2ycbcr(source, tile);
        case LB_CHANNELS_LAB:
            return rinmoor2_adobelab2ycbcr(source, tile);
        // CMYK conversion needs a one-channel scratch tile of the same rectangle, which is
        // released here on success and on failure.
        case LB_CHANNELS_CMYK: {
            lbTile* work = nullptr;
            lbError error = lbCreateTile(&tile->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1,
                                         LB_BITMAP_PLANAR, &work);
            if (error == LB_ERROR_NONE) {
                error = rinmoor2_adobecmyk2ycbcr(source, tile, work);
            }
            lbDestroyTile(work);
            return error;
        }
        default:
            return rinmoor2_adobergb2ycbcr(source, tile);
    }
}

// The destructor frees the engine's data on each way out of doAutoChooseFeatureSet once this
// exists, the early error returns included.
struct ChoiceData {
    rinmoor2_AutoChooseFeatureSetData data{};
    ~ChoiceData() { rinmoor2_cleanupAutoChooseFeatureSetData(&data); }
};

}  // namespace

int doCreateYCbCrTile(const wxRect& rect, lbTile** tile) {
    *tile = nullptr;
    Channels channels{};
    if (!ChannelsOf(gFilterRecord->imageMode, &channels)) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    // Just the input is needed, so output and mask are asked for at a single pixel.
    PSDimSetOutRect(gFilterRecord, wxRect(0, 0, 1, 1));
    PSDimSetMaskRect(gFilterRecord, wxRect(0, 0, 1, 1));
    PSDimSetInRect(gFilterRecord, rect);
    gFilterRecord->inLoPlane = 0;
    gFilterRecord->inHiPlane = int16(channels.highestPlane);
    // Rates are 16.16 fixed-point numbers, so 0x10000 is 1.0: one sample for each image pixel.
    gFilterRecord->inputRate = 0x10000;
    gFilterRecord->maskRate = 0x10000;
    gFilterRecord->wantLayout = piLayoutTraditional;
    // advanceState makes the host deliver the requested rectangle within this call, so the fields
    // above must be set before it.
    if (!gFilterRecord->advanceState || gFilterRecord->advanceState() != noErr ||
        !gFilterRecord->inData) {
        return LB_ERROR_FAILED;
    }
    lbImage source{};
    source.kind = LB_IMAGE_TILE;
    source.tile.rect = lbRect{rect.x, rect.y, rect.width, rect.height};
    source.tile.sampleType =
        IsSixteenBit(gFilterRecord->imageMode) ? LB_SAMPLE_UINT16 : LB_SAMPLE_UINT8;
    source.tile.channelDetails = channels.details;
    source.tile.flags = 17;
    // The strides are the host's own and the tile borrows inData without a copy. Conversion must
    // be done before the next advanceState, which may replace that buffer.
    source.tile.channelStride = gFilterRecord->inPlaneBytes;
    source.tile.rowStride = gFilterRecord->inRowBytes;
    source.tile.pixelStride = gFilterRecord->inColumnBytes;
    source.tile.data = static_cast<unsigned char*>(gFilterRecord->inData);
    lbTile* made = nullptr;
    lbError error = lbCreateTile(&source.tile.rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR,
                                 LB_BITMAP_PLANAR, &made);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    error = Convert(channels.details, &source, made);
    if (error != LB_ERROR_NONE) {
        lbDestroyTile(made);
        return error;
    }
    *tile = made;
    return LB_ERROR_NONE;
}

int doAutoChooseFeatureSet(rinmoor2_FeatureSet* set) {
    const wxRect area = PSDimGetFilterRect(gFilterRecord);
    if (area.width < 32 || area.height < 32) {
        set->count = 0;
        return LB_ERROR_FAILED;
    }
    ChoiceData choice;
    const lbRect whole{area.x, area.y, area.width, area.height};
    lbError error = rinmoor2_initializeAutoChooseFeatureSetData(&whole, &choice.data);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    // GetBottom and GetRight are inclusive in wxWidgets, hence the + 1. An area 1000 high from 0
    // gives tops 0 and 512, and the second square is cut to a height of 488.
    for (int top = area.y; top < area.GetBottom() + 1; top += kCandidate) {
        for (int left = area.x; left < area.GetRight() + 1; left += kCandidate) {
            const wxRect candidate = wxRect(left, top, kCandidate, kCandidate).Intersect(area);
            lbTile* tile = nullptr;
            error = doCreateYCbCrTile(candidate, &tile);
            if (error == LB_ERROR_NONE) {
                error = rinmoor2_addToAutoChooseFeatureSetData(tile, &choice.data);
            }
            lbDestroyTile(tile);
            if (error != LB_ERROR_NONE) {
                return error;
            }
        }
    }
    return rinmoor2_autoChooseFeatureSet(&choice.data, set);
}

namespace {

int MeasureAndProfile(const rinmoor2_FeatureSet* set, rinmoor2_Profile* profile) {
    auto traits = std::make_unique<rinmoor2_FeatureTraitSet>();
    traits->count = set->count;
    // The count is checked before the loop because it bounds the index into rects and traits; zero
    // passes and measures nothing.
    if (set->count < 0 || set->count > RINMOOR2_MAX_FEATURES) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    for (int i = 0; i < set->count; ++i) {
        const lbRect& r = set->rects[i];
        lbTile* tile = nullptr;
        lbError error = doCreateYCbCrTile(wxRect(r.x, r.y, r.width, r.height), &tile);
        if (error == LB_ERROR_NONE) {
            error = rinmoor2_measureFeature(tile, &r, &traits->traits[i]);
        }
        lbDestroyTile(tile);
        if (error != LB_ERROR_NONE) {
            return error;
        }
    }
    return rinmoor2_traitSetToProfile(traits.get(), profile);
}

}  // namespace

int doCreateProfile(rinmoor2_FeatureSet* set, rinmoor2_Profile* profile) {
    return MeasureAndProfile(set, profile);
}

int doAutoProfile(rinmoor2_Profile* profile) {
    auto set = std::make_unique<rinmoor2_FeatureSet>();
    const int error = doAutoChooseFeatureSet(set.get());
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return MeasureAndProfile(set.get(), profile);
}
