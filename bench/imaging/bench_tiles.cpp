// Serves one deterministic 6000 x 4000 image in 256 x 256 RGBA8 tiles through the tile engine:
// a source whose tile computation only copies its rectangle out of the image into the tile's CPU
// storage (cold: every tile computed by a job on the pool) and a second pass over the same source
// (warm: every tile from the tile cache). Each runs with one pool worker and with one per core,
// rep by rep beside a plain loop that copies the same tiles on as many threads: the cold pass
// beside the loop that keeps all its tiles, as the cache does, the others beside the loop that
// copies into fresh buffers. Each cold rep's tiles replace the last rep's, a steady stream of
// tiles: the page faults of a rep show whether tile memory is reused. A third pass's source made
// its tiles before the clock started, so that only the engine's own work per tile is timed.
// Prints the medians, the median of the per-rep ratios, the cores busy and the machine's load,
// then megapixels per second, the engine's cost per tile over its plain loop and the page faults
// per cold rep of both.
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "imaging/ImageSource.h"
#include "imaging/ImageTile.h"
#include "imaging/TileCache.h"

namespace {

using namespace lumo::imaging;
using lumo::util::SharedPtr;

const Vec2i kImage(6000, 4000);
const Vec2i kTile(256, 256);

// The trivial source: each tile is a copy of its rectangle of the image, made when asked for
// or, with `premade`, all of them at creation.
class CopySource : public ImageSource {
public:
    static SharedPtr<CopySource> create(const std::vector<uint32_t>& pixels, bool premade) {
        const SharedPtr<CopySource> source =
            (new CopySource(pixels))->selfRef().static_cast_to<CopySource>();
        if (premade) {
            const Vec2i count = source->tileLayout().tileCount;
            for (int row = 0; row < count.y; ++row) {
                for (int column = 0; column < count.x; ++column) {
                    source->_premade.push_back(source->copyTile(column, row));
                }
            }
        }
        return source;
    }
    TileLayout tileLayout() const override {
        return TileLayout(size(), kTile, Vec2i(0, 0), size());
    }
    SharedPtr<const ImageTile> storedTile(int column, int row) override {
        if (!_premade.empty()) {
            return _premade[size_t(row) * tileLayout().tileCount.x + column];
        }
        return copyTile(column, row);
    }

private:
    explicit CopySource(const std::vector<uint32_t>& pixels)
        : ImageSource(kImage, PfRGBA8), _pixels(pixels) {}

    // The tile's pixels live where every CPU tile's do: in the CPU storage's image memory.
    SharedPtr<const ImageTile> copyTile(int column, int row) {
        const Recti rect = tileRect(column, row);
        const SharedPtr<ImageTile> tile = ImageTile::create(rect.size(), PfRGBA8, drawParameters());
        const auto data = tile->getDataTargetRGBA8();
        for (int y = 0; y < rect.height(); ++y) {
            std::memcpy(data->line(y), &_pixels[size_t(rect.mins.y + y) * kImage.x + rect.mins.x],
                        size_t(rect.width()) * 4);
        }
        return tile;
    }

