/*
 * Follows a screen image through its life: images are set, a paint builds the layers, and a change
 * of images or profiles makes them out of date. Recorder turns the image's signals into a list of
 * words, so the tests can check which ones came and in what order. Painting goes to a recording
 * canvas, and computations are imitated by emitting the layered image's signals by hand.
 */
#include "plugin/common/gui/ScreenScaledImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/testing/RecordingCanvas.h"
#include "icc/tests/LcmsProfiles.h"
#include "imaging/ImageData.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace screen_scaled_image_test {

namespace pc = lumo::plugin_common;
namespace lt = lumo::icc::testing;
using lumo::icc::ColorProfile;
using lumo::imaging::Image;
using lumo::math::Recti;
using lumo::math::Vec2i;
using ImagePtr = pc::ScreenScaledImage::ImagePtr;

template <typename T, int C>
ImagePtr imageOf(int width, int height) {
    // No pixel values are written, so tests using these images should look only at size, format
    // and identity.
    return Image::create(lumo::imaging::ImageData<T, C>::create(width, height));
}

ImagePtr rgb8(int width, int height) {
    return imageOf<uint8_t, 3>(width, height);
}

ColorProfile::Ptr profileFrom(const lt::Bytes& bytes) {
    return ColorProfile::fromMemory(bytes.data(), bytes.size());
}

// Every notification of one image, in the order it came.
struct Recorder {
    explicit Recorder(pc::ScreenScaledImage& image) {
        // The callbacks capture this, so a recorder must stay where it was built. The connections
        // are kept in a member and live as long as the recorder does.
        keep.push_back(pc::scoped(image.sizeChanged.connect([this] { events.push_back("size"); })));
        keep.push_back(pc::scoped(image.changed.connect([this] { events.push_back("content"); })));
        // Only the far corner is recorded. For an area that starts at the origin it equals the
        // size, as in "area 300x200".
        keep.push_back(pc::scoped(image.areaChanged.connect([this](const Recti& r) {
            events.push_back("area " + std::to_string(r.maxs.x) + "x" + std::to_string(r.maxs.y));
        })));
        keep.push_back(
            pc::scoped(image.alphaChanged.connect([this] { events.push_back("alpha"); })));
        keep.push_back(pc::scoped(image.busy.connect([this] { events.push_back("busy"); })));
        keep.push_back(pc::scoped(image.idle.connect([this] { events.push_back("idle"); })));
    }
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        // The swap hands over the events and leaves the list empty, so each check sees only what
        // came since the previous one.
        taken.swap(events);
        return taken;
    }
    std::vector<std::string> events;
    std::vector<pc::ScopedConnection> keep;
};

using Events = std::vector<std::string>;

