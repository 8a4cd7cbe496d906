#include "classic/plugin/FilterRender.h"

#include <algorithm>
#include <memory>

#include <wx/confbase.h>

#include "classic/host/PSDim.h"

namespace {

constexpr int kDefaultTile = 768;
constexpr int kFallbackTile = 1024;
constexpr int kMaxTile = 32767;
// Smaller tiles cost far more in calls to the host than they save: a tile of one pixel
// would make a photograph millions of calls.
constexpr int kMinTile = 64;

int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// The host's byte steps of one buffer, with the traditional layout's unset
// values filled in. False when a column of the rectangle does not fit its row.
bool MendSteps(int width, int channels, int depth, int32 rowBytes, int32* columnBytes,
               int32* planeBytes) {
    if (channels >= 2 && *planeBytes == 0) {
        *planeBytes = depth;
    }
    if (*columnBytes == 0) {
        *columnBytes = depth * channels;
    }
    return int64_t(*columnBytes) * width <= rowBytes;
}

}  // namespace

wxSize GetFilterTileSize(wxConfigBase* preferences) {
    long width = kDefaultTile, height = kDefaultTile;
    if (preferences) {
        width = preferences->ReadLong("FilterTileWidth", kDefaultTile);
        height = preferences->ReadLong("FilterTileHeight", kDefaultTile);
    }
    if (width < 1 || height < 1) {
        return wxSize(kFallbackTile, kFallbackTile);
    }
    if (width > kMaxTile || height > kMaxTile) {
        return wxSize(0, 0);
    }
    return wxSize(int(std::max<long>(width, kMinTile)), int(std::max<long>(height, kMinTile)));
}

void doFilter(FilterRecord* record, FilterObject* filter, const wxSize& tileSize, int16* result) {
    if (tileSize.GetWidth() < 1 || tileSize.GetHeight() < 1 || !record->advanceState) {
        *result = filterBadParameters;
        return;
    }
    const wxRect area = PSDimGetFilterRect(record);
    if (area.IsEmpty()) {
        return;
    }
    const int columns = CeilDiv(area.width, tileSize.GetWidth());
    const int rows = CeilDiv(area.height, tileSize.GetHeight());
    const int tileWidth = CeilDiv(area.width, columns), tileHeight = CeilDiv(area.height, rows);
    record->inputRate = 0x10000;
    record->maskRate = 0x10000;
    const int channels = filter->GetChannelCount(), depth = filter->GetDepth();
    record->inLoPlane = record->outLoPlane = 0;
    record->inHiPlane = record->outHiPlane = int16(channels - 1);
    bool traditional = true;
    if (record->supportsAlternateLayouts) {
        record->wantLayout = int16(filter->GetPreferredLayout());
        traditional = record->wantLayout == piLayoutTraditional;
    }
    const int64_t total = int64_t(rows) * columns;
    auto progress = [&](int64_t done) {
        if (record->progressProc) {
            // The host counts in 32 bits; huge grids report in proportion.
            const int64_t scale = total > 0x7FFFFFFF ? total / 0x7FFFFFFF + 1 : 1;
            record->progressProc(int32(done / scale), int32(total / scale));
        }
    };
    progress(0);
    std::unique_ptr<FilterData> data(filter->CreateFilterData(1));
    filter->CalculateFilterData(data.get());
    int64_t done = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const wxRect out = wxRect(area.x + column * tileWidth, area.y + row * tileHeight,
                                      tileWidth, tileHeight)
                                   .Intersect(area);
            const wxRect in = filter->GetRequiredInputRect(out, 1);
            PSDimSetOutRect(record, out);
            PSDimSetInRect(record, in);
            const OSErr advanced = record->advanceState();
            if (advanced != noErr) {
                *result = advanced;
                return;
            }
            int32 inColumn = record->inColumnBytes, inPlane = record->inPlaneBytes;
            int32 outColumn = record->outColumnBytes, outPlane = record->outPlaneBytes;
            if (traditional &&
                (!MendSteps(in.width, channels, depth, record->inRowBytes, &inColumn, &inPlane) ||
                 !MendSteps(out.width, channels, depth, record->outRowBytes, &outColumn,
                            &outPlane))) {
                *result = filterBadParameters;
                return;
            }
            const int filtered = filter->ApplyFilter(
                1, in, inColumn, record->inRowBytes, inPlane, record->inData, out, outColumn,
                record->outRowBytes, outPlane, record->outData, data.get());
            if (filtered != 0) {
                *result = int16(filtered);
                return;
            }
            progress(++done);
            if (record->abortProc && record->abortProc()) {
                *result = userCanceledErr;
                return;
            }
        }
    }
}