    const std::vector<uint32_t>& _pixels;
    std::vector<SharedPtr<const ImageTile>> _premade;
};

void usePool(int threads) {
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    lumo::thread::defaultThreadPool(threads, lumo::thread::ThreadPriorityNormal);
}

// The same tiles, each copied into a fresh buffer, the tile rows shared out over threads. With
// `kept` (one entry per tile) every buffer stays there, as the tile cache keeps its tiles.
void plainTiledCopy(const std::vector<uint32_t>& pixels, const TileLayout& layout, unsigned threads,
                    std::vector<std::vector<uint32_t>>* kept = nullptr) {
    auto rows = [&](int first, int step) {
        for (int r = first; r < layout.tileCount.y; r += step) {
            for (int c = 0; c < layout.tileCount.x; ++c) {
                const Recti rect = layout.tileRect(c, r) & Recti(kImage);
                std::vector<uint32_t> fresh(size_t(rect.width()) * rect.height());
                std::vector<uint32_t>& tile =
                    kept ? ((*kept)[size_t(r) * layout.tileCount.x + c] = std::move(fresh)) : fresh;
                for (int y = 0; y < rect.height(); ++y) {
                    std::memcpy(&tile[size_t(y) * rect.width()],
                                &pixels[size_t(rect.mins.y + y) * kImage.x + rect.mins.x],
                                size_t(rect.width()) * 4);
                }
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) {
        workers.emplace_back(rows, int(t), int(threads));
    }
    rows(0, int(threads));
    for (std::thread& w : workers) {
        w.join();
    }
}

// Minor page faults of the process so far: each one is a fresh page touched.
long minorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Runs `work` and adds the page faults it caused to `faults`, one entry per run.
std::function<void()> countingFaults(const std::function<void()>& work, std::vector<long>& faults) {
    return [&work, &faults] {
        const long before = minorFaults();
        work();
        faults.push_back(minorFaults() - before);
    };
}

long medianOf(std::vector<long> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    std::vector<uint32_t> pixels(size_t(kImage.x) * kImage.y);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint32_t(i * 2654435761u);
    }
    const double megapixels = double(kImage.x) * kImage.y / 1e6;
    const TileLayout layout(kImage, kTile, Vec2i(0, 0), kImage);
    TileCoordinateSet all;
    layout.allTiles(all);
    const double tiles = double(all.size());
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    std::printf("%d x %d pixels in %.0f tiles of %d x %d\n", kImage.x, kImage.y, tiles, kTile.x,
                kTile.y);

    for (unsigned threads : {1u, cores}) {
        usePool(int(threads));
        std::vector<std::vector<uint32_t>> kept;
        const auto keepNone = [&] {
            kept.clear();
            kept.resize(all.size());
        };
        const auto plain = [&] { plainTiledCopy(pixels, layout, threads); };
        const auto plainKept = [&] { plainTiledCopy(pixels, layout, threads, &kept); };
        SharedPtr<CopySource> source;
        const auto request = [&] {
            TileArray result;
            source->getTiles(result, all, false, nullptr, HandleCallback());
        };
        const auto freshSource = [&](bool premade) {
            return [&, premade] {
                source = SharedPtr<CopySource>();
                TileCache::release();
                source = CopySource::create(pixels, premade);
            };
        };
        // Each road rep by rep beside the plain loop it is measured against; the overhead per
        // tile is the difference of the medians.
        const auto line = [&](const char* road, const char* peer, const orvane::bench::Versus& v) {
            char what[64];
            std::snprintf(what, sizeof(what), "%u: %s", threads, road);
            orvane::bench::printInterleaved(what, peer, v);
            std::printf("%-8u %-22s %10.1f MP/s  overhead %8.2f us/tile\n", threads, road,
                        megapixels / v.ours, (v.ours - v.peer) / tiles * 1e6);
        };
        // The cold road is a steady stream: each rep's tiles replace the last rep's.
        std::vector<long> engineFaults, plainFaults;
        line("engine, cold (copy)", "plain, kept",
             orvane::bench::interleaved(countingFaults(request, engineFaults),
                                        countingFaults(plainKept, plainFaults), 7,
                                        freshSource(false), keepNone));
        std::printf("%-8u %-22s page faults per rep: engine %ld, plain %ld (tiles %.0f)\n", threads,
                    "engine, cold (copy)", medianOf(engineFaults), medianOf(plainFaults), tiles);
        // The premade road copies nothing: all of its time is the engine's.
        const orvane::bench::Versus premade =
            orvane::bench::interleaved(request, plain, 7, freshSource(true));
        line("engine, cold (premade)", "plain", premade);
        std::printf("%-8u %-22s %10.1f MP/s  engine   %8.2f us/tile\n", threads,
                    "engine, premade alone", megapixels / premade.ours, premade.ours / tiles * 1e6);
        freshSource(false)();
        request();
        line("engine, warm (cache)", "plain", orvane::bench::interleaved(request, plain));
        kept.clear();
        source = SharedPtr<CopySource>();
        TileCache::release();
    }
    return 0;
}
