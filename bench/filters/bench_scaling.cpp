// Scales one deterministic 6000 x 4000 16-bit RGB image, held in 256 x 256 tiles, by 0.5 and
// by 0.23 (reduceImage per destination tile, as the scaled image source does, each tile a job
// on the default pool with one worker per core) and builds its whole halving pyramid
// (createImagePyramid, its tiles shared over the same pool). The same work runs through libvips
// (vips_resize and vips_reduce with the linear kernel, vips_shrink for the pyramid) and OpenCV
// (cv::resize with INTER_AREA) on the same pixels, each with its own threads on all cores. Prints
// the median of several runs in source megapixels per second and each peer's speed as a share of
// ours.
#include <vips/vips.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "filters/ScalingOps.h"
#include "imaging/ImageScalingOps.h"
#include "imaging/TilingImageSource.h"

namespace {

using lumo::math::Recti;
using lumo::math::Vec2i;
using namespace lumo::imaging;
using Grid = ImageGrid<uint16_t, 3>;

const Vec2i kImage(6000, 4000);
const int kTile = 256;

double seconds(const std::function<void()>& work) {
    return orvane::bench::medianSeconds(work, {7, 8.0});
}

Grid makeGrid(const Vec2i& size) {
    const int columns = (size.x + kTile - 1) / kTile;
    const int rows = (size.y + kTile - 1) / kTile;
    Grid grid{uint64_t(columns), uint64_t(rows)};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            grid(uint64_t(c), uint64_t(r)) = ImageData<uint16_t, 3>::create(
                std::min(kTile, size.x - c * kTile), std::min(kTile, size.y - r * kTile));
        }
    }
    return grid;
}

// Runs `tile(column, row)` for every tile of a grid of `size` as jobs on the default pool.
void onPool(const Vec2i& size, const std::function<void(int, int)>& tile) {
    const int columns = (size.x + kTile - 1) / kTile;
    const int rows = (size.y + kTile - 1) / kTile;
    auto pool = lumo::thread::defaultThreadPool(0, lumo::thread::ThreadPriorityNormal);
    std::vector<lumo::util::SharedPtr<lumo::thread::Task>> tasks;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            tasks.push_back(
                pool->addTask(lumo::util::Function0<void>([&tile, c, r] { tile(c, r); }), 0, false,
                              "scale tile"));
        }
    }
    for (const auto& task : tasks) {
        pool->waitTask(task, 0);
    }
}

// Each destination tile reduced from the source rectangle it covers.
void scaleTiled(const Grid& src, Grid& dst, const Vec2i& target) {
    onPool(target, [&](int c, int r) {
        const Recti tile(c * kTile, r * kTile, std::min(kTile, target.x - c * kTile),
                         std::min(kTile, target.y - r * kTile));
        const int x0 = int(int64_t(tile.mins.x) * kImage.x / target.x);
        const int x1 = int(int64_t(tile.maxs.x) * kImage.x / target.x);
        const int y0 = int(int64_t(tile.mins.y) * kImage.y / target.y);
        const int y1 = int(int64_t(tile.maxs.y) * kImage.y / target.y);
        Grid out(1, 1);
        out(0, 0) = dst(uint64_t(c), uint64_t(r));
        reduceImage<uint16_t, 3>(src, Recti(x0, y0, x1 - x0, y1 - y0), out,
                                 Recti(0, 0, tile.width(), tile.height()));
    });
}

void vipsSink(VipsImage* image) {
    size_t bytes = 0;
    g_free(vips_image_write_to_memory(image, &bytes));
    g_object_unref(image);
}

// The pixels of `image` in a new image of their own, so that the next step starts from memory.
VipsImage* vipsMaterialise(VipsImage* image) {
    VipsImage* copy = vips_image_new_memory();
    vips_image_write(image, copy);
    g_object_unref(image);
    return copy;
}

