/*
 * Checks how preset thumbnails are sized, cropped, rendered and delivered. The size and crop rules
 * are plain functions tested with tables. The remaining tests put a picture into the controller's
 * image handler, request thumbnails from a calculator and pump the run loop until the preset has
 * one, or to show that none arrives. The working format has to be chosen before modules are built,
 * and the picture opened before a thumbnail is requested.
 */
#include "plugin/common/stylebrowser/PresetImageCalculator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "filtermodule/FilterGraphGenerator.h"
#include "filters/GammaFilter.h"
#include "imaging/ImageData.h"
#include "imaging/ImageTile.h"
#include "plugin/common/filtering/ImageProcessingUtils.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/filtering/filterModule/tests/SerializerTestModules.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"
#include "plugin/common/stylebrowser/tests/PresetTestKit.h"

namespace preset_image_calculator_test {

using namespace preset_testing;
namespace st = lumo::plugin_common::serializertest;
namespace fm = lumo::filtermodule;
using lumo::imaging::Image;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Size = pc::PresetImageCalculator::Size;

TEST(ThumbnailBoxTest, FollowsTheMiniImageAndTheDisplayScale) {
    struct Case {
        Vec2i mini;
        double scale;
        Size box;
    };
    // The box is 126 high at scale 1 and 252 at scale 2. A mini image lower than that is enlarged
    // to the full height: 150 x 100 gives 126 * 150 / 100 = 189, and 378 at scale 2. One that is
    // high enough keeps its width up to a cap of 210 or 420, so 300 x 260 at scale 2 stays 300
    // wide. At scale 1 the width never falls below 103, which also covers the empty image.
    const Case cases[] = {
        {{400, 300}, 1.0, {210, 126}},  {{150, 100}, 1.0, {189, 126}},
        {{80, 200}, 1.0, {103, 126}},   {{210, 126}, 1.0, {210, 126}},
        {{1000, 600}, 2.0, {420, 252}}, {{300, 260}, 2.0, {300, 252}},
        {{150, 100}, 2.0, {378, 252}},  {{0, 0}, 1.0, {103, 126}},
    };
    for (const Case& c : cases) {
        const Size box = pc::thumbnailBox(c.mini, c.scale);
        EXPECT_EQ(box.x, c.box.x) << c.mini.x << " x " << c.mini.y << " at " << c.scale;
        EXPECT_EQ(box.y, c.box.y) << c.mini.x << " x " << c.mini.y << " at " << c.scale;
    }
}

TEST(ThumbnailBoxTest, CropsLargeImagesAroundTheCentreAndKeepsSmallOnesWhole) {
    struct Case {
        Vec2i image;
        Size box;
        Recti crop;
    };
    // The crop is centred with integer division: (300 - 210) / 2 = 45 and (200 - 126) / 2 = 37,
    // while a difference of 1 gives an offset of 0. An image that is smaller than the box in just
    // one direction is not cropped in the other either, as 200 x 300 shows.
    const Case cases[] = {
        {{300, 200}, {210, 126}, Recti(45, 37, 210, 126)},
        // An odd difference leaves the extra pixel on the right and at the bottom.
        {{211, 127}, {210, 126}, Recti(0, 0, 210, 126)},
        {{210, 126}, {210, 126}, Recti(0, 0, 210, 126)},
        {{200, 300}, {210, 126}, Recti(0, 0, 200, 300)},
        {{300, 100}, {210, 126}, Recti(0, 0, 300, 100)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::thumbnailCrop(c.image, c.box), c.crop) << c.image.x << " x " << c.image.y;
    }
}

// A gradient, so that a shifted crop shows; alpha, when there is one, falls to the right.
template <typename T, int C>
Image::Ptr gradient(int width, int height) {
    // The largest sample value of T. The inversion is done as int and gives -1, and the cast back
    // to an unsigned T turns that into 255 or 65535.
    const double top = double(T(~T(0)));
    auto data = lumo::imaging::ImageData<T, C>::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            T* p = data->pixel(x, y);
            // `top` is a double, so the products cannot overflow the sample type. Red depends on x
            // alone and green on y alone, so a shift in either direction changes the samples.
            p[0] = T(top * x / width);
            p[1] = T(top * y / height);
            p[2] = T(top * ((x + y) % 256) / 255);
            // With three channels this branch is never taken, so nothing is written past the
            // pixel. Alpha falls from full to a little over half: with 8 bits and a width of 640,
            // x = 320 gives 255 - 63.75, stored as 191.
            if (C == 4) {
                p[3] = T(top - top * x / (2 * width));
            }
        }
    }
    return Image::create(data);
}

