// Times frames of the toolkit's GPU canvas on a headless context (Mesa's llvmpipe), each from
// the start of the paint to its end plus glFinish, beside plain OpenGL drawing the same
// geometry from the same textures in the same run, frame by frame in turn:
//   - 2,000 glyphs a frame at three sizes through the glyph atlas, beside a loop of vertex
//     arrays drawing the same quads from the same atlas texture;
//   - panning and zooming a 24-megapixel lazy image over its stored tiles, beside the same
//     textured quads drawn from the tiles' textures.
// The plain side draws what a recording pass of the same frames captured: the geometry that
// reached the canvas's drawer. Then Google Benchmark cases for the glyph walk and for the
// arithmetic that covers a repainted region with tiles.

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchTiming.h"
#include "bench/HeadlessRenderer.h"
#include "bench/gui/FrameTiming.h"
#include "common/libs/stdlib/math/RectOverlap.h"
#include "common/libs/stdlib/text/utf.h"
#include "gpu/Renderer.h"
#include "gpu/TextureTarget.h"
#include "gpu/gl2/RendererGL.h"
#include "gpu/gl2/TextureGL.h"
#include "gui/LazyMultiLayeredImage.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/gpu/tests/RecordingTarget.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/testing/StoredTileSource.h"
#include "gui/testing/TestApplication.h"
#include "imaging/Image.h"
#include "imaging/ImageStorageManager.h"
#include "platform/gl/HeadlessContext.h"

