// The final render of one host tile: an exact copy when nothing is to be done,
// else the tile spread over worker threads by ChooseTileSplit.
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "classic/tile/lbCopy.h"
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"
#include "plugin/rinmoor/filter/Rinmoor2FilterThread.h"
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

// Joins every started worker and answers whether all of their parts were
// filtered. Joining, not only reading the status words, makes sure no worker
// outlives the call.
bool JoinParts(const std::vector<std::unique_ptr<Rinmoor2FilterThread>>& workers,
               const std::vector<std::atomic<int>>& status) {
    bool allDone = true;
    for (size_t i = 0; i < workers.size(); ++i) {
        if (!workers[i]) {
            continue;
        }
        workers[i]->Wait();
        allDone =
            allDone && status[i].load(std::memory_order_acquire) == Rinmoor2FilterThread::kDone;
    }
    return allDone;
}

}  // namespace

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
    const TileSplit split =
        ChooseTileSplit(int(std::thread::hardware_concurrency()), outRect.width, outRect.height);
    if (split.columns == 1 && split.rows == 1) {
        return filterTile(settings, in, out) ? 0 : kTileFailed;
    }
    const std::vector<lbRect> parts = SplitParts(out.rect, split);
    std::vector<std::atomic<int>> status(parts.size());
    std::vector<std::unique_ptr<Rinmoor2FilterThread>> workers(parts.size());
    bool inlineDone = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        HostBlock part = out;
        part.rect = parts[i];
        part.data = static_cast<unsigned char*>(outData) +
                    std::ptrdiff_t(parts[i].x - out.rect.x) * outColumnBytes +
                    std::ptrdiff_t(parts[i].y - out.rect.y) * outRowBytes;
        auto worker = std::make_unique<Rinmoor2FilterThread>(&status[i], settings, in, part);
        if (worker->Run()) {
            workers[i] = std::move(worker);
            continue;
        }
        // A worker that cannot start never reports; its part runs here instead.
        inlineDone = filterTile(settings, in, part) && inlineDone;
    }
    const bool workersDone = JoinParts(workers, status);
    return inlineDone && workersDone ? 0 : kTileFailed;
}
