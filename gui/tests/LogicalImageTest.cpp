/*
 * Tests a logical image that wraps a single picture, and the context that tracks its tile
 * requests. Replacing the picture must emit only the signals that apply, drawing must end up in
 * the expected canvas operations, and releasing a context must cancel the requests still running.
 * The signal tests attach counters first and then check them after each step, so the expected
 * counts build up through the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/LogicalImage.h"
#include "gui/testing/RecordingCanvas.h"

namespace logical_image_test {

using lumo::gui::CanvasPoint;
using lumo::gui::SimpleLogicalImage;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// Each call creates a separate image object, so two results of equal size still count as different
// pictures.
SharedPtr<lumo::imaging::Image> image(int w, int h) {
    return lumo::imaging::Image::create(lumo::imaging::ImageData<uint8_t, 4>::create(w, h));
}

struct Counts {
    int size = 0, changed = 0;
    std::vector<Recti> areas;
};

// The slots hold references to c, so c has to stay alive for as long as li can emit. Whatever
// happened before this call is not counted.
void observe(SimpleLogicalImage& li, Counts& c) {
    li.sizeChanged.connect([&c] { ++c.size; });
    li.changed.connect([&c] { ++c.changed; });
    li.areaChanged.connect([&c](const Recti& r) { c.areas.push_back(r); });
}

TEST(LogicalImageTest, SetImageAnnouncesOnlyWhatChanged) {
    const auto big = image(400, 200);
    const auto other = image(400, 200);
    auto li = SimpleLogicalImage::create(SharedPtr<lumo::imaging::Image>(), Vec2i(10, 10));
    Counts c;
    observe(*li, c);
    li->setImage(big, Vec2i(200, 100));
    // Repeats the call with identical arguments; the counts of 1 below show that it emits nothing.
    li->setImage(big, Vec2i(200, 100));
    EXPECT_EQ(li->optimalSize(), Vec2i(200, 100));
    EXPECT_EQ(c.size, 1);
    EXPECT_EQ(c.changed, 1);
    ASSERT_EQ(c.areas.size(), 1u);
    // The area is given in the picture's own pixels, 400 x 200, not in the overriding size of 200
    // x 100.
    EXPECT_EQ(c.areas[0], Recti(Vec2i(0, 0), Vec2i(400, 200)));

    li->setImage(other, Vec2i(200, 100));
    EXPECT_EQ(c.size, 1) << "only the image changed";
    EXPECT_EQ(c.changed, 2);
    // A zero size means no override, so the optimal size falls back to the picture's 400 x 200 and
    // the size signal fires again.
    li->setImage(other, Vec2i(0, 0));
    EXPECT_EQ(li->optimalSize(), Vec2i(400, 200));
    EXPECT_EQ(c.size, 2);

    LogCapture log;
    // Without a picture there is nothing to take a size from, so a zero override is logged and the
    // announced area is empty.
    li->setImage(SharedPtr<lumo::imaging::Image>(), Vec2i(0, 0));
    EXPECT_TRUE(log.contains("size_override != math::Vec2i(0, 0)"));
    EXPECT_EQ(c.areas.back(), Recti(Vec2i(0, 0), Vec2i(0, 0)));
    EXPECT_FALSE(li->toImage(Vec2i(0, 0)));
    li->setImage(big, Vec2i(0, 0));
    // The size passed to toImage() does not scale the result: the same image object comes back and
    // the non-zero size is logged.
    EXPECT_EQ(li->toImage(Vec2i(3, 3)).get(), big.get());
    EXPECT_TRUE(log.contains("size == math::Vec2i(0, 0)"));
    EXPECT_EQ(li->weakSelf().lock().get(), li.get());
}

TEST(LogicalImageTest, DrawingGoesToTheCanvasImageOperations) {
    lumo::gui::testing::RecordingCanvas canvas;
    auto empty = SimpleLogicalImage::create(SharedPtr<lumo::imaging::Image>(), Vec2i(5, 5));
    const lumo::math::GuiRect r(CanvasPoint(1, 2), CanvasPoint(11, 22));
    // With no picture, the rectangle itself is filled at half opacity, its corners listed from (1,
    // 2) along the top edge first.
    empty->drawTransformedRect(canvas, r, lumo::gui::GuiTransform(),
                               lumo::gui::LogicalImage::Context());
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].what, "fillPolygonImpl");
    EXPECT_EQ(canvas.calls[0].points,
              (lumo::gui::CanvasPoints{CanvasPoint(1, 2), CanvasPoint(11, 2), CanvasPoint(11, 22),
                                       CanvasPoint(1, 22)}));
    EXPECT_FLOAT_EQ(canvas.calls[0].colors[0].a, 0.5f);

    canvas.calls.clear();
    auto shown = SimpleLogicalImage::create(image(4, 4), Vec2i(0, 0));
    shown->drawInRoundedRect(canvas, r, lumo::gui::GuiTransform(), false,
                             lumo::gui::LogicalImage::Context(), 3);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].what, "drawImageInPolygonImpl");
    // Each of the four rounded corners contributes five points, 20 in total, and the picture is
    // still drawn in one call.
    EXPECT_EQ(canvas.calls[0].points.size(), 4u * 5);
    canvas.calls.clear();
    shown->drawPolygon(canvas, {CanvasPoint(0, 0), CanvasPoint(4, 0), CanvasPoint(4, 4)},
                       lumo::gui::GuiTransform(), true, lumo::gui::LogicalImage::Context());
    EXPECT_EQ(canvas.calls.size(), 7u) << "inner area, three fringes, three corners";
}

// A request handle whose cancel() either records the call or throws, so a test can see how its
// caller copes with both.
class Handle : public lumo::imaging::RequestHandle {
public:
    explicit Handle(bool throws) : _throws(throws) {}
    bool isCanceled() override { return canceled; }
    void cancel() override {
        // Throws before the flag is set, so a failing handle never reports itself as cancelled.
        if (_throws) {
            throw std::runtime_error("cancel failed");
        }
        canceled = true;
    }
    bool matches(const SharedPtr<lumo::imaging::ImageSource>&,
                 const lumo::imaging::TileCoordinateSet&, uint64_t) override {
        return false;
    }
    SharedPtr<lumo::imaging::ImageSource> source() override {
        return SharedPtr<lumo::imaging::ImageSource>();
    }
    bool canceled = false;

private:
    bool _throws;
};

TEST(LogicalImageTest, ReleasingAContextCancelsItsRunningRequests) {
    const SharedPtr<Handle> running(new Handle(false));
    const SharedPtr<Handle> failing(new Handle(true));
    const SharedPtr<Handle> done(new Handle(false));
    done->canceled = true;
    LogCapture log;
    {
        SharedPtr<lumo::gui::TileRequestContext> context(new lumo::gui::TileRequestContext());
        // The failing handle comes first on purpose: the running one can only end up cancelled if
        // the exception does not stop the loop over the handles.
        for (const auto& h : {failing, running, done}) {
            context->handles.push_back(lumo::util::WeakSharedPtr<lumo::imaging::RequestHandle>(
                SharedPtr<lumo::imaging::RequestHandle>(h)));
        }
        // Declared after the context and therefore destroyed before it, so the context meets an
        // expired weak pointer when it is released at the end of the block.
        SharedPtr<lumo::imaging::RequestHandle> gone(new Handle(false));
        context->handles.push_back(lumo::util::WeakSharedPtr<lumo::imaging::RequestHandle>(gone));
    }
    EXPECT_TRUE(running->canceled);
    EXPECT_TRUE(log.contains("Exception occured: cancel failed", lumo::debug::ERROR));
}

}  // namespace logical_image_test
