/*
 * Measures noise for the dialog from image areas loaded in the background. A helper queues one
 * PreviewBufferPS with the FilterThreadManager; when it is filled, BufferUpdated passes it to the
 * helper's Process, which converts it to a float YCbCr tile, feeds the engine, and queues the next
 * area or sets StateDone. An error at any step ends in StateFailed. AutoChooseHelper walks the
 * filter rectangle tile by tile to pick a feature set, and CreateProfileHelper measures the areas
 * of such a set to build a profile.
 */
#include "plugin/rinmoor/dialog/MeasureLinks.h"

#include <algorithm>

#include "classic/host/PSDim.h"
#include "classic/host/PreviewBufferPS.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"

namespace {

// The default branch treats the data as RGB. That holds because CreateYCbCrTile has already turned
// away modes for which DetailsOf has no channel layout.
lbError Convert(ColourMode mode, const lbImage* source, lbTile* tile) {
    switch (mode) {
        case ColourModeGray:
            return rinmoor2_adobegrayscale2ycbcr(source, tile);
        case ColourModeLab:
            return rinmoor2_adobelab2ycbcr(source, tile);
        case ColourModeCMYK: {
            // Measuring needs no black codes: the side tile is dropped at once.
            lbTile* black = nullptr;
            lbError error = lbCreateTile(&tile->rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_1,
                                         LB_BITMAP_PLANAR, &black);
            if (error == LB_ERROR_NONE) {
                error = rinmoor2_adobecmyk2ycbcr(source, tile, black);
                // Runs whether or not the conversion succeeded, so the side tile does not leak on
                // an error.
                lbDestroyTile(black);
            }
            return error;
        }
        default:
            return rinmoor2_adobergb2ycbcr(source, tile);
    }
}

lbChannelDetails DetailsOf(ColourMode mode) {
    switch (mode) {
        case ColourModeRGB:
            return LB_CHANNELS_RGB;
        case ColourModeCMYK:
            return LB_CHANNELS_CMYK;
        case ColourModeGray:
            return LB_CHANNELS_GREY;
        case ColourModeLab:
            return LB_CHANNELS_LAB;
    }
    // Reached by modes outside the four above; CreateYCbCrTile turns this value into an error
    // before any data is fetched.
    return LB_CHANNELS_NONE;
}

}  // namespace

MeasureLink::MeasureLink(FilterRecord* record, FilterThreadManager* manager)
    : manager(manager), record(record) {}

// The buffer is non-null only while a load is outstanding. This link's reference is given up
// first, and the buffer is deleted here only if the manager really let go of it.
MeasureLink::~MeasureLink() {
    if (buffer != nullptr) {
        buffer->Release(this);
        // A buffer the manager is still loading is freed by the manager.
        if (manager->RemoveBuffer(buffer)) {
            delete buffer;
        }
    }
}

// Overwrites the buffer field, so no other load may be outstanding. The reference is taken before
// the manager gets the buffer.
void MeasureLink::Queue(const wxRect& rect) {
    buffer = new PreviewBufferPS(rect, 1, 0, record->imageMode, record, false);
    buffer->Reference(this);
    manager->AppendBuffer(buffer);
}

// Clearing the pointer loses no buffer: BufferUpdated has already reset it, and Process returns
// false only before it queues another area.
void MeasureLink::Fail() {
    state = StateFailed;
    buffer = nullptr;
}

void MeasureLink::BufferUpdated(PreviewBuffer* updated, BufferUpdateEvent event) {
    // Updates for a buffer other than the awaited one are ignored, as are deletions.
    if (event == BufferDeleted || updated == nullptr || updated != buffer) {
        return;
    }
    // From here the buffer belongs to the dialog, which deletes it after the
    // manager's completion step.
    PreviewBufferPS* filled = buffer;
    filled->Release(this);
    // Must be cleared before Process, which may store the next queued buffer in this same field;
    // clearing it afterwards would lose that one.
    buffer = nullptr;
    progress += progressStep;
    if (event == BufferLoadFailed || !Process(filled)) {
        Fail();
    }
}

// Gives the area as a new tile that the caller must destroy, on failure too: if the conversion
// fails, the tile is already in *tile. On earlier errors *tile is null.
int MeasureLink::CreateYCbCrTile(PreviewBufferPS* filled, lbTile** tile) {
    *tile = nullptr;
    const ColourMode mode = filled->GetColourMode(false);
    const lbChannelDetails details = DetailsOf(mode);
    if (details == LB_CHANNELS_NONE) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    const wxRect rect = filled->GetRect();
    void* data = nullptr;
    int colBytes = 0, rowBytes = 0, planeBytes = 0;
    if (!filled->GetData(rect, 1, &data, &colBytes, &rowBytes, &planeBytes, false) || !data) {
        return LB_ERROR_FAILED;
    }
    // The source only describes the buffer's own memory and copies nothing, so the filled buffer
    // has to stay alive until Convert returns.
    lbImage source{};
    source.kind = LB_IMAGE_TILE;
    source.tile.rect = lbRect{rect.x, rect.y, rect.width, rect.height};
    // A depth of 1 is one byte per sample; any other depth is read as 16 bits.
    source.tile.sampleType = filled->GetDepth(false) == 1 ? LB_SAMPLE_UINT8 : LB_SAMPLE_UINT16;
    source.tile.channelDetails = details;
    source.tile.flags = 17;
    source.tile.channelStride = planeBytes;
    source.tile.rowStride = rowBytes;
    source.tile.pixelStride = colBytes;
    source.tile.data = static_cast<unsigned char*>(data);
    lbTile* made = nullptr;
    lbError error = lbCreateTile(&source.tile.rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_YCBCR,
                                 LB_BITMAP_PLANAR, &made);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    *tile = made;
    return Convert(mode, &source, made);
}

