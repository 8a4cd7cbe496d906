// Serves one deterministic 6000 x 4000 image in 256 x 256 tiles through the tile engine: a
// source whose tile computation only copies its rectangle out of the image (cold: every tile
// computed by a job on the pool) and a second pass over the same source (warm: every tile from
// the tile cache). Each runs with one pool worker and with one per core, beside a plain loop
// that copies the same tiles into fresh buffers on as many threads. Prints megapixels per
// second (median of several runs) and the engine's cost per tile over the plain loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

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

// The trivial source: each tile is a copy of its rectangle of the image.
class CopySource : public ImageSource {
public:
    static SharedPtr<CopySource> create(const std::vector<uint32_t>& pixels) {
        PlaneStorage::registerKind();
        return (new CopySource(pixels))->selfRef().static_cast_to<CopySource>();
    }
    TileLayout tileLayout() const override {
        return TileLayout(size(), kTile, Vec2i(0, 0), size());
    }
    SharedPtr<const ImageTile> storedTile(int column, int row) override {
        const Recti rect = tileRect(column, row);
        const SharedPtr<ImageTile> tile = ImageTile::create(rect.size(), PfRGBA8, drawParameters());
        const SharedPtr<PlaneStorage> plane = tile->getTargetStorage<PlaneStorage>();
        for (int y = 0; y < rect.height(); ++y) {
            std::memcpy(plane->row(y), &_pixels[size_t(rect.mins.y + y) * kImage.x + rect.mins.x],
                        size_t(rect.width()) * 4);
        }
        return tile;
    }

private:
    explicit CopySource(const std::vector<uint32_t>& pixels)
        : ImageSource(kImage, PfRGBA8), _pixels(pixels) {}
    const std::vector<uint32_t>& _pixels;
};

double seconds(const std::function<void()>& prepare, const std::function<void()>& work) {
    std::vector<double> times;
    double total = 0;
    do {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const double t =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        times.push_back(t);
        total += t;
    } while (times.size() < 7 && total < 6.0);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void usePool(int threads) {
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    lumo::thread::defaultThreadPool(threads, lumo::thread::ThreadPriorityNormal);
}

// The same tiles, each copied into a fresh buffer, the tile rows shared out over threads.
void plainTiledCopy(const std::vector<uint32_t>& pixels, const TileLayout& layout,
                    unsigned threads) {
    auto rows = [&](int first, int step) {
        for (int r = first; r < layout.tileCount.y; r += step) {
            for (int c = 0; c < layout.tileCount.x; ++c) {
                const Recti rect = layout.tileRect(c, r) & Recti(kImage);
                std::vector<uint32_t> tile(size_t(rect.width()) * rect.height());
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
        SharedPtr<CopySource> source;
        auto request = [&] {
            TileArray result;
            source->getTiles(result, all, false, nullptr, HandleCallback());
        };
        const double cold = seconds(
            [&] {
                source = SharedPtr<CopySource>();
                TileCache::release();
                source = CopySource::create(pixels);
            },
            request);
        const double warm = seconds([] {}, request);
        source = SharedPtr<CopySource>();
        TileCache::release();
        auto line = [&](const char* road, double t) {
            std::printf("%-8u %-22s %10.1f %13.2f us\n", threads, road, megapixels / t,
                        (t - plain) / tiles * 1e6);
        };
        std::printf("%-8u %-22s %10.1f %16s\n", threads, "plain tiled copy", megapixels / plain,
                    "-");
        line("engine, cold (copy)", cold);
        line("engine, warm (cache)", warm);
    }
    return 0;
}