Image::Ptr gradient(int width, int height) {
    return gradient<uint8_t, 3>(width, height);
}

// The samples as 16-bit RGBA, whatever the format.
std::vector<uint16_t> pixelsOf(const Image::Ptr& image) {
    const auto tile = image->createTileFromRegion(Recti(Vec2i(0, 0), image->size()), false,
                                                  lumo::imaging::HandleCallback());
    const auto data = tile->getDataRGBA16();
    std::vector<uint16_t> out;
    for (int y = 0; y < data->height(); ++y) {
        // Copies row by row, four samples per pixel, so any padding between rows stays out of the
        // comparison.
        out.insert(out.end(), data->line(y), data->line(y) + data->width() * 4);
    }
    return out;
}

// A run with an opened picture, the "Gamma" module and presets of it.
class PresetImageCalculatorTest : public PresetTest {
protected:
    void SetUp() override {
        PresetTest::SetUp();
        colors = pc::WorkingColorSpaceManager::create();
        colors->setUseInputAsWorkingColorSpace(true);
        modules.reset(new st::TestController);
        // The lambda reads `workingFormat` when a module is created, not when it is registered, so
        // a test may still change the format. The 1.0 is a neutral start value; a thumbnail
        // matches only if the preset's own gamma replaces it.
        modules->filterModuleManager().registerCreateFunction(
            fm::FilterModuleManager::CreateFunction([this] { return gammaModule(1.0f); }),
            L("Gamma"));
        controller->filterModuleSerializer = pc::BaseFilterModuleSerializer::create();
    }
    void TearDown() override {
        // The calculator goes first because its destruction waits for a running task. The image
        // handler, the modules and the colour manager that a task may use are dropped only after
        // that.
        calculator.reset();
        controller->imageHandler.set(lumo::util::SharedPtr<pc::BaseImageHandler>());
        modules.reset();
        colors = pc::WorkingColorSpaceManager::Ptr();
        PresetTest::TearDown();
    }
    // In the working format of the opened picture.
    fm::IFilterModule::Ptr gammaModule(float gamma) const {
        const auto filter = lumo::filtering::Filter::makeSharedFilter(
            new lumo::filtering::GammaFilter(workingFormat, true));
        const lumo::util::SharedPtr<fm::FilterModel> model(new fm::FilterModel(filter, true));
        model->addFilterParameter(L("gamma"), L("gamma"), String());
        model->setValue<float>(L("gamma"), gamma);
        return fm::IFilterModule::Ptr(new fm::modeltest::TestModule("Gamma", model));
    }
    // Uses the same scale for both scale arguments. Setting the handler also notifies a calculator
    // that already exists, which then works out its box without a call to updateMiniImage().
    void open(const Image::Ptr& image, double scale) {
        controller->imageHandler.set(lumo::util::SharedPtr<pc::BaseImageHandler>(
            new pc::BaseImageHandler(loaded(image), Vec2i(800, 600), scale, scale)));
    }
    static pc::ImageLoadResult::Ptr loaded(const Image::Ptr& image) {
        return pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            L("/photos/dunes.tif"), image, lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(),
            lumo::icc::ColorProfile::Ptr()));
    }
    // The preset is not added to the preset data, so the returned pointer is the reference that
    // keeps it alive. The deletion test depends on this.
    pc::Preset::Ptr gammaPreset(const char* name, float gamma) {
        const auto configuration =
            controller->filterModuleSerializer->serializeModuleList({gammaModule(gamma)}, true);
        configuration->setProperty(L("general"), L("name"), L(name), true);
        return pc::Preset::Ptr(new pc::TypedPreset<pc::User>(configuration));
    }
    pc::PresetImageCalculator& make() {
        // reset() receives a finished object, so the new calculator is built before an old one is
        // destroyed. References returned earlier are invalid afterwards.
        calculator.reset(new pc::PresetImageCalculator(
            lumo::util::SharedPtr<pc::IPresetImageProvider>(new pc::BasePresetImageProvider)));
        return *calculator;
    }
    // The thumbnail is delivered through this thread's run loop, so blocking without pumping would
    // never see it.
    bool waitForThumbnail(const pc::Preset::Ptr& preset) {
        return lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(),
                                             [&] { return preset->hasThumbnail(); });
    }

    lumo::imaging::RawPixelFormat workingFormat = lumo::imaging::PfRGB8;
    pc::WorkingColorSpaceManager::Ptr colors;
    std::unique_ptr<st::TestController> modules;
    std::unique_ptr<pc::PresetImageCalculator> calculator;
};

