/*
 * Checks when the histogram control computes and what it shows. A change of the screen image only
 * marks the histogram as outdated; requestUpdate() starts the computation, and the result arrives
 * on the main thread with histogramChanged. The tests therefore emit changes, request updates and
 * pump the main thread until the expected number of deliveries is reached. The result is compared
 * with the histogram filter run directly on a small image level, or with a placeholder curve when
 * there is no image.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "filters/HistogramFilter.h"
#include "filters/testing/Samples.h"
#include "plugin/common/base/app/HistogramControl.h"
#include "plugin/common/base/app/tests/AppTestKit.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/filtering/filterModule/OriginalImageFilterModule.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace histogram_control_test {

using namespace app_testing;
namespace kit = lumo::filtering::kit;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA32F;
using Vec2i = lumo::math::Vec2i;

class HistogramControlTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        colorSpaces = pc::WorkingColorSpaceManager::create();
        colorSpaces->setUseInputAsWorkingColorSpace(true);
    }
    void TearDown() override {
        // The control is destroyed before the image and the handler it works with are withdrawn,
        // and the colour space manager goes last.
        control.reset();
        controller->imageAvailable.set(false);
        controller->imageHandler.set(pc::BaseImageHandler::Ptr());
        colorSpaces = pc::WorkingColorSpaceManager::Ptr();
        AppTest::TearDown();
    }
    void show(const pc::BaseImageHandler::Ptr& handler) {
        // Handler and flag are set before the control is created, so it starts with the image
        // present. The counter is connected afterwards and sees only later deliveries.
        controller->imageHandler.set(handler);
        controller->imageAvailable.set(true);
        control.reset(new pc::HistogramControl);
        control->histogramChanged.connect([this] { ++deliveries; });
    }
    // Waits for the computation the control hands to the main thread.
    void awaitDelivery(int count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The loop pumps because the result is delivered on this thread; merely sleeping would
        // never raise the counter. The deadline turns a missing delivery into a failed check
        // instead of a hang.
        while (deliveries < count && std::chrono::steady_clock::now() < end) {
            pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_EQ(deliveries, count);
    }
    // Sends the change signal by hand; the pixels stay the same.
    void imageChanges() { controller->imageHandler.get()->screenScaledImage()->changed.emit(); }

    pc::WorkingColorSpaceManager::Ptr colorSpaces;
    std::unique_ptr<pc::HistogramControl> control;
    int deliveries = 0;
};

TEST_F(HistogramControlTest, TheShownHistogramIsTheFiltersOnTheSmallLevel) {
    const auto pixels = kit::randomFlat<PfRGB8>(400, 300, 11);
    const pc::BaseImageHandler::Ptr handler(new pc::BaseImageHandler(
        pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            lumo::text::FastString<char>("/p/a.tif"), kit::toImage(pixels, 128),
            lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(), lumo::icc::ColorProfile::Ptr())),
        Vec2i(1280, 800), 1.0, 1.0));
    handler->setFilterModules(
        {lumo::filtermodule::IFilterModule::Ptr(new pc::OriginalImageFilterModule)});
    show(handler);
    // No change since the last request: nothing is computed.
    control->requestUpdate();
    // A burst of changes, the display painted after each, gives one computation.
    for (int i = 0; i < 3; ++i) {
        imageChanges();
        control->requestUpdate();
    }
    awaitDelivery(1);

    const auto filter =
        lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::HistogramFilter);
    // A width of 256 gives one pixel per column of the loop below, in a single row with four
    // channels.
    filter->writeLock()->setParameter(lumo::text::FastString<char>("histogramWidth"), 256.0f);
    const auto level = handler->selectResultLevel(Vec2i(100, 100), 0);
    const auto expected = kit::toFlat<PfRGBA32F>(filter->readLock()->createResultImage({level}));
    const auto shown = control->histogram();
    ASSERT_TRUE(shown);
    for (int i = 0; i < 256; ++i) {
        for (int c = 0; c < 4; ++c) {
            // Exact equality is meant: the same filter on the same level must give identical
            // floats.
            ASSERT_EQ(shown->pixel(i, 0)[c], expected.at(i, 0, c)) << i << " " << c;
        }
    }
}

TEST_F(HistogramControlTest, WithoutAnImageThePlaceholderShows) {
    // This handler holds no image although the controller's flag says that one is available, so
    // the control has to fall back by itself.
    show(pc::BaseImageHandler::Ptr(new pc::BaseImageHandler));
    imageChanges();
    control->requestUpdate();
    awaitDelivery(1);
    const auto shown = control->histogram();
    const float pi = 4.0f * std::atan(1.0f);
    ASSERT_TRUE(shown);
    // The placeholder is a rectified sine. In channel 2 at column 10 it is |sin(30 * pi / 49)|,
    // about 0.938, and channel 0 starts from 0 at column 0.
    EXPECT_FLOAT_EQ(shown->pixel(10, 0)[2], std::fabs(std::sin(3.0f * 10.0f * pi / 49.0f)));
    EXPECT_FLOAT_EQ(shown->pixel(0, 0)[0], 0.0f);
}

}  // namespace histogram_control_test