namespace {

using lumo::gpu::RecordingDrawer;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasGPU;
using lumo::gui::CanvasPoint;
using lumo::math::GuiRect;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Utf8 = lumo::text::FastString<char>;
using Calls = std::vector<RecordingDrawer::Call>;

const Vec2i kFrame(1024, 768);
const int kFrames = 120;
const int kGlyphSizes[3] = {10, 14, 20};
// Fifty glyphs a line, forty lines: 2,000 glyphs.
const char* const kLine = "TheQuickBrownFoxJumpsOverTheLazyDog0123456789AVATA";
const int kLines = 40;
const Vec2i kLazySize(6000, 4000);
const int kLazyTile = 256;

using orvane::bench::Percentiles;
using orvane::bench::percentiles;

// The OpenGL modes of the drawer's primitive kinds.
GLenum glMode(lumo::gpu::PrimitiveType kind) {
    static const GLenum modes[] = {GL_POINTS,         GL_LINES,        GL_LINE_STRIP,
                                   GL_LINE_LOOP,      GL_POLYGON,      GL_TRIANGLES,
                                   GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_QUADS};
    const int k = int(kind);
    return k >= 0 && k < 9 ? modes[k] : GL_TRIANGLES;
}

// A framebuffer object over a texture of the frame's size, drawn into with vertex arrays and
// the fixed-function pipeline: the plain side of the comparisons.
class PlainGL {
public:
    PlainGL() {
        glGenTextures(1, &_texture);
        glBindTexture(GL_TEXTURE_2D, _texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kFrame.x, kFrame.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    ~PlainGL() {
        glDeleteFramebuffers(1, &_fbo);
        glDeleteTextures(1, &_texture);
    }

    void draw(const Calls& calls) {
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glViewport(0, 0, kFrame.x, kFrame.y);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kFrame.x, 0, kFrame.y, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glUseProgram(0);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnableClientState(GL_VERTEX_ARRAY);
        for (const RecordingDrawer::Call& call : calls) {
            if (call.points.empty()) {
                continue;
            }
            const auto* texture =
                dynamic_cast<const lumo::gpu::TextureGL*>(call.state.texture().get());
            if (texture && !call.coords.empty()) {
                glEnable(texture->target());
                glBindTexture(texture->target(), texture->id());
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                glTexCoordPointer(GLint(call.coords.size() / call.vertexCount), GL_FLOAT, 0,
                                  call.coords.data());
            }
            setBlend(call.state.blendMode());
            const auto& c = call.state.color();
            glColor4f(c.r, c.g, c.b, c.a);
            glVertexPointer(3, GL_FLOAT, 0, call.points.data());
            if (!call.indices.empty()) {
                glDrawElements(glMode(call.mode), GLsizei(call.indices.size()), GL_UNSIGNED_INT,
                               call.indices.data());
            } else {
                glDrawArrays(glMode(call.mode), 0, GLsizei(call.vertexCount));
            }
            if (texture && !call.coords.empty()) {
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                glDisable(texture->target());
            }
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisable(GL_BLEND);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

private:
    static void setBlend(int32_t mode) {
        if (mode == 0 || mode == 1) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        if (mode == 4) {
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
    }

    GLuint _texture = 0;
    GLuint _fbo = 0;
};

// One comparison: each frame is drawn by the canvas and then by the plain side from what the
// recording pass captured of it.
void compareFrames(const char* what, const char* peer, CanvasGPU& canvas,
                   const SharedPtr<lumo::gpu::TextureTarget>& target,
                   const std::function<void(CanvasGPU&, int)>& drawFrame, size_t* drawsPerFrame) {
    for (int i = 0; i < kFrames; ++i) {
        // Warm-up: glyphs into the atlas, tiles into textures.
        canvas.begin(target);
        drawFrame(canvas, i);
        canvas.end();
    }
    std::vector<Calls> recorded(kFrames);
    const SharedPtr<lumo::gui::testing::RecordingTarget> recording(
        new lumo::gui::testing::RecordingTarget(kFrame));
    for (int i = 0; i < kFrames; ++i) {
        recording->drawer->calls.clear();
        canvas.begin(recording);
        drawFrame(canvas, i);
        canvas.end();
        recorded[i] = recording->drawer->calls;
    }
    *drawsPerFrame = recorded[0].size();
    PlainGL plain;
    std::vector<double> ours, theirs;
    for (int i = 0; i < kFrames; ++i) {
        ours.push_back(orvane::bench::frameSeconds([&] {
            canvas.begin(target);
            drawFrame(canvas, i);
            canvas.end();
        }));
        theirs.push_back(orvane::bench::frameSeconds([&] { plain.draw(recorded[i]); }));
    }
    const Percentiles a = percentiles(ours), b = percentiles(theirs);
    const std::string p50 = std::string(what) + " p50", p95 = std::string(what) + " p95";
    orvane::bench::printVersus(p50.c_str(), a.p50, peer, b.p50);
    orvane::bench::printVersus(p95.c_str(), a.p95, peer, b.p95);
}

lumo::gui::TextStyle glyphStyle(lumo::gui::FontManagerMac& fonts, int size) {
    lumo::gui::TextStyle s;
    s.font = fonts.getFont(Utf8("DejaVu Sans", lumo::text::MrmStatic), size, 0);
    s.color = CanvasColor(0.1f, 0.1f, 0.15f, 1);
    s.flags = 5;
    return s;
}

void glyphFrame(CanvasGPU& canvas, const lumo::gui::TextStyle* styles, int frame) {
    canvas.clear(CanvasColor(1, 1, 1, 1));
    const Utf8 line(kLine, lumo::text::MrmStatic);
    double y = 4;
    for (int i = 0; i < kLines; ++i) {
        const int size = kGlyphSizes[i % 3];
        y += size * 0.85;
        // A small shift a frame, so that the sub-pixel positions change.
        canvas.drawText(line, styles[i % 3], 4 + 0.25 * (frame % 4), y);
    }
}

// The lazy image over a 6,000 x 4,000 source whose every tile is stored.
struct LazyScene {
    SharedPtr<lumo::gui::testing::StoredTileSource> source;
    SharedPtr<lumo::imaging::Image> image;
    SharedPtr<lumo::gui::LazyMultiLayeredImage> lazy;

    LazyScene() {
        source = lumo::gui::testing::StoredTileSource::create(kLazySize, kLazyTile);
        const Vec2i count = source->tileLayout().tileCount;
        for (int c = 0; c < count.x; ++c) {
            for (int r = 0; r < count.y; ++r) {
                source->store(c, r, uint8_t(40 + (c * 7 + r * 13) % 200));
            }
        }
        image = lumo::imaging::Image::create(source);
        lazy = lumo::gui::LazyMultiLayeredImage::create(kLazySize, false);
        lazy->setRequestsEnabled(false);
        lazy->addLayer({image}, lumo::gui::LazyMultiLayeredImage::Strategy(), false);
    }

    // From the whole image in the frame to one to one and back, panning across it.
    void frame(CanvasGPU& canvas, int i) const {
        canvas.clear(CanvasColor(0, 0, 0, 1));
        const double t = double(i) / kFrames;
        const double fit = double(kFrame.x) / kLazySize.x;
        const double zoom = fit + (1.0 - fit) * 0.5 * (1 - std::cos(2 * M_PI * t));
        lumo::gui::GuiTransform view;
        view.postScale(zoom);
        view.postTranslate(-(kLazySize.x * zoom - kFrame.x) * t,
                           -(kLazySize.y * zoom - kFrame.y) * 0.5 * (1 - std::cos(M_PI * t)));
        canvas.pushTransform(view);
        const lumo::gui::CornerColors white = {CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1),
                                               CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1)};
        lazy->drawRect(canvas, GuiRect(CanvasPoint(0, 0), CanvasPoint(kLazySize.x, kLazySize.y)),
                       white, 15, lumo::gui::LogicalImage::Context());
        canvas.popTransform();
    }
};

std::unique_ptr<lumo::gui::FontManagerMac> g_fonts;

void BM_GlyphWalk(benchmark::State& state) {
    const SharedPtr<lumo::gui::FontSingleGlyph> font =
        g_fonts->getFont(Utf8("DejaVu Sans", lumo::text::MrmStatic), int(state.range(0)), 0)
            .dynamic_cast_to<lumo::gui::FontSingleGlyph>();
    if (!font) {
        state.SkipWithError("no single-glyph font");
        return;
    }
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        text += kLine;
        text += '\n';
    }
    const lumo::gui::Font::Utf32 wide = lumo::text::utf8_to_ucs4(Utf8(text.c_str()));
    size_t glyphs = 0;
    for (auto _ : state) {
        double x = 0;
        font->forEachGlyph(
            wide,
            [&](size_t, const auto&, const auto& pen, const auto&) {
                ++glyphs;
                x += pen.x;
            },
            nullptr, [](const auto&, const auto&) {});
        benchmark::DoNotOptimize(x);
    }
    state.SetItemsProcessed(int64_t(glyphs));
}

// The covering loop of a repaint: the largest uncovered part of a 1024 x 768 region, then the
// tile of `range(0)` pixels under its corner, until the region is covered.
void BM_RepaintCover(benchmark::State& state) {
    const double tile = double(state.range(0));
    int64_t passes = 0;
    for (auto _ : state) {
        lumo::math::RectOverlap<double> overlap(kFrame.x, kFrame.y);
        while (!overlap.isFullyOverlapped()) {
            const auto m = overlap.largestNonOverlappedRect();
            const double x = std::floor(m.mins.x / tile) * tile;
            const double y = std::floor(m.mins.y / tile) * tile;
            overlap.addRect(GuiRect(CanvasPoint(x, y), CanvasPoint(x + tile, y + tile)));
            ++passes;
        }
    }
    state.SetItemsProcessed(passes);
}

BENCHMARK(BM_GlyphWalk)->Arg(10)->Arg(14)->Arg(20);
BENCHMARK(BM_RepaintCover)->Arg(256)->Arg(128)->Arg(64);

}  // namespace

int main(int argc, char** argv) {
    const std::unique_ptr<orvane::gl::HeadlessContext> context =
        orvane::bench::startHeadlessRenderer();
    if (!context) {
        return 1;
    }
    lumo::imaging::ImageStorageManager::instance().setMemoryLimit(
        lumo::imaging::ImageStorageManager::Gpu, 1ull << 32);
    lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
    lumo::gui::testing::usePrivateFontConfig();
    g_fonts.reset(new lumo::gui::FontManagerMac());
    if (!g_fonts->includeFontFile(Utf8(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf")))) {
        std::fprintf(stderr, "DejaVu Sans is missing (fonts-dejavu-core)\n");
        return 1;
    }
    {
        const SharedPtr<lumo::gpu::Renderer> gl = lumo::gpu::renderer();
        const SharedPtr<lumo::gpu::TextureTarget> target = gl->createTextureTarget(
            kFrame, lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
        CanvasGPU canvas;
        const lumo::gui::TextStyle styles[3] = {glyphStyle(*g_fonts, kGlyphSizes[0]),
                                                glyphStyle(*g_fonts, kGlyphSizes[1]),
                                                glyphStyle(*g_fonts, kGlyphSizes[2])};
        size_t draws = 0;
        compareFrames(
            "glyph frame", "plain GL quads, atlas", canvas, target,
            [&styles](CanvasGPU& c, int i) { glyphFrame(c, styles, i); }, &draws);
        std::printf("  (%d glyphs a frame at sizes 10, 14 and 20; %zu draws reach the drawer)\n",
                    kLines * 50, draws);
        const LazyScene scene;
        compareFrames(
            "lazy image frame", "plain GL blit, tile textures", canvas, target,
            [&scene](CanvasGPU& c, int i) { scene.frame(c, i); }, &draws);
        std::printf("  (%d x %d image in %d-pixel tiles, %d frames of pan and zoom into %d x %d)\n",
                    kLazySize.x, kLazySize.y, kLazyTile, kFrames, kFrame.x, kFrame.y);
        canvas.reset();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    g_fonts.reset();
    lumo::gpu::releaseRenderer();
    lumo::gui::releaseApplication();
    return 0;
}
