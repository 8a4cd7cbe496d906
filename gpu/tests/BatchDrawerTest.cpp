/*
 * Tests how BatchDrawer gathers draws and when it passes them on, by placing a recording drawer
 * behind it and inspecting the calls that arrive. The fixture connects the two and begins drawing;
 * a test then issues draws, and endDraw, flush or a draw that cannot be merged pushes the held
 * ones out. The DrawerHelpers tests call the drawing helpers on the recorder directly, with no
 * batching in between.
 */
#include <gtest/gtest.h>

#include "RecordingDrawer.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "gpu/BatchDrawer.h"
#include "gpu/Shader.h"

namespace lumo {
namespace gpu {
namespace {

const ColorRGBA kRed(1.0f, 0.0f, 0.0f, 1.0f);
const ColorRGBA kBlue(0.0f, 0.0f, 1.0f, 1.0f);

// A unit square with its left edge at x. The corners run around the outline, as a quad or line
// loop needs, and different x values let the tests tell squares apart in the recorded points.
Drawer::Quad square(double x) {
    return {math::GuiVec2(x, 0), math::GuiVec2(x, 1), math::GuiVec2(x + 1, 1),
            math::GuiVec2(x + 1, 0)};
}

// Does nothing; it only lets a DrawState carry a shader that is not null.
class NullShader : public Shader {
public:
    String name() const override { return String(); }
    int32_t uniformIndex(const String&) const override { return -1; }
    void setUniform1f(int32_t, float) override {}
    void setUniform2f(int32_t, float, float) override {}
    void setUniform3f(int32_t, float, float, float) override {}
    void setUniform4f(int32_t, float, float, float, float) override {}
    void setUniform1i(int32_t, int32_t) override {}
    void setUniform2i(int32_t, int32_t, int32_t) override {}
    void setUniform3i(int32_t, int32_t, int32_t, int32_t) override {}
    void setUniform4i(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
    void setTexture(int32_t, const util::SharedPtr<Texture>&) override {}
};

class BatchDrawerTest : public ::testing::Test {
protected:
    // Runs before each test, so a test starts with an empty batch that has already begun drawing.
    void SetUp() override {
        target = util::SharedPtr<RecordingDrawer>(new RecordingDrawer());
        batch.setDrawer(target);
        batch.beginDraw();
    }
    // Returns the recorder's own list, so each use sees the calls that have arrived up to that
    // moment.
    std::vector<RecordingDrawer::Call>& calls() { return target->calls; }