class ScreenScaledImageTest : public gui_test_kit::PanelTest {
protected:
    // Paints into a 100 x 80 rectangle and tells whether the image was drawn (not filled black).
    bool paintDraws(pc::ScreenScaledImage& image) {
        lumo::gui::testing::RecordingCanvas canvas;
        image.drawRect(canvas, lumo::gui::Canvas::Rect({0, 0}, {100, 80}), {}, 15,
                       pc::ScreenScaledImage::Context());
        // An opaque gradient fill whose first colour has no red counts as the black filling. True
        // therefore means only that no such fill was recorded, not that certain pixels were drawn.
        for (const auto& call : canvas.calls) {
            if (call.what == "fillRectGradient" && call.colors[0].a == 1.0f &&
                call.colors[0].r == 0.0f) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(ScreenScaledImageTest, WithoutImagesItIsOnePixelOfBlack) {
    const pc::ScreenScaledImage::Ptr image = pc::ScreenScaledImage::create();
    Recorder recorder(*image);
    EXPECT_EQ(image->size(), Vec2i(1, 1));
    EXPECT_FALSE(image->hasAlpha());
    EXPECT_EQ(image->chooseImageIndex(Vec2i(100, 100)), -1);
    image->clear(true);
    // Clearing an image that is already empty changes nothing, so nothing is announced.
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_FALSE(paintDraws(*image));
    // A picture narrower than two pixels is black too.
    image->setImage(rgb8(1, 64));
    EXPECT_FALSE(paintDraws(*image));
    LogCapture log;
    // A null image is logged and not added; the count stays at the one image set above.
    image->addImage(ImagePtr(), true);
    EXPECT_EQ(log.count("img"), 1);
    EXPECT_EQ(image->imageCount(), 1u);
}

TEST_F(ScreenScaledImageTest, ImageChangesAreAnnounced) {
    const pc::ScreenScaledImage::Ptr image = pc::ScreenScaledImage::create();
    Recorder recorder(*image);
    const ImagePtr large = rgb8(300, 200);
    const ImagePtr small = rgb8(150, 100);
    const ImagePtr withAlpha = imageOf<uint16_t, 4>(300, 200);

    // The first image in the list decides the size. Here it goes from 1 x 1 to 300 x 200, while
    // the smaller image added next changes the content but not the size.
    image->addImage(large, true);
    EXPECT_EQ(recorder.take(), (Events{"size", "content", "area 300x200"}));
    image->addImage(small, true);
    EXPECT_EQ(recorder.take(), (Events{"content", "area 300x200"}));
    EXPECT_EQ(image->chooseImageIndex(Vec2i(150, 100)), 1);

    image->setImages({large, small});
    EXPECT_TRUE(recorder.take().empty()) << "the same images in the same order";
    // The order is part of the content: the same two images swapped give a new first image, and
    // with it the size 150 x 100.
    image->setImages({small, large});
    EXPECT_EQ(recorder.take(), (Events{"size", "content", "area 150x100"}));
    image->setImages({withAlpha, small});
    EXPECT_EQ(recorder.take(), (Events{"size", "content", "area 300x200", "alpha"}));
    EXPECT_TRUE(image->hasAlpha());
    // The alpha signal reports a change in either direction, so it comes again when the only image
    // with alpha goes away.
    image->setImages({});
    EXPECT_EQ(recorder.take(), (Events{"size", "content", "area 1x1", "alpha"}));

    image->addImage(withAlpha, true);
    EXPECT_EQ(recorder.take(), (Events{"size", "content", "area 300x200", "alpha"}));
    image->clear(true);
    EXPECT_EQ(recorder.take(), (Events{"size", "content", "area 1x1", "alpha"}));
    EXPECT_EQ(image->imageCount(), 0u);
}

TEST_F(ScreenScaledImageTest, LayersAreReusedUntilImagesOrProfilesChange) {
    const pc::ScreenScaledImage::Ptr image = pc::ScreenScaledImage::create();
    const auto& layered = image->layeredImage();
    const ImagePtr large = rgb8(300, 200);
    const ImagePtr small = rgb8(150, 100);
    image->setImages({large, small});

    // No display profile: the images are shown unconverted.
    ASSERT_TRUE(paintDraws(*image));
    // Setting images does not have to build layers; they are checked after a paint, one for each
    // image.
    ASSERT_EQ(layered->layerCount(), 2u);
    EXPECT_FALSE(layered->filter());
    EXPECT_EQ(layered->optimalSize(), Vec2i(300, 200));
    // Without a filter the layer hands out the very image that was set, not a copy.
    EXPECT_EQ(layered->filteredImage(1, 1), small);

    controller->displayColorProfile.set(profileFrom(lt::lcmsAdobeLike(4.3)));
    EXPECT_EQ(layered->layerCount(), 0u) << "a new display drops the layers";
    ASSERT_TRUE(paintDraws(*image));
    // Filter and converted image are kept for comparison: the same objects after the next paint
    // mean that the layers were reused, and a different filter after the profile change means that
    // it was rebuilt.
    const lumo::filtering::SharedFilter converting = layered->filter();
    ASSERT_TRUE(converting);
    const ImagePtr shown = layered->filteredImage(0, 0);
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, large);

    ASSERT_TRUE(paintDraws(*image));
    EXPECT_EQ(layered->filter(), converting) << "an unchanged paint keeps its layers";
    EXPECT_EQ(layered->filteredImage(0, 0), shown);

    image->setImages({small, large});
    ASSERT_TRUE(paintDraws(*image));
    EXPECT_EQ(layered->image(0, 0), small);
    EXPECT_EQ(layered->optimalSize(), Vec2i(150, 100));

    // The source profile is an input of the conversion just like the display profile, so changing
    // it drops the layers at once and the next paint makes another filter.
    image->setSourceProfile(profileFrom(lt::lcmsSrgb(4.3)));
    EXPECT_EQ(layered->layerCount(), 0u);
    ASSERT_TRUE(paintDraws(*image));
    EXPECT_NE(layered->filter(), converting);
}

TEST_F(ScreenScaledImageTest, DeepImagesAreConvertedToEightBitsForTheScreen) {
    // The display profile has to be set before painting, since without one the images are shown
    // unconverted and the deep formats would stay as they are.
    controller->displayColorProfile.set(profileFrom(lt::lcmsAdobeLike(4.3)));
    struct Case {
        ImagePtr image;
        lumo::imaging::RawPixelFormat shown;
        bool logged;
    };
    const Case cases[] = {
        {rgb8(64, 64), lumo::imaging::PfRGB8, false},
        {imageOf<uint16_t, 4>(64, 64), lumo::imaging::PfRGBA8, true},
        {imageOf<uint16_t, 3>(64, 64), lumo::imaging::PfRGB8, true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const pc::ScreenScaledImage::Ptr image = pc::ScreenScaledImage::create(c.image);
        ASSERT_TRUE(paintDraws(*image));
        // The layers are filled by the paint above, so the converted image is asked for only
        // afterwards.
        const ImagePtr shown = image->layeredImage()->filteredImage(0, 0);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->pixelFormat(), c.shown);
        EXPECT_EQ(log.count("To be screen color managed image is"), c.logged ? 1 : 0);
    }
}

TEST_F(ScreenScaledImageTest, IdleCallablesRunWhenTheLastComputationEnds) {
    const pc::ScreenScaledImage::Ptr image = pc::ScreenScaledImage::create(rgb8(64, 64));
    Recorder recorder(*image);
    auto& layered = *image->layeredImage();
    // Two separate sources stand for two computations; a start and its end are matched by source.
    const auto first = rgb8(8, 8)->source();
    const auto second = rgb8(8, 8)->source();

    int ran = 0;
    image->runWhenIdle([&ran] { ++ran; });
    EXPECT_EQ(ran, 1) << "an idle image runs it at once";

    layered.computationStarted.emit(first);
    // A repeated start of the same source is not counted twice: one end is enough for it below.
    // Busy is announced only for the first start, when the image stops being idle.
    layered.computationStarted.emit(first);
    layered.computationStarted.emit(second);
    EXPECT_EQ(recorder.take(), (Events{"busy"}));
    image->runWhenIdle([&] {
        ++ran;
        // Writing into the recorder's list puts the call in order with the signals, which shows
        // that waiting callables run before idle is announced.
        recorder.events.push_back("callable");
    });
    layered.computationFinished.emit(first);
    EXPECT_EQ(ran, 1);
    // The second source is still running, so the callable has to wait although one computation has
    // ended.
    EXPECT_FALSE(image->isIdle());
    layered.computationFinished.emit(second);
    EXPECT_EQ(recorder.take(), (Events{"callable", "idle"}));
    EXPECT_TRUE(image->isIdle());
    layered.computationFinished.emit(second);
    EXPECT_TRUE(recorder.take().empty()) << "an unknown end changes nothing";
}

TEST_F(ScreenScaledImageTest, FreezingKeepsThePictureUntilUnfrozen) {
    const pc::ScreenScaledImage::Ptr image = pc::ScreenScaledImage::create(rgb8(64, 48));
    Recorder recorder(*image);
    image->freeze();
    // Freezing is a switch and not a counter: after two calls, a single unfreeze is enough.
    image->freeze();
    EXPECT_TRUE(image->isFrozen());
    EXPECT_TRUE(recorder.take().empty());
    image->unfreeze();
    EXPECT_FALSE(image->isFrozen());
    // Unfreezing announces the content and the whole area, so that listeners repaint. The second
    // unfreeze below finds nothing frozen and stays silent.
    EXPECT_EQ(recorder.take(), (Events{"content", "area 64x48"}));
    image->unfreeze();
    EXPECT_TRUE(recorder.take().empty());
}

}  // namespace screen_scaled_image_test
