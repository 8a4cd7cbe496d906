// Uploads a 4096 x 4096 RGBA float image tile by tile, runs a per-pixel colour
// filter on it with a shader and reads the result back; the CPU path runs the
// same filter over the same tiles. Both report megapixels per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/HeadlessRenderer.h"
#include "gpu/Drawer.h"
#include "gpu/Renderer.h"
#include "gpu/Shader.h"
#include "gpu/TextureOperator.h"
#include "gpu/TextureTarget.h"
#include "gpu/gl2/RendererGL.h"
#include "imaging/ImageData.h"
#include "platform/gl/HeadlessContext.h"

namespace {

using lumo::gpu::Renderer;
using lumo::imaging::DrawParameters;
using lumo::imaging::ImageData;
using lumo::imaging::PfRGBA32F;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Tile = lumo::util::SharedPtr<ImageData<float, 4>>;
using String = Renderer::String;

// main prepares the input tiles, one shader and two tile-sized float targets, then publishes them
// through g_gpu and g_tiles, because a registered benchmark function receives only its State.
// gpuFilter and cpuFilter apply the same formula to one tile, so a change to one must be made in
// the other. Before any timing, main prints how far the two results differ. The globals must be
// set before gpuFilter or a benchmark runs, and main drops the GPU objects before it releases the
// renderer.
const int kImage = 4096;
const int kTile = 512;
// 4096 / 512 = 8 tiles a side, so 64 tiles; the division must stay exact for them to cover the
// whole image.
const int kTiles = (kImage / kTile) * (kImage / kTile);
const float kGain[3] = {0.9f, 1.1f, 0.8f};
const float kOffset = 0.05f;

const char* const kVertex =
    "void main() {\n"
    "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "    gl_Position = gl_Vertex;\n"
    "}\n";

// Texture coordinates are divided by size, so they are expected in pixels: 256 of 512 samples at
// 0.5.
const char* const kFragment =
    "uniform sampler2D S0;\n"
    "uniform vec2 size;\n"
    "uniform vec3 gain;\n"
    "uniform float offset;\n"
    "void main() {\n"
    "    vec4 c = texture2D(S0, gl_TexCoord[0].xy / size);\n"
    "    gl_FragColor = vec4(c.rgb * gain + offset, c.a);\n"
    "}\n";

std::vector<Tile> makeTiles() {
    std::vector<Tile> tiles;
    for (int t = 0; t < kTiles; ++t) {
        Tile tile = ImageData<float, 4>::create(kTile, kTile);
        for (int y = 0; y < kTile; ++y) {
            float* row = tile->line(y);
            for (int x = 0; x < kTile * 4; ++x) {
                // x counts floats, not pixels, so neighbouring channels differ too. With t = 3, y
                // = 2 and x = 5 the sum is 35 + 26 + 3 = 64, stored as 64 / 255, about 0.251;
                // values stay within 0 to 1.
                row[x] = static_cast<float>((x * 7 + y * 13 + t) % 256) / 255.0f;
            }
        }
        tiles.push_back(tile);
    }
    return tiles;
}

// Alpha is copied unchanged. Colours are not clamped: a green of 1.0 becomes 1.0 * 1.1 + 0.05 =
// 1.15, which is why the GPU side needs float targets to match.
void cpuFilter(const ImageData<float, 4>& in, ImageData<float, 4>& out) {
    for (int y = 0; y < kTile; ++y) {
        const float* src = in.line(y);
        float* dst = out.line(y);
        for (int x = 0; x < kTile; ++x) {
            for (int c = 0; c < 3; ++c) {
                dst[4 * x + c] = src[4 * x + c] * kGain[c] + kOffset;
            }
            dst[4 * x + 3] = src[4 * x + 3];
        }
    }
}

struct GpuPath {
    lumo::util::SharedPtr<lumo::gpu::Shader> shader;
    lumo::util::SharedPtr<lumo::gpu::TextureTarget> source;
    lumo::util::SharedPtr<lumo::gpu::TextureTarget> result;
};

// Both point at locals of main and own nothing.
GpuPath* g_gpu = nullptr;
std::vector<Tile>* g_tiles = nullptr;

// Does the full round trip for one tile, so upload and readback count in the measured time along
// with the draw. The pixels that out points to are overwritten.
void gpuFilter(const Tile& tile, const Tile& out) {
    g_gpu->source->texture()->upload(tile);
    lumo::gpu::TextureOperator op(g_gpu->result, Recti(Vec2i(kTile, kTile)));
    op.setShader(g_gpu->shader);
    op.setTexture(String("S0"), g_gpu->source->texture());
    op.setUniform(String("size"), static_cast<float>(kTile), static_cast<float>(kTile));
    op.setUniform(String("gain"), kGain[0], kGain[1], kGain[2]);
    op.setUniform(String("offset"), kOffset);
    lumo::util::SharedPtr<lumo::gpu::Drawer> drawer;
    op.apply(drawer);
    op.setTexture(String("S0"), lumo::util::SharedPtr<lumo::gpu::Texture>());
    g_gpu->result->readBack(out, Recti(Vec2i(kTile, kTile)));
}

// The largest difference between the two paths over one tile.
float maxDifference(const Tile& tile) {
    Tile gpu = ImageData<float, 4>::create(kTile, kTile);
    Tile cpu = ImageData<float, 4>::create(kTile, kTile);
    gpuFilter(tile, gpu);
    cpuFilter(*tile, *cpu);
    float worst = 0.0f;
    for (int y = 0; y < kTile; ++y) {
        for (int x = 0; x < kTile * 4; ++x) {
            worst = std::max(worst, std::fabs(gpu->line(y)[x] - cpu->line(y)[x]));
        }
    }
    return worst;
}

void BM_GpuFilter(benchmark::State& state) {
    Tile out = ImageData<float, 4>::create(kTile, kTile);
    for (auto _ : state) {
        for (const Tile& tile : *g_tiles) {
            gpuFilter(tile, out);
        }
        benchmark::DoNotOptimize(out->line(0)[0]);
    }
    // One iteration covers the whole image, 16.78 megapixels. The flag multiplies that by the
    // iteration count and divides by the elapsed time: 10 iterations in 0.5 s give about 336 MP/s.
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(kImage) * kImage / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CpuFilter(benchmark::State& state) {
    Tile out = ImageData<float, 4>::create(kTile, kTile);
    for (auto _ : state) {
        for (const Tile& tile : *g_tiles) {
            cpuFilter(*tile, *out);
        }
        benchmark::DoNotOptimize(out->line(0)[0]);
    }
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(kImage) * kImage / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// Wall time also counts waiting on the GPU and work on other threads, which the CPU time of this
// thread would miss.
BENCHMARK(BM_GpuFilter)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CpuFilter)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Declared first so that it is destroyed last, after everything that uses the renderer.
    const std::unique_ptr<orvane::gl::HeadlessContext> context =
        orvane::bench::startHeadlessRenderer();
    if (!context) {
        return 1;
    }
    std::vector<Tile> tiles = makeTiles();
    GpuPath gpu;
    {
        // The inner block ends this reference well before releaseRenderer is called.
        lumo::util::SharedPtr<Renderer> renderer = lumo::gpu::renderer();
        gpu.shader = renderer->createShader(std::vector<String>{String(kFragment)},
                                            std::vector<String>{String(kVertex)});
        gpu.source =
            renderer->createTextureTarget(Vec2i(kTile, kTile), PfRGBA32F, DrawParameters());
        gpu.result =
            renderer->createTextureTarget(Vec2i(kTile, kTile), PfRGBA32F, DrawParameters());
        std::printf("renderer: %s, result format 0x%x, %s\n",
                    renderer->descriptionStrings()[1].c_str(),
                    static_cast<unsigned>(gpu.result->texture()->pixelFormat()),
                    "4096 x 4096 RGBA float in 512 x 512 tiles");
    }
    if (!gpu.shader) {
        std::fprintf(stderr, "the filter shader did not build\n");
        return 1;
    }
    g_gpu = &gpu;
    g_tiles = &tiles;
    std::printf("largest GPU - CPU difference over a tile: %g\n", maxDifference(tiles[3]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Lets go of the shader and both targets while the renderer and its context still exist.
    gpu = GpuPath();
    lumo::gpu::releaseRenderer();
    return 0;
}
