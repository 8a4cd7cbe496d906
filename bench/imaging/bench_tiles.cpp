// Serves one deterministic 6000 x 4000 image in 256 x 256 tiles through the tile engine: a
// source whose tile computation only copies its rectangle out of the image (cold: every tile
// computed by a job on the pool) and a second pass over the same source (warm: every tile from
// the tile cache). Each runs with one pool worker and with one per core, beside a plain loop
// that copies the same tiles into fresh buffers on as many threads. Prints megapixels per
// second (median of several runs) and the engine's cost per tile over the plain loop.
//
// Two more roads split that cost: the plain loop keeping all its tiles, as the cache does (so
// each tile lands in memory never touched before), and a cold pass whose source made its tiles
// before the clock started (so only the engine's own work per tile is timed).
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
#include "imaging/TileCache.h"
#include "imaging/tests/PlaneStorage.h"

namespace {

using namespace lumo::imaging;
using lumo::util::SharedPtr;
using testing::PlaneStorage;

const Vec2i kImage(6000, 4000);
const Vec2i kTile(256, 256);

// The trivial source: each tile is a copy of its rectangle of the image, made when asked for
// or, with `premade`, all of them at creation.
class CopySource : public ImageSource {
public:
    static SharedPtr<CopySource> create(const std::vector<uint32_t>& pixels, bool premade) {
        PlaneStorage::registerKind();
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

    SharedPtr<const ImageTile> copyTile(int column, int row) {
        const Recti rect = tileRect(column, row);
        const SharedPtr<ImageTile> tile = ImageTile::create(rect.size(), PfRGBA8, drawParameters());
        const SharedPtr<PlaneStorage> plane = tile->getTargetStorage<PlaneStorage>();
        for (int y = 0; y < rect.height(); ++y) {
            std::memcpy(plane->row(y), &_pixels[size_t(rect.mins.y + y) * kImage.x + rect.mins.x],
                        size_t(rect.width()) * 4);
        }
        return tile;
    }

    const std::vector<uint32_t>& _pixels;
    std::vector<SharedPtr<const ImageTile>> _premade;
};

double seconds(const std::function<void()>& prepare, const std::function<void()>& work) {
    return orvane::bench::medianSeconds(work, {7, 6.0}, prepare);
}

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
    std::printf("%-8s %-22s %10s %16s\n", "threads", "road", "MP/s", "overhead/tile");

    for (unsigned threads : {1u, cores}) {
        usePool(int(threads));
        const double plain = seconds([] {}, [&] { plainTiledCopy(pixels, layout, threads); });
        std::vector<std::vector<uint32_t>> kept;
        const double plainKept = seconds(
            [&] {
                kept.clear();
                kept.resize(all.size());
            },
            [&] { plainTiledCopy(pixels, layout, threads, &kept); });
        kept.clear();
        SharedPtr<CopySource> source;
        auto request = [&] {
            TileArray result;
            source->getTiles(result, all, false, nullptr, HandleCallback());
        };
        auto freshSource = [&](bool premade) {
            return [&, premade] {
                source = SharedPtr<CopySource>();
                TileCache::release();
                source = CopySource::create(pixels, premade);
            };
        };
        const double premade = seconds(freshSource(true), request);
        const double cold = seconds(freshSource(false), request);
        const double warm = seconds([] {}, request);
        source = SharedPtr<CopySource>();
        TileCache::release();
        // The premade road copies nothing: all of its time is the engine's.
        auto line = [&](const char* road, double t, double base) {
            std::printf("%-8u %-22s %10.1f %13.2f us\n", threads, road, megapixels / t,
                        (t - base) / tiles * 1e6);
            orvane::bench::printVersus(road, t, "plain tiled copy", plain);
        };
        std::printf("%-8u %-22s %10.1f %16s\n", threads, "plain tiled copy", megapixels / plain,
                    "-");
        line("plain, tiles kept", plainKept, plain);
        line("engine, cold (copy)", cold, plain);
        line("engine, cold (premade)", premade, 0);
        line("engine, warm (cache)", warm, plain);
    }
    return 0;
}