AutoChooseHelper::AutoChooseHelper(FilterRecord* record, FilterThreadManager* manager)
    : MeasureLink(record, manager), filterRect(PSDimGetFilterRect(record)) {
    // Either side under 32 fails at once, without queuing a tile or starting the thread.
    // choiceDataReady then stays unset, so the destructor leaves the engine's data alone.
    if (filterRect.width < 32 || filterRect.height < 32) {
        featureSet.count = 0;
        state = StateFailed;
        return;
    }
    // Rounds up: a width of exactly kTile gives 1 tile, and kTile + 1 gives 2.
    tilesAcross = (filterRect.width + kTile - 1) / kTile;
    tilesDown = (filterRect.height + kTile - 1) / kTile;
    // All tiles together add 0.5. With 4 across and 2 down each one adds 0.0625.
    progressStep = 0.5 / tilesAcross / tilesDown;
    const lbRect whole{filterRect.x, filterRect.y, filterRect.width, filterRect.height};
    if (rinmoor2_initializeAutoChooseFeatureSetData(&whole, &choiceData) != LB_ERROR_NONE) {
        state = StateFailed;
        return;
    }
    choiceDataReady = true;
    StartTile();
    manager->StartFilterThread();
}

AutoChooseHelper::~AutoChooseHelper() {
    if (choiceDataReady) {
        rinmoor2_cleanupAutoChooseFeatureSetData(&choiceData);
    }
}

// The cut with filterRect trims the last column and row, which may be narrower or lower than a
// full tile.
wxRect AutoChooseHelper::TileRect() const {
    return wxRect(filterRect.x + kTile * column, filterRect.y + kTile * row, kTile, kTile)
        .Intersect(filterRect);
}

void AutoChooseHelper::StartTile() {
    Queue(TileRect());
}

bool AutoChooseHelper::Process(PreviewBufferPS* filled) {
    lbTile* tile = nullptr;
    lbError error = lbError(CreateYCbCrTile(filled, &tile));
    if (error == LB_ERROR_NONE) {
        error = rinmoor2_addToAutoChooseFeatureSetData(tile, &choiceData);
    }
    // Comes before the error check so that both outcomes free the tile.
    lbDestroyTile(tile);
    if (error != LB_ERROR_NONE) {
        return false;
    }
    // Goes along a row, then down. With 3 across and 2 down, the sixth tile sets column to 0 and
    // row to 2, which equals tilesDown and ends the walk.
    if (++column == tilesAcross) {
        column = 0;
        ++row;
    }
    if (row == tilesDown) {
        state = StateDone;
    } else {
        StartTile();
    }
    return true;
}

// Checks that the engine's data was set up, but not that the walk has finished, so callers should
// wait for StateDone. The result points into this object and lasts no longer than it does.
rinmoor2_FeatureSet* AutoChooseHelper::GetFeatureSet() {
    if (!choiceDataReady ||
        rinmoor2_autoChooseFeatureSet(&choiceData, &featureSet) != LB_ERROR_NONE) {
        return nullptr;
    }
    return &featureSet;
}

CreateProfileHelper::CreateProfileHelper(const rinmoor2_FeatureSet* features, FilterRecord* record,
                                         FilterThreadManager* manager)
    : MeasureLink(record, manager),
      features(features),
      count(std::clamp<int>(features ? features->count : 0, 0, RINMOOR2_MAX_FEATURES)) {
    traits.count = count;
    progress = 0.9;
    // Null or empty features count as finished work: the state is done at once, and no thread is
    // started. Otherwise features is read again for each area and must outlive the loading.
    if (count <= 0) {
        state = StateDone;
        return;
    }
    // Progress starts at 0.9, and the areas share the remaining 0.1; with 5 of them each adds
    // 0.02.
    progressStep = 0.1 / count;
    StartTile();
    manager->StartFilterThread();
}

void CreateProfileHelper::StartTile() {
    const lbRect& r = features->rects[index];
    Queue(wxRect(r.x, r.y, r.width, r.height));
}

bool CreateProfileHelper::Process(PreviewBufferPS* filled) {
    lbTile* tile = nullptr;
    lbError error = lbError(CreateYCbCrTile(filled, &tile));
    if (error == LB_ERROR_NONE) {
        error = rinmoor2_measureFeature(tile, &features->rects[index], &traits.traits[index]);
    }
    lbDestroyTile(tile);
    if (error != LB_ERROR_NONE) {
        return false;
    }
    // Each area's traits are stored under its own index, so they stay in step with
    // features->rects.
    if (++index == count) {
        state = StateDone;
    } else {
        StartTile();
    }
    return true;
}

rinmoor2_Profile* CreateProfileHelper::GetProfile() {
    // An empty set also ends in StateDone, so the count is tested as well before the engine is
    // asked for a profile.
    if (state != StateDone || count <= 0 ||
        rinmoor2_traitSetToProfile(&traits, &profile) != LB_ERROR_NONE) {
        return nullptr;
    }
    return &profile;
}