TEST_F(PresetImageCalculatorTest, TheBoxFollowsTheOpenedImageAndIsReportedInPoints) {
    pc::PresetImageCalculator& calc = make();
    std::vector<Size> reported;
    calc.thumbnailSizeChanged.connect([&](const Size& size) { reported.push_back(size); });
    calc.updateMiniImage();
    EXPECT_TRUE(reported.empty()) << "no image handler, nothing to report";
    EXPECT_EQ(calc.thumbnailSize(), Size(0, 0));

    // Opening the picture is enough to trigger the report, as updateMiniImage() is not called
    // again.
    open(gradient(1200, 800), 2.0);
    ASSERT_EQ(reported.size(), 1u);
    const Vec2i mini = controller->imageHandler.get()->presetImage()->size();
    EXPECT_EQ(calc.thumbnailSize(), pc::thumbnailBox(mini, 2.0));
    EXPECT_EQ(calc.thumbnailSize().y, 252.0);
    // thumbnailSize() is in pixels and the signal in points: at scale 2 the height of 252 is
    // reported as 126.
    EXPECT_EQ(reported[0], Size(calc.thumbnailSize().x / 2, 126));
}

TEST_F(PresetImageCalculatorTest, AThumbnailIsThePresetsGraphOverThePresetImageCropped) {
    struct Case {
        const char* name;
        Image::Ptr picture;
        lumo::imaging::RawPixelFormat working;
    };
    const Case cases[] = {
        {"8-bit", gradient<uint8_t, 3>(640, 400), lumo::imaging::PfRGB8},
        {"16-bit", gradient<uint16_t, 3>(640, 400), lumo::imaging::PfRGB16},
        {"8-bit with alpha", gradient<uint8_t, 4>(640, 400), lumo::imaging::PfRGB8},
        {"16-bit with alpha", gradient<uint16_t, 4>(640, 400), lumo::imaging::PfRGB16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the preset is made, since both its module and the one for the comparison take
        // their format from here.
        workingFormat = c.working;
        open(c.picture, 1.0);
        pc::PresetImageCalculator& calc = make();
        calc.updateMiniImage();
        const pc::Preset::Ptr preset = gammaPreset("Bright", 0.5f);
        calc.requestImage(preset);
        EXPECT_TRUE(preset->isThumbnailRequested());
        ASSERT_TRUE(waitForThumbnail(preset));

        // The same graph rendered directly over the preset image, its alpha put back.
        const auto handler = controller->imageHandler.get();
        const Image::Ptr mini = handler->presetImage();
        lumo::imaging::ImagePyramid::Ptr presetPyramid;
        // Finds the input pyramid whose base level has the size of the preset image, so the
        // comparison starts from the same pixels as the thumbnail.
        for (const auto& pyramid : handler->getInputPyramids()) {
            if (pyramid->level(0)->size() == mini->size()) {
                presetPyramid = pyramid;
            }
        }
        ASSERT_TRUE(presetPyramid);
        const fm::FilterGraphGenerator generator({gammaModule(0.5f)});
        std::map<String, lumo::imaging::ImagePyramid::Ptr> named;
        const pc::InputImageData inputs = handler->getInputImageData();
        // The inputs are grouped by image size; the group for the preset image is copied under
        // converted names, as the generator takes String keys.
        for (const auto& entry : inputs.at(mini->size())) {
            named[String(entry.first.c_str())] = entry.second;
        }
        const Image::Ptr rendered =
            pc::ImageProcessingUtils::mergeAlphaChannel(
                colors->convertFromWorkingColorSpaceToOutput(generator.createResultImagePyramid(
                    presetPyramid, handler->originalSize(), named, fm::IFilterModule::Ptr())),
                handler->presetAlphaPyramid())
                ->level(0);
        // The crop comes after rendering, so the graph works on the whole preset image and not on
        // the cut-out.
        const Image::Ptr expected =
            rendered->subImage(pc::thumbnailCrop(rendered->size(), calc.thumbnailSize()));

        const std::vector<Image::Ptr> images = preset->thumbnail()->images();
        ASSERT_EQ(images.size(), 1u);
        // Compared on its own because pixelsOf() widens everything to 16-bit RGBA, which would
        // hide a thumbnail in the wrong format.
        EXPECT_EQ(images[0]->pixelFormat(), rendered->pixelFormat());
        EXPECT_EQ(images[0]->size(), expected->size());
        EXPECT_EQ(pixelsOf(images[0]), pixelsOf(expected));
        // Without this a thumbnail that ignored the gamma would go unnoticed whenever the
        // comparison image ignored it too.
        EXPECT_NE(pixelsOf(images[0]),
                  pixelsOf(mini->subImage(pc::thumbnailCrop(mini->size(), calc.thumbnailSize()))));
        // The next turn opens another picture and changes the working format, so this calculator
        // and its tasks have to be gone by then.
        calculator.reset();
    }
}

TEST_F(PresetImageCalculatorTest, APresetDeletedBeforeItsTaskRunsGetsNothingAndTheQueueGoesOn) {
    open(gradient(640, 400), 1.0);
    pc::PresetImageCalculator& calc = make();
    pc::Preset::Ptr gone = gammaPreset("Gone", 0.5f);
    // Counted while `gone` is still alive, so dropping it must lower the number by exactly one,
    // right away and not when its task runs.
    const int living = pc::Preset::livingPresets();
    calc.requestImage(gone);
    gone = pc::Preset::Ptr();
    EXPECT_EQ(pc::Preset::livingPresets(), living - 1) << "a queued task keeps no preset alive";
    const pc::Preset::Ptr next = gammaPreset("Next", 2.0f);
    calc.requestImage(next);
    // The second thumbnail can arrive only if the task that found its preset deleted did not hold
    // up the queue.
    EXPECT_TRUE(waitForThumbnail(next));
}

TEST_F(PresetImageCalculatorTest, AfterCancelAllNothingIsDelivered) {
    open(gradient(640, 400), 1.0);
    pc::PresetImageCalculator& calc = make();
    const pc::Preset::Ptr first = gammaPreset("First", 0.5f);
    const pc::Preset::Ptr second = gammaPreset("Second", 2.0f);
    calc.requestImage(first);
    calc.cancelAll();
    calc.requestImage(second);
    // A request after cancelAll() still marks the preset as requested, but it is never served: the
    // cancel covers later requests as well as the earlier one.
    EXPECT_TRUE(second->isThumbnailRequested());
    calculator.reset();  // returns once no task runs
    // Lets calls that were already posted run, so the checks below also catch a late delivery
    // after the calculator is gone.
    pump();
    EXPECT_FALSE(first->hasThumbnail());
    EXPECT_FALSE(second->hasThumbnail());
}

TEST_F(PresetImageCalculatorTest, FinishedWorkIsNotKeptForTheSession) {
    open(gradient(640, 400), 1.0);
    pc::PresetImageCalculator& calc = make();
    std::vector<pc::Preset::Ptr> presets;
    for (int i = 0; i < 24; ++i) {
        presets.push_back(gammaPreset("Preset", 0.5f + 0.1f * float(i)));
        calc.requestImage(presets.back());
        // Waiting inside the loop finishes one thumbnail before the next is requested, so little
        // may be left to track at the end.
        ASSERT_TRUE(waitForThumbnail(presets.back())) << i;
    }
    // Each thumbnail tracked one task, its tile requests and three posted calls while it ran.
    EXPECT_LE(calc.trackedWork(), 8u);
}

TEST_F(PresetImageCalculatorTest, DestroyingTheCalculatorWhileTasksAreQueuedWaitsForTheRunningOne) {
    open(gradient(1600, 1000), 1.0);
    pc::PresetImageCalculator& calc = make();
    std::vector<pc::Preset::Ptr> presets;
    // The eight requests are queued without waiting, so the calculator is destroyed with work
    // outstanding.
    for (int i = 0; i < 8; ++i) {
        presets.push_back(gammaPreset("Queued", 0.4f + 0.2f * float(i)));
        calc.requestImage(presets.back());
    }
    calculator.reset();
    pump();
    for (const pc::Preset::Ptr& preset : presets) {
        // Holds for all eight, including one whose task was running at the time: its result is not
        // delivered either.
        EXPECT_FALSE(preset->hasThumbnail());
    }
}

}  // namespace preset_image_calculator_test
