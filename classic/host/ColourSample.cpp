/*
 * Reads one document pixel through the host's advance-state call and turns it into a colour
 * record. The image mode gives the channel count and sample depth, the one-pixel request goes out
 * through the filter record, and the samples become 8-bit native components. InitExtColInfo then
 * derives the RGB half, so mode and native components have to be filled first.
 */
#include <cstring>

#include "classic/host/ExtColour.h"
#include "classic/host/PSDim.h"
#include "classic/host/ResetCursor.h"

namespace {

constexpr Fixed kFullResolution = 0x10000;

// Scales a two-byte sample from 0..32768 down to 0..255, dropping the fraction: 32768 gives 255
// and 16384 gives 127. Copying with memcpy avoids a misaligned read.
int16 ReadSample(const unsigned char* at, int depth) {
    if (depth == 1) {
        return *at;
    }
    uint16 value;
    std::memcpy(&value, at, sizeof value);
    return static_cast<uint8>(static_cast<int>(value * 255.0 / 32768));
}

}  // namespace

bool PSGetColourSample(FilterRecord* record, const wxPoint& point, stExtColourInfo* info) {
    ColourMode mode;
    int channels = 0;
    int depth = 0;
    if (!record || !info || !record->advanceState ||
        !SetVariablesFromImageMode(record->imageMode, &mode, &channels, &depth)) {
        return false;
    }
    PSDimSetOutRect(record, wxRect(0, 0, 1, 1));
    PSDimSetMaskRect(record, wxRect(0, 0, 1, 1));
    PSDimSetInRect(record, wxRect(point.x, point.y, 1, 1));
    record->inLoPlane = 0;
    record->inHiPlane = static_cast<int16>(channels - 1);
    record->inputRate = kFullResolution;
    record->maskRate = kFullResolution;
    if (record->supportsAlternateLayouts) {
        record->wantLayout = piLayoutTraditional;
    }
    // A refused request leaves inData describing nothing of this pixel.
    const OSErr served = record->advanceState();
    wxResetCursor();
    if (served != noErr || !record->inData) {
        return false;
    }
    int step = record->inPlaneBytes;
    if (step == 0 && mode != ColourModeGray) {
        step = depth;
    }
    const unsigned char* data = static_cast<const unsigned char*>(record->inData);
    for (int c = 0; c < 4; ++c) {
        info->native[c] = c < channels ? ReadSample(data + c * step, depth) : 0;
    }
    info->mode = mode;
    InitExtColInfo(record, info);
    return true;
}
