#include "classic/plugin/FilterRender.h"

#include <algorithm>
#include <memory>
#include <vector>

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

namespace {

// The byte steps of the buffers the host delivered for the current request.
struct Steps {
    int32 inColumn, inPlane, outColumn, outPlane;
};

// Asks the host for `in` and `out`; false (with *result set) when it refuses or its steps
// do not fit the rows.
bool Exchange(FilterRecord* record, const wxRect& in, const wxRect& out, bool traditional,
              int channels, int depth, Steps* steps, int16* result) {
    PSDimSetOutRect(record, out);
    PSDimSetInRect(record, in);
    const OSErr advanced = record->advanceState();
    if (advanced != noErr) {
        *result = advanced;
        return false;
    }
    *steps = Steps{record->inColumnBytes, record->inPlaneBytes, record->outColumnBytes,
                   record->outPlaneBytes};
    if (traditional && (!MendSteps(in.width, channels, depth, record->inRowBytes, &steps->inColumn,
                                   &steps->inPlane) ||
                        !MendSteps(out.width, channels, depth, record->outRowBytes,
                                   &steps->outColumn, &steps->outPlane))) {
        *result = filterBadParameters;
        return false;
    }
    return true;
}

void* Offset(void* data, const wxRect& whole, const wxRect& part, int32 columnBytes,
             int32 rowBytes) {
    return static_cast<char*>(data) + std::ptrdiff_t(part.x - whole.x) * columnBytes +
           std::ptrdiff_t(part.y - whole.y) * rowBytes;
}

}  // namespace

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
    const bool sideBySide = columns > 1 && filter->FiltersTilesSideBySide();
    for (int row = 0; row < rows; ++row) {
        std::vector<wxRect> outs, ins;
        for (int column = 0; column < columns; ++column) {
            outs.push_back(wxRect(area.x + column * tileWidth, area.y + row * tileHeight, tileWidth,
                                  tileHeight)
                               .Intersect(area));
            ins.push_back(filter->GetRequiredInputRect(outs.back(), 1));
        }
        // One request per tile: for a filter that takes them one at a time, and for a row
        // that the host cannot give in one request for want of memory.
        auto oneByOne = [&] {
            for (int column = 0; column < columns; ++column) {
                Steps steps{};
                if (!Exchange(record, ins[column], outs[column], traditional, channels, depth,
                              &steps, result)) {
                    return false;
                }
                const int filtered = filter->ApplyFilter(
                    1, ins[column], steps.inColumn, record->inRowBytes, steps.inPlane,
                    record->inData, outs[column], steps.outColumn, record->outRowBytes,
                    steps.outPlane, record->outData, data.get());
                if (filtered != 0) {
                    *result = int16(filtered);
                    return false;
                }
                progress(++done);
                if (record->abortProc && record->abortProc()) {
                    *result = userCanceledErr;
                    return false;
                }
            }
            return true;
        };
        if (!sideBySide) {
            if (!oneByOne()) {
                return;
            }
            continue;
        }
        // The whole row of tiles in one request; its tiles run side by side, each on its own
        // part of the buffers, while this thread reports them as they end.
        wxRect bandIn = ins[0], bandOut = outs[0];
        for (int column = 1; column < columns; ++column) {
            bandIn.Union(ins[column]);
            bandOut.Union(outs[column]);
        }
        Steps steps{};
        if (!Exchange(record, bandIn, bandOut, traditional, channels, depth, &steps, result)) {
            if (*result != memFullErr) {
                return;
            }
            *result = noErr;
            if (!oneByOne()) {
                return;
            }
            continue;
        }
        void* const inData = record->inData;
        void* const outData = record->outData;
        const int32 inRowBytes = record->inRowBytes, outRowBytes = record->outRowBytes;
        std::vector<HostTile> tiles;
        for (int column = 0; column < columns; ++column) {
            tiles.push_back(HostTile{
                ins[column],
                inData ? Offset(inData, bandIn, ins[column], steps.inColumn, inRowBytes) : nullptr,
                outs[column],
                outData ? Offset(outData, bandOut, outs[column], steps.outColumn, outRowBytes)
                        : nullptr});
        }
        bool failed = false;
        filter->ApplyFilterSideBySide(tiles, steps.inColumn, inRowBytes, steps.inPlane,
                                      steps.outColumn, outRowBytes, steps.outPlane, data.get(),
                                      [&](int, int filtered) {
                                          if (filtered != 0) {
                                              *result = int16(filtered);
                                              failed = true;
                                              return false;
                                          }
                                          progress(++done);
                                          if (record->abortProc && record->abortProc()) {
                                              *result = userCanceledErr;
                                              failed = true;
                                              return false;
                                          }
                                          return true;
                                      });
        if (failed) {
            return;
        }
    }
}