    util::SharedPtr<RecordingDrawer> target;
    BatchDrawer batch;
};

TEST_F(BatchDrawerTest, EqualQuadsReachTheDrawerAsOneCall) {
    batch.fillQuad(square(0), kRed, BlendAlpha);
    batch.fillQuad(square(2), kRed, BlendAlpha);
    // Both quads are still held; nothing may reach the drawer before endDraw.
    EXPECT_TRUE(calls().empty());
    batch.endDraw();
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].what, "drawTex2D");
    EXPECT_EQ(calls()[0].mode, Quads);
    EXPECT_EQ(calls()[0].vertexCount, 8u);
    // A vertex takes three floats, so index 12 is the x of the fifth vertex, the first corner of
    // the square at 2.
    EXPECT_FLOAT_EQ(calls()[0].points[12], 2.0f);
    EXPECT_TRUE(calls()[0].coords.empty());
    // Counts the draws asked for and not the calls passed on: two requests here for one call.
    EXPECT_EQ(batch.drawRequests(), 2u);
}

TEST_F(BatchDrawerTest, AStateChangeFlushesFirst) {
    batch.fillQuad(square(0), kRed, BlendAlpha);
    batch.fillQuad(square(1), kBlue, BlendAlpha);
    // Blue cannot share a call with red, so the red quad has gone out while the blue one is held
    // until flush.
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(calls()[0].state.color(), kRed);
    batch.flush();
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[1].state.color(), kBlue);
}

// Separate segments can share one vertex list, but joining two strips would draw an extra segment
// from the end of one to the start of the other. The two lines thus become one call with four
// vertices and the polylines stay apart, three calls in all.
TEST_F(BatchDrawerTest, OnlyConcatenablePrimitivesMerge) {
    batch.drawLine(math::GuiVec2(0, 0), math::GuiVec2(1, 1), kRed, 1, 1.0, 0, 0);
    batch.drawLine(math::GuiVec2(2, 2), math::GuiVec2(3, 3), kRed, 1, 1.0, 0, 0);
    batch.drawPolyline({math::GuiVec2(0, 0), math::GuiVec2(1, 0)}, kRed, 1, 1.0, 0, 0);
    batch.drawPolyline({math::GuiVec2(0, 1), math::GuiVec2(1, 1)}, kRed, 1, 1.0, 0, 0);
    batch.endDraw();
    ASSERT_EQ(calls().size(), 3u);
    EXPECT_EQ(calls()[0].mode, Lines);
    EXPECT_EQ(calls()[0].vertexCount, 4u);
    EXPECT_EQ(calls()[1].mode, LineStrip);
    EXPECT_EQ(calls()[2].mode, LineStrip);
}

TEST_F(BatchDrawerTest, IndexedDrawsMergeWithOffsetIndices) {
    const float points[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t indices[3] = {0, 1, 2};
    const DrawState state;
    batch.drawTex2D(Triangles, 3, points, nullptr, nullptr, state);
    batch.drawIndexedTex2D(Triangles, 3, indices, 3, points, nullptr, nullptr, state);
    ASSERT_EQ(calls().size(), 1u);  // indexed after non-indexed: the first went out
    EXPECT_EQ(calls()[0].what, "drawTex2D");
    batch.drawIndexedTex2D(Triangles, 3, indices, 3, points, nullptr, nullptr, state);
    batch.endDraw();
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[1].what, "drawIndexedTex2D");
    // The second draw's indices are shifted by the three vertices already held, so its 0, 1, 2
    // become 3, 4, 5 and still point at its own points.
    EXPECT_EQ(calls()[1].indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(calls()[1].vertexCount, 6u);
}

// The three draws differ only in whether they bring texture coordinates or colors. Merged arrays
// would then no longer have one value per vertex, so each goes out alone.
TEST_F(BatchDrawerTest, DifferentVertexDataKindsDoNotMerge) {
    const float points[12] = {0};
    const float coords[8] = {0};
    const ColorRGBA colors[4];
    const DrawState state;
    batch.drawTex2D(Quads, 4, points, coords, nullptr, state);
    batch.drawTex2D(Quads, 4, points, nullptr, nullptr, state);
    batch.drawTex2D(Quads, 4, points, nullptr, colors, state);
    batch.endDraw();
    ASSERT_EQ(calls().size(), 3u);
    EXPECT_EQ(calls()[0].coords.size(), 8u);
    EXPECT_EQ(calls()[2].colorCount, 4u);
}

TEST_F(BatchDrawerTest, KindsKeepTheirOrderAndStateCallsFlush) {
    const float points[12] = {0};
    const float coords4[16] = {0};
    const DrawState state;
    batch.drawTex4D(Quads, 4, points, coords4, nullptr, state);
    batch.drawTex2D(Quads, 4, points, nullptr, nullptr, state);
    // The scissor applies to what is drawn after it, so the held draw must go out first. The 2D
    // draws on either side stay separate calls although their state is equal.
    batch.setScissor(math::Recti(0, 0, 4, 4));
    batch.drawTex2D(Quads, 4, points, nullptr, nullptr, state);
    batch.endDraw();
    ASSERT_EQ(calls().size(), 4u);
    EXPECT_EQ(calls()[0].what, "drawTex4D");
    EXPECT_EQ(calls()[0].coords.size(), 16u);
    EXPECT_EQ(calls()[1].what, "drawTex2D");
    EXPECT_EQ(calls()[2].what, "setScissor");
    EXPECT_EQ(calls()[3].what, "drawTex2D");
}

// Both draws use the same state and could merge by every other rule here, yet the count rises
// right after each one.
TEST_F(BatchDrawerTest, DrawsWithAShaderGoOutAtOnce) {
    const float points[12] = {0};
    const DrawState state(util::SharedPtr<Shader>(new NullShader()), util::SharedPtr<Texture>(),
                          kRed, 1, 1.0, 0, 0);
    batch.drawTex2D(Quads, 4, points, nullptr, nullptr, state);
    EXPECT_EQ(calls().size(), 1u);
    batch.drawTex2D(Quads, 4, points, nullptr, nullptr, state);
    EXPECT_EQ(calls().size(), 2u);
}

TEST_F(BatchDrawerTest, BeginDrawReportsPendingDrawsAndKeepsThem) {
    batch.fillQuad(square(0), kRed, 1);
    LogCapture capture;
    batch.beginDraw();
    int reports = 0;
    for (const auto& line : capture.lines) {
        // The comparison adds 1 for a critical line and 0 for any other.
        reports += line.level == debug::CRITICAL;
    }
    EXPECT_EQ(reports, 2);  // pending, and points held
    batch.endDraw();
    // The quad survived the second beginDraw and goes out once, with endDraw.
    EXPECT_EQ(calls().size(), 1u);

    LogCapture clean;
    // With nothing held, beginDraw logs nothing, even though this drawer was never given a target.
    BatchDrawer fresh;
    fresh.beginDraw();
    EXPECT_TRUE(clean.lines.empty());
}

TEST(DrawerHelpers, QuadsAndPolygonsBecomeOneVertexArrayDraw) {
    RecordingDrawer d;
    d.drawTexture(math::GuiRect(math::GuiVec2(1, 2), math::GuiVec2(3, 5)),
                  util::SharedPtr<Texture>(), kRed, math::GuiRect(0, 0, 1, 1), BlendAlpha);
    ASSERT_EQ(d.calls.size(), 1u);
    const auto& quad = d.calls[0];
    EXPECT_EQ(quad.mode, Quads);
    // The corners run (1, 2), (1, 5), (3, 5), (3, 2), each with z set to 0.
    EXPECT_EQ(quad.points, (std::vector<float>{1, 2, 0, 1, 5, 0, 3, 5, 0, 3, 2, 0}));
    EXPECT_EQ(quad.coords, std::vector<float>(8, 0.0f));  // no texture: all zero
    EXPECT_EQ(quad.state.color(), kRed);
    EXPECT_EQ(quad.state.blendMode(), BlendAlpha);

    // The recorder is not cleared between helpers, so each further draw is found at the next
    // index.
    d.strokeQuad(square(0), kRed, 1, 2.5, 0xF0F0, 3);
    EXPECT_EQ(d.calls[1].mode, LineLoop);
    EXPECT_EQ(d.calls[1].state.lineWidth(), 2.5);
    EXPECT_EQ(d.calls[1].state.stipplePattern(), 0xF0F0);
    EXPECT_EQ(d.calls[1].state.stippleFactor(), 3);

    d.fillPolygon({math::Vec3f(0, 0, 7), math::Vec3f(1, 0, 7), math::Vec3f(0, 1, 7)}, kRed, 1);
    EXPECT_EQ(d.calls[2].mode, TriangleFan);
    EXPECT_EQ(d.calls[2].points[2], 0.0f);  // z is always 0

    d.drawPolygon({math::GuiVec2(0, 0), math::GuiVec2(1, 0), math::GuiVec2(0, 1)},
                  util::SharedPtr<Texture>(), {}, kRed, 1, {});
    EXPECT_EQ(d.calls[3].mode, Polygon);
    // An empty coordinate list is passed on as no coordinates, unlike drawTexture above, which
    // sends eight zeros.
    EXPECT_TRUE(d.calls[3].coords.empty());
}

TEST(DrawerHelpers, MismatchedPolygonListsDrawNothing) {
    RecordingDrawer d;
    LogCapture capture;
    // One color for three points here and one coordinate for two points in the next call: each
    // mismatch logs one line and draws nothing.
    d.drawPolygon({math::GuiVec2(0, 0), math::GuiVec2(1, 0), math::GuiVec2(0, 1)},
                  util::SharedPtr<Texture>(), {}, kRed, 1, {ColorRGBA()});
    d.drawPolygonTex4D({math::GuiVec2(0, 0), math::GuiVec2(1, 0)}, util::SharedPtr<Texture>(),
                       {Drawer::Vec4d(0, 0, 0, 1)}, kRed, 1, {});
    EXPECT_TRUE(d.calls.empty());
    EXPECT_EQ(capture.lines.size(), 2u);

    // Read-back is not something every drawer does.
    Drawer::RGBAImage image(2, 2);
    // Logs one more line, which brings the capture to three.
    d.readPixels(math::Recti(0, 0, 2, 2), image);
    EXPECT_EQ(capture.lines.size(), 3u);
}

}  // namespace
}  // namespace gpu
}  // namespace lumo
