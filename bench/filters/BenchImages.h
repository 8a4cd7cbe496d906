#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "filtering/Filter.h"
#include "filters/TileHistogramFilter.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/RendererGL.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"
#include "platform/gl/HeadlessContext.h"

// What the filter benchmarks share: the deterministic test picture, tiled images filled from a
// function, and the OpenGL renderer on a headless context with this thread as its OpenGL thread.
namespace orvane {
namespace bench {

// A 16-bit sample of the test picture: slow waves with a fine pattern on them.
inline uint16_t sampleAt(int x, int y, int c) {
    const double v = 0.5 + 0.35 * std::sin(x * 0.0031 + c) * std::cos(y * 0.0047 - c) +
                     0.1 * std::sin((x ^ y) * 0.9);
    return uint16_t(std::min(std::max(v, 0.0), 1.0) * 65535.0);
}

// An image of `size` in tiles of `tile` pixels; fill(x, y, pixel) writes each pixel.
template <lumo::imaging::RawPixelFormat PF, class Fill>
lumo::filtering::ImagePtr tiledImage(const lumo::math::Vec2i& size, int tile, const Fill& fill) {
    using namespace lumo::imaging;
    const int columns = (size.x + tile - 1) / tile;
    const int rows = (size.y + tile - 1) / tile;
    TilingImageSource::Grid grid{uint64_t(columns), uint64_t(rows)};
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const lumo::math::Vec2i tileSize(std::min(tile, size.x - c * tile),
                                             std::min(tile, size.y - r * tile));
            const auto t = ImageTile::create(tileSize, PF, DrawParameters());
            auto data = t->getTargetStorage<RawImageStorage>()->template getDataTarget<PF>();
            for (int y = 0; y < tileSize.y; ++y) {
                for (int x = 0; x < tileSize.x; ++x) {
                    fill(c * tile + x, r * tile + y, data->pixel(x, y));
                }
            }
            grid(uint64_t(c), uint64_t(r)) = t;
        }
    }
    return Image::create(TilingImageSource::create(size, lumo::math::Vec2i(tile, tile), grid, PF));
}

// The test picture as interleaved 16-bit RGB rows, shifted by `shift` pixels, for the peers.
inline std::vector<uint16_t> pictureRGB16(const lumo::math::Vec2i& size, int shift = 0) {
    std::vector<uint16_t> pixels(size_t(size.x) * size.y * 3);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                pixels[(size_t(y) * size.x + x) * 3 + c] = sampleAt(x + shift, y, c);
            }
        }
    }
    return pixels;
}

// Those rows as a tiled RGB16 image, so ours and the peers read the same samples.
inline lumo::filtering::ImagePtr tiledRGB16(const lumo::math::Vec2i& size, int tile,
                                            const std::vector<uint16_t>& pixels) {
    return tiledImage<lumo::imaging::PfRGB16>(size, tile, [&](int x, int y, uint16_t* p) {
        std::copy_n(pixels.data() + (size_t(y) * size.x + x) * 3, 3, p);
    });
}

// Tile histograms of `bins` bins over luminance ("rgbMode" 2), tiles of 0.02 of the diagonal.
inline lumo::filtering::SharedFilter histogramFilter(int bins) {
    using lumo::filtering::TileHistogramGSFilter;
    const lumo::filtering::SharedFilter filter =
        lumo::filtering::Filter::makeSharedFilter(new TileHistogramGSFilter(
            false, lumo::imaging::PfRGBA8, new TileHistogramGSFilter::DefaultMetrics(), nullptr));
    const auto locked = filter->writeLock();
    locked->setParameter(lumo::filtering::FilterData::String("rgbMode"), 2.0f);
    locked->setParameter(lumo::filtering::FilterData::String("histogramWidth"), float(bins));
    return filter;
}

// Runs `work` on a worker while this thread, the OpenGL thread, runs the OpenGL jobs.
inline void withGLThread(const std::function<void()>& work) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    while (!done) {
        lumo::thread::JobDispatcher::getDefault()->processGLJobs(20);
    }
    worker.join();
}

// The OpenGL renderer on a headless context current on this thread, loading shaders from
// `shaderDir`; empty (with the reason printed after `what`) without an EGL display.
inline std::unique_ptr<orvane::gl::HeadlessContext> startRenderer(const char* what,
                                                                  const char* shaderDir) {
    std::string error;
    std::unique_ptr<orvane::gl::HeadlessContext> context =
        orvane::gl::HeadlessContext::create(&error);
    if (!context || !context->makeCurrent()) {
        std::printf("%-16s skipped: %s\n", what, error.c_str());
        return nullptr;
    }
    lumo::gpu::RendererGL::install();
    lumo::gpu::GLContextType handle;
    handle.handle = context->handle();
    if (!lumo::gpu::loadRenderer(handle)) {
        std::printf("%-16s skipped: no renderer\n", what);
        return nullptr;
    }
    orvane::gl::registerGLThread();
    lumo::gpu::renderer()->addShaderSearchPath(lumo::filtering::FilterData::String(shaderDir));
    return context;
}

// Runs `work` with the OpenGL renderer started as `startRenderer` does, then releases it.
inline void withRenderer(const char* what, const char* shaderDir,
                         const std::function<void()>& work) {
    const std::unique_ptr<orvane::gl::HeadlessContext> context = startRenderer(what, shaderDir);
    if (!context) {
        return;
    }
    work();
    lumo::gpu::releaseRenderer();
}

}  // namespace bench
}  // namespace orvane