// The source as an image over 256 x 256 tiles, for the whole-image operations.
lumo::imaging::Image::Ptr toImage(const Grid& grid) {
    lumo::filtering::TileGrid tiles{grid.columns(), grid.rows()};
    for (uint64_t r = 0; r < grid.rows(); ++r) {
        for (uint64_t c = 0; c < grid.columns(); ++c) {
            const auto& data = grid(c, r);
            const lumo::util::SharedPtr<ImageTile> tile =
                ImageTile::create(Vec2i(data->width(), data->height()), PfRGB16, DrawParameters());
            tile->setDataRGB16(data);
            tiles(c, r) = tile;
        }
    }
    return Image::create(TilingImageSource::create(kImage, Vec2i(kTile, kTile), tiles, PfRGB16));
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        vips_error_exit(nullptr);
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    lumo::thread::defaultThreadPool(int(cores), lumo::thread::ThreadPriorityNormal);
    vips_concurrency_set(int(cores));
    cv::setNumThreads(int(cores));
    vips_cache_set_max(0);

    std::vector<uint16_t> pixels(size_t(kImage.x) * kImage.y * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint16_t((i * 2654435761u) >> 7);
    }
    Grid source = makeGrid(kImage);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            uint16_t* p =
                source(uint64_t(x / kTile), uint64_t(y / kTile))->pixel(x % kTile, y % kTile);
            std::copy_n(&pixels[(size_t(y) * kImage.x + x) * 3], 3, p);
        }
    }
    const cv::Mat mat(kImage.y, kImage.x, CV_16UC3, pixels.data());
    VipsImage* vin = vips_image_new_from_memory(pixels.data(), pixels.size() * 2, kImage.x,
                                                kImage.y, 3, VIPS_FORMAT_USHORT);
    const double megapixels = double(kImage.x) * kImage.y / 1e6;
    std::printf("%d x %d RGB16 in %d x %d tiles, %u threads\n", kImage.x, kImage.y, kTile, kTile,
                cores);
    std::printf("%-10s %-28s %10s %10s\n", "scale", "road", "MP/s", "x ours");

    for (double scale : {0.5, 0.23}) {
        const Vec2i target(int(kImage.x * scale), int(kImage.y * scale));
        Grid dst = makeGrid(target);
        const double ours = seconds([&] { scaleTiled(source, dst, target); });
        char what[40];
        std::snprintf(what, sizeof what, "scale %.2f", scale);
        auto line = [&](const char* road, double t, bool peer = true) {
            std::printf("%-10.2f %-28s %10.1f %10.2f\n", scale, road, megapixels / t, ours / t);
            if (peer) {
                orvane::bench::printVersus(what, ours, road, t);
            }
        };
        line("reduceImage (tiled, pool)", ours, false);
        line("vips_resize linear", seconds([&] {
                 VipsImage* out = nullptr;
                 vips_resize(vin, &out, scale, "kernel", VIPS_KERNEL_LINEAR, nullptr);
                 vipsSink(out);
             }));
        line("vips_reduce linear", seconds([&] {
                 VipsImage* out = nullptr;
                 vips_reduce(vin, &out, 1.0 / scale, 1.0 / scale, "kernel", VIPS_KERNEL_LINEAR,
                             nullptr);
                 vipsSink(out);
             }));
        line("cv::resize INTER_AREA", seconds([&] {
                 cv::Mat out;
                 cv::resize(mat, out, cv::Size(target.x, target.y), 0, 0, cv::INTER_AREA);
             }));
    }

    const Image::Ptr image = toImage(source);
    const double ours = seconds([&] {
        lumo::filtering::createImagePyramid(image, lumo::filtering::Progress(), 1.0f, 1.0f);
    });
    auto line = [&](const char* road, double t, bool peer = true) {
        std::printf("%-10s %-28s %10.1f %10.2f\n", "pyramid", road, megapixels / t, ours / t);
        if (peer) {
            orvane::bench::printVersus("pyramid", ours, road, t);
        }
    };
    line("createImagePyramid", ours, false);
    line("vips_shrink 2x2 per level", seconds([&] {
             VipsImage* level = vin;
             g_object_ref(level);
             while (level->Xsize > 1 || level->Ysize > 1) {
                 VipsImage* out = nullptr;
                 vips_shrink(level, &out, level->Xsize > 1 ? 2.0 : 1.0,
                             level->Ysize > 1 ? 2.0 : 1.0, nullptr);
                 g_object_unref(level);
                 level = vipsMaterialise(out);
             }
             g_object_unref(level);
         }));
    line("cv::resize INTER_AREA/level", seconds([&] {
             cv::Mat level = mat;
             while (level.cols > 1 || level.rows > 1) {
                 cv::Mat out;
                 cv::resize(level, out, cv::Size((level.cols + 1) / 2, (level.rows + 1) / 2), 0, 0,
                            cv::INTER_AREA);
                 level = out;
             }
         }));

    g_object_unref(vin);
    lumo::thread::JobDispatcher::releaseDefault();
    lumo::thread::freeDefaultThreadPool();
    vips_shutdown();
    return 0;
}
