// The final render of one host tile: an exact copy when nothing is to be done,
// else the tile's parts, as ChooseTileSplit cuts it, on the engine's thread pool.
#include <atomic>
#include <memory>
#include <new>
#include <vector>

#include "classic/tile/lbCopy.h"
#include "plugin/rinmoor/engine/rinmoor2_parallel.h"
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"
#include "plugin/rinmoor/filter/TileSplit.h"

namespace {

// Answered when a part of a tile could not be filtered (mostly: no memory for
// its working tiles).
constexpr int kTileFailed = -108;

lbRect ToLb(const wxRect& r) {
    return lbRect{r.x, r.y, r.width, r.height};
}

bool CopyTile(const HostBlock& in, const HostBlock& out, int depth, lbChannelDetails details) {
    std::unique_ptr<lbTile> source(CreateTileForBuffer(in, depth, details, 0x11));
    std::unique_ptr<lbTile> target(CreateTileForBuffer(out, depth, details, 0x13));
    return lbCopyTile2Tile(source.get(), &out.rect, 0, 0, target.get()) == LB_ERROR_NONE;
}

// The parts of one tile: each writes only its own rectangle of the output, so
// they may run in any order and at the same time.
struct TileParts {
    const TileSettings* settings;
    const HostBlock* in;
    const HostBlock* out;
    const std::vector<lbRect>* parts;
    std::atomic<bool> allDone{true};
};

void FilterParts(void* context, int begin, int end) {
    auto* tile = static_cast<TileParts*>(context);
    for (int i = begin; i < end; ++i) {
        const lbRect& rect = (*tile->parts)[size_t(i)];
        HostBlock part = *tile->out;
        part.rect = rect;
        part.data = static_cast<unsigned char*>(part.data) +
                    std::ptrdiff_t(rect.x - tile->out->rect.x) * part.columnStep +
                    std::ptrdiff_t(rect.y - tile->out->rect.y) * part.rowStep;
        bool done = false;
        try {
            done = filterTile(*tile->settings, *tile->in, part);
        } catch (const std::bad_alloc&) {
            // No memory for a header of the part: it is not filtered, as when its working
            // tiles cannot be made. Nothing may leave a pool worker.
        }
        if (!done) {
            tile->allDone.store(false, std::memory_order_relaxed);
        }
    }
}

// A row of host tiles handed over at once.
struct TileRow {
    Rinmoor2Filter* filter;
    const std::vector<HostTile>* tiles;
    int inColumnBytes, inRowBytes, inPlaneBytes, outColumnBytes, outRowBytes, outPlaneBytes;
    FilterData* data;
    const std::function<bool(int, int)>* ended;
    std::vector<int> answers;  // each written by its own tile's range only
};

void FilterRowTiles(void* context, int begin, int end) {
    auto* row = static_cast<TileRow*>(context);
    for (int i = begin; i < end; ++i) {
        const HostTile& t = (*row->tiles)[size_t(i)];
        try {
            row->answers[size_t(i)] = row->filter->ApplyFilter(
                1, t.in, row->inColumnBytes, row->inRowBytes, row->inPlaneBytes, t.inData, t.out,
                row->outColumnBytes, row->outRowBytes, row->outPlaneBytes, t.outData, row->data);
        } catch (const std::bad_alloc&) {
            row->answers[size_t(i)] = kTileFailed;
        }
    }
}

int RowTileEnded(void* context, int begin, int end) {
    auto* row = static_cast<TileRow*>(context);
    for (int i = begin; i < end; ++i) {
        if (!(*row->ended)(i, row->answers[size_t(i)])) {
            return 0;
        }
    }
    return 1;
}

}  // namespace

void Rinmoor2Filter::ApplyFilterSideBySide(const std::vector<HostTile>& tiles, int inColumnBytes,
                                           int inRowBytes, int inPlaneBytes, int outColumnBytes,
                                           int outRowBytes, int outPlaneBytes, FilterData* data,
                                           const std::function<bool(int, int)>& ended) {
    TileRow row{this,
                &tiles,
                inColumnBytes,
                inRowBytes,
                inPlaneBytes,
                outColumnBytes,
                outRowBytes,
                outPlaneBytes,
                data,
                &ended,
                std::vector<int>(tiles.size(), 0)};
    rinmoor2_forEachRangeReporting(int(tiles.size()), 1, FilterRowTiles, RowTileEnded, &row);
}

TileSettings Rinmoor2Filter::SettingsFor(const Rinmoor2FilterData& data, int scale) const {
    const bool profiled = data.profileGeneration != 0;
    return TileSettings{&data.removalSettings,
                        data.priorLuminanceAmount,
                        data.priorChromaAmount,
                        data.removeJpegArtefacts,
                        data.edgePreservation,
                        data.debandingFlags,
                        data.debandingStrength,
                        _imageSize.GetWidth(),
                        _imageSize.GetHeight(),
                        scale,
                        profiled ? &data.profile : nullptr,
                        profiled ? &data.thresholds : nullptr,
                        data.resolutionCounts,
                        _channelCount,
                        _colourMode,
                        _depth};
}

int Rinmoor2Filter::ApplyFilter(int scale, const wxRect& inRect, int inColumnBytes, int inRowBytes,
                                int inPlaneBytes, void* inData, const wxRect& outRect,
                                int outColumnBytes, int outRowBytes, int outPlaneBytes,
                                void* outData, FilterData* base) {
    if (outRect.width <= 0 || outRect.height <= 0) {
        return 0;
    }
    const HostBlock in{ToLb(inRect), inColumnBytes, inRowBytes, inPlaneBytes, inData};
    const HostBlock out{ToLb(outRect), outColumnBytes, outRowBytes, outPlaneBytes, outData};
    auto* data = dynamic_cast<Rinmoor2FilterData*>(base);
    if (!data ||
        (data->profileGeneration == 0 && data->debandingFlags == 0 && !data->removeJpegArtefacts)) {
        if (!inData || !outData) {
            return kTileFailed;
        }
        return CopyTile(in, out, _depth, ChannelDetailsOf(_colourMode)) ? 0 : kTileFailed;
    }
    const TileSettings settings = SettingsFor(*data, scale);
    const TileSplit split = ChooseTileSplit(outRect.width, outRect.height);
    if (split.columns == 1 && split.rows == 1) {
        return filterTile(settings, in, out) ? 0 : kTileFailed;
    }
    const std::vector<lbRect> parts = SplitParts(out.rect, split);
    TileParts tile{&settings, &in, &out, &parts};
    rinmoor2_forEachRange(int(parts.size()), 1, FilterParts, &tile);
    return tile.allDone.load(std::memory_order_relaxed) ? 0 : kTileFailed;
}
