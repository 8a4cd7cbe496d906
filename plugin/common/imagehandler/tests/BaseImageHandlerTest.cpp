/*
 * Checks an image handler from the outside: what it loads, which levels it offers, what the filter
 * stack and the output filter do to them, and what is saved. The tests build small synthetic
 * pictures, wrap them in a load result and construct a handler for a given window size. Results
 * are then compared by level size, by image pointer or by colour. Log lines count as results too,
 * since failed assertions and trace messages are captured. The fixture sets up the working colour
 * space first, and the final test sets it up anew before it loads an image.
 */
#include "plugin/common/imagehandler/BaseImageHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/ComputeImage.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "filters/testing/Samples.h"
#include "imaging/ImageData.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace base_image_handler_test {

namespace pc = lumo::plugin_common;
namespace mt = lumo::filtermodule::modeltest;
using lumo::imaging::Image;
using lumo::math::Vec2i;
using Handler = pc::BaseImageHandler;
using String = Handler::String;

// A grey picture of `value` whose last pixel is white, so that clamped reads show.
template <typename T, int C>
Image::Ptr picture(int width, int height, T value) {
    auto data = lumo::imaging::ImageData<T, C>::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool last = x == width - 1 && y == height - 1;
            for (int c = 0; c < C; ++c) {
                // The fourth channel is always opaque. ~T(0) is computed as int and gives -1, so
                // the cast back to T is what makes it 255 or 65535. In a 1 x 1 picture the sole
                // pixel is also the last one and therefore white.
                data->pixel(x, y)[c] = c == 3 || last ? T(~T(0)) : value;
            }
        }
    }
    return Image::create(data);
}

pc::ImageLoadResult::Ptr loaded(const Image::Ptr& image) {
    return pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
        String("/photos/dunes.tif"), image, lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(),
        lumo::icc::ColorProfile::Ptr()));
}

std::vector<Vec2i> sizesOf(const pc::ImageLevelList& levels) {
    std::vector<Vec2i> sizes;
    for (const Image::Ptr& level : levels) {
        sizes.push_back(level->size());
    }
    return sizes;
}

// Each entry smaller than the one before in some dimension, the last 1 x 1.
void expectOrderedLevels(const pc::ImageLevelList& levels, const std::string& name) {
    // A fatal check leaves only this helper, not the calling test. It also keeps back() below from
    // being called on an empty list.
    ASSERT_FALSE(levels.empty()) << name;
    for (size_t i = 1; i < levels.size(); ++i) {
        const Vec2i a = levels[i - 1]->size();
        const Vec2i b = levels[i]->size();
        // One shrinking side is enough, because a 64 x 1 row goes on to 32 x 1 with its height
        // unchanged.
        EXPECT_TRUE(a.x > b.x || a.y > b.y) << name << ", entry " << i;
    }
    EXPECT_EQ(levels.back()->size(), Vec2i(1, 1)) << name;
}

// A pass-through filter whose control points carry an inking flag.
class InkingFilter : public lumo::filtering::Filter {
public:
    InkingFilter() : Filter(4, false) {
        addSource(String("inputImage"));
        const float zero = 0.0f;
        const float one = 1.0f;
        addHandleParameter(String("inking"), 1, &one, &zero, &one);
    }
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override {
        return sources.empty() ? lumo::filtering::ImagePtr() : sources.front();
    }
};

// Gives each test a manager that takes the working colour space from the input. SetUp runs the
// base class first and TearDown runs it last, so the manager is created and released while the
// base set-up is in place. No handler is given the manager; a test that needs other settings
// changes it before constructing one.
class BaseImageHandlerTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        manager = pc::WorkingColorSpaceManager::create();
        manager->setUseInputAsWorkingColorSpace(true);
    }
    void TearDown() override {
        manager = pc::WorkingColorSpaceManager::Ptr();
        PanelTest::TearDown();
    }
    pc::WorkingColorSpaceManager::Ptr manager;
};

TEST_F(BaseImageHandlerTest, NoImageLeavesTheHandlerEmpty) {
    struct Case {
        const char* name;
        pc::ImageLoadResult::Ptr result;
        const char* assertion;
    };
    const Case cases[] = {
        {"no load result", pc::ImageLoadResult::Ptr(), "imageFileAbstraction"},
        {"a load result without image", loaded(Image::Ptr()), "false"},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps the counts apart, and it has to exist before the handler
        // because the constructor does the logging.
        LogCapture log;
        Handler handler(c.result, Vec2i(800, 600), 1.0, 1.0);
        EXPECT_EQ(log.count(c.assertion, lumo::debug::CRITICAL), 1) << c.name;
        EXPECT_EQ(handler.originalSize(), Vec2i(0, 0)) << c.name;
        EXPECT_TRUE(handler.getInputPyramids().empty()) << c.name;
        EXPECT_TRUE(handler.allInputLevels().empty()) << c.name;
        EXPECT_FALSE(handler.createSaveResult()) << c.name;
        EXPECT_FALSE(handler.selectInputLevel(Vec2i(10, 10), 1)) << c.name;
        EXPECT_FALSE(handler.selectResultLevel(Vec2i(10, 10), 1)) << c.name;
        EXPECT_EQ(handler.colorAt(true, 0.5, 0.5).a, 1.0f) << c.name;
        // The screen image and the texture map exist even without an input, so callers get an
        // object rather than null.
        EXPECT_EQ(handler.screenScaledImage()->imageCount(), 0u) << c.name;
        EXPECT_TRUE(handler.textureMap()) << c.name;
    }
}

TEST_F(BaseImageHandlerTest, SmallAndThinImagesLoadWithAndWithoutAlpha) {
    struct Case {
        const char* name;
        Image::Ptr image;
        bool alpha;
    };
    const Case cases[] = {
        {"1 x 1", picture<uint8_t, 3>(1, 1, 100), false},
        {"1 x 1 with alpha", picture<uint8_t, 4>(1, 1, 100), true},
        {"64 x 1", picture<uint8_t, 3>(64, 1, 100), false},
        {"64 x 1 16-bit with alpha", picture<uint16_t, 4>(64, 1, 30000), true},
        {"64 x 64 with alpha", picture<uint8_t, 4>(64, 64, 100), true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Handler handler(loaded(c.image), Vec2i(800, 600), 1.0, 1.0);
        EXPECT_EQ(log.count("Starting creation of scaled image pyramid.", lumo::debug::TRACE), 1);
        EXPECT_EQ(log.count("Finished creation of scaled image pyramid.", lumo::debug::TRACE), 1);
        ASSERT_EQ(handler.getInputPyramids().size(), 3u) << c.name;
        for (const auto& pyramid : handler.getInputPyramids()) {
            // The window is larger than the image: every input starts at its size.
            EXPECT_EQ(pyramid->level(0)->size(), c.image->size()) << c.name;
        }
        EXPECT_EQ(bool(handler.presetAlphaPyramid()), c.alpha) << c.name;
        // On equal sizes the preset level stands for all three.
        const pc::ImageLevelList levels = handler.allInputLevels();
        expectOrderedLevels(levels, c.name);
        // Compares pointers, not sizes: merging drops the equal original and screen levels and
        // keeps the preset's own image.
        EXPECT_EQ(levels.front(), handler.presetImage()) << c.name;

        const pc::InputImageData inputs = handler.getInputImageData();
        // The map is keyed by size, so three inputs of one size share one entry.
        ASSERT_EQ(inputs.size(), 1u) << c.name;
        EXPECT_EQ(inputs.begin()->second.count("originalImage"), 1u) << c.name;
        EXPECT_EQ(inputs.begin()->second.count("originalImageAlpha"), c.alpha ? 1u : 0u);
        EXPECT_EQ(handler.textureMap()->targetSize(), (std::vector<Vec2i>(3, c.image->size())))
            << c.name;

        const auto screen = handler.screenScaledImage();
        expectOrderedLevels(screen->images(), c.name);
        EXPECT_EQ(screen->hasAlpha(), c.alpha) << c.name;
        const auto saved = handler.createSaveResult();
        ASSERT_TRUE(saved) << c.name;
        EXPECT_EQ(saved->image->size(), c.image->size()) << c.name;
        EXPECT_EQ(saved->fileName, String("/photos/dunes.tif")) << c.name;
    }
}

TEST_F(BaseImageHandlerTest, ResultsComeFromTheFilterStackAtEverySize) {
    // The screen copy fits twice the preferred size.
    Handler handler(loaded(picture<uint8_t, 3>(800, 600, 200)), Vec2i(200, 150), 1.0, 1.0);
    const auto sizesOfInputs = [&] {
        std::vector<Vec2i> sizes;
        for (const auto& pyramid : handler.getInputPyramids()) {
            sizes.push_back(pyramid->level(0)->size());
        }
        return sizes;
    };
    // The preset's picture fits 103 x 126 by its height.
    EXPECT_EQ(sizesOfInputs(), (std::vector<Vec2i>{{800, 600}, {400, 300}, {168, 126}}));
    EXPECT_NEAR(handler.colorAt(true, 0.5, 0.5).r, 200.0f / 255.0f, 1e-3f);
    // Position 1.0 lies one past the last column and row and is limited to the white pixel there;
    // a grey neighbour would read about 0.78.
    EXPECT_NEAR(handler.colorAt(true, 1.0, 1.0).r, 1.0f, 1e-3f) << "the last pixel, clamped";

    std::vector<std::string> calls;
    // The test filter is given the vector to record into; entries right after setFilterModules
    // show that it was used before a result was asked for.
    handler.setFilterModules({mt::makeModule("A", mt::makeFilter("A", {"inputImage"}, &calls))});
    EXPECT_FALSE(calls.empty());
    // The test filter's results are black; the input keeps its grey.
    EXPECT_NEAR(handler.colorAt(false, 0.5, 0.5).r, 0.0f, 1e-3f);
    EXPECT_NEAR(handler.colorAt(true, 0.5, 0.5).r, 200.0f / 255.0f, 1e-3f);

    const auto screen = handler.screenScaledImage();
    const pc::ImageLevelList shown = screen->images();
    expectOrderedLevels(shown, "results");
    EXPECT_EQ(shown.front()->size(), Vec2i(800, 600));
    // Every input size has its result level.
    for (const Vec2i& size : sizesOfInputs()) {
        const std::vector<Vec2i> sizes = sizesOf(shown);
        EXPECT_NE(std::find(sizes.begin(), sizes.end(), size), sizes.end());
    }
    // Mode 1 takes the largest level within the size and mode 2 the smallest that covers it. For
    // 450 x 350 those are the neighbours 400 x 300 and 800 x 600.
    EXPECT_EQ(handler.selectResultLevel(Vec2i(450, 350), 1)->size(), Vec2i(400, 300));
    EXPECT_EQ(handler.selectResultLevel(Vec2i(450, 350), 2)->size(), Vec2i(800, 600));
    EXPECT_EQ(handler.selectInputLevel(Vec2i(150, 150), 3)->size(),
              handler.selectInputLevel(Vec2i(150, 150), 2)->size())
        << "mode 3 is mode 2";
    // The preset's 168 x 126 is wide enough but only 126 high, so the next larger level is the
    // first to cover 150 x 150.
    EXPECT_EQ(handler.selectInputLevel(Vec2i(150, 150), 2)->size(), Vec2i(200, 150));

    // The comparison stack is shown by the other image; without modules it is the input.
    const auto comparison = handler.comparisonScreenScaledImage();
    ASSERT_GT(comparison->imageCount(), 0u);
    EXPECT_NE(comparison->images(), shown);
}

TEST_F(BaseImageHandlerTest, TheOutputFilterChangesWhatIsShownNotWhatIsSaved) {
    Handler handler(loaded(picture<uint8_t, 3>(300, 200, 200)), Vec2i(800, 600), 1.0, 1.0);
    // Fetched once and kept: the same object must show the new levels after the output filter is
    // set.
    const auto screen = handler.screenScaledImage();
    const pc::ImageLevelList before = screen->images();
    const Image::Ptr savedBefore = handler.createSaveResult()->image;
    EXPECT_EQ(savedBefore, before.front()) << "without an output filter both are the same";

    std::vector<std::string> calls;
    handler.setOutputFilter(lumo::util::SharedPtr<lumo::filtermodule::FilterModel>(
        new lumo::filtermodule::FilterModel(mt::makeFilter("out", {"inputImage"}, &calls), true)));
    const pc::ImageLevelList after = screen->images();
    EXPECT_EQ(after.size(), before.size());
    // The count is read after images(), so it holds whether the output images are made on setting
    // the filter or on asking for them.
    EXPECT_EQ(calls.size(), before.size()) << "one output image per level";
    EXPECT_NE(after.front(), before.front());
    const Image::Ptr savedAfter = handler.createSaveResult()->image;
    EXPECT_EQ(savedAfter->size(), savedBefore->size());
    EXPECT_NE(savedAfter, after.front());

    handler.setFileName(String("/photos/renamed.tif"));
    EXPECT_EQ(handler.createSaveResult()->fileName, String("/photos/renamed.tif"));
    EXPECT_EQ(handler.originalSize(), Vec2i(300, 200));
}

TEST_F(BaseImageHandlerTest, InputDataIsReplacedAndExtended) {
    Handler handler(loaded(picture<uint8_t, 3>(300, 200, 200)), Vec2i(75, 50), 1.0, 1.0);
    const pc::InputImageData registered = handler.getInputImageData();
    // The inputs measure 300 x 200, 150 x 100 and 189 x 126, three different sizes and so three
    // entries. The middle one is twice the preferred size; the last follows from 300 * 126 / 200.
    ASSERT_EQ(registered.size(), 3u);
    // Index 1 is the screen-scaled pyramid, whose first level has the 150 x 100 that the mask is
    // registered under.
    const auto mask = handler.getInputPyramids()[1];
    pc::InputImageData more;
    more[Vec2i(150, 100)]["mask"] = mask;
    handler.addInputImageData(more);
    EXPECT_EQ(handler.getInputImageData()[Vec2i(150, 100)].count("mask"), 1u);

    LogCapture log;
    handler.setInputImageData(pc::InputImageData());
    // An empty map lacks each input size, and that is logged rather than refused: the inputs are
    // registered again and the added mask is gone.
    EXPECT_GE(log.count("inputImageData.count(getInputPyramids()[i]->level(0)->size())"), 1);
    EXPECT_EQ(handler.getInputImageData().size(), 3u) << "the own inputs come back";
    EXPECT_EQ(handler.getInputImageData()[Vec2i(150, 100)].count("mask"), 0u);
}

TEST_F(BaseImageHandlerTest, DestructionClearsTheScreenImages) {
    LogCapture log;
    auto handler = std::make_unique<Handler>(loaded(picture<uint8_t, 3>(64, 48, 10)),
                                             Vec2i(800, 600), 1.0, 1.0);
    const pc::ScreenScaledImage::Ptr screen = handler->screenScaledImage();
    EXPECT_GT(screen->imageCount(), 0u);
    handler.reset();
    EXPECT_EQ(log.count("Delete BaseImageHandler", lumo::debug::DEBUG), 1);
    // The test's own pointer keeps the screen image alive, so a count of zero shows that the
    // handler emptied it.
    EXPECT_EQ(screen->imageCount(), 0u);
}

TEST_F(BaseImageHandlerTest, SavingTurnsInkingOffOnEveryControlPoint) {
    const auto model =
        lumo::util::SharedPtr<lumo::filtermodule::FilterModel>(new lumo::filtermodule::FilterModel(
            lumo::filtering::Filter::makeSharedFilter(new InkingFilter), true));
    const std::vector<lumo::guiext::ControlPoint::Ptr> points{model->addControlPoint(),
                                                              model->addControlPoint()};
    const String inking("inking");
    for (const auto& point : points) {
        ASSERT_TRUE(point);
        // The flag is set to 1 here, so the 0 expected at the end has to be written by the
        // handler.
        point->setParameterValue(inking, 1.0f);
    }
    const Handler::ModuleList modules{
        lumo::filtermodule::IFilterModule::Ptr(new mt::TestModule("ink", model))};

    // This handler has no image. Its failed save must leave the control points untouched, because
    // both handlers share the same modules and points.
    Handler empty;
    empty.setFilterModules(modules);
    EXPECT_FALSE(empty.createSaveResult());
    EXPECT_EQ(points[0]->parameterValue(inking), 1.0f) << "nothing to save changes nothing";

    Handler handler(loaded(picture<uint8_t, 3>(64, 48, 10)), Vec2i(800, 600), 1.0, 1.0);
    handler.setFilterModules(modules);
    ASSERT_TRUE(handler.createSaveResult());
    for (const auto& point : points) {
        EXPECT_EQ(point->parameterValue(inking), 0.0f);
    }
}

// The application's set-up: filters compute in 16-bit ProPhoto whatever the file holds, and
// each loaded file's own profile and format become the output. Without a filter the saved
// result holds the file's pixels, tagged or not.
TEST_F(BaseImageHandlerTest, AnEmptyStackSavesThePixelsItLoaded) {
    using lumo::imaging::PfRGB8;
    namespace kit = lumo::filtering::kit;
    // Overrides the fixture, so the working space stays 16-bit ProPhoto instead of following the
    // input. This and the set-up below come before a handler is built.
    manager->setUseInputAsWorkingColorSpace(false);
    const auto proPhoto = lumo::icc::ColorProfile::standard(lumo::icc::kProPhotoRGBCompatible);
    const auto sRGB = lumo::icc::ColorProfile::standard(lumo::icc::kSRGB);
    manager->setupWorkingColorSpace(proPhoto, lumo::imaging::PfRGB16, proPhoto,
                                    pc::WorkingColorSpaceManager::ProfilePtr(),
                                    lumo::imaging::PfInvalid);
    kit::Flat<PfRGB8> original(96, 64);
    for (int y = 0; y < original.height; ++y) {
        for (int x = 0; x < original.width; ++x) {
            // Both ramps multiply before dividing, which keeps the integer results from collapsing
            // to zero: column 95 gives 95 * 255 / 96 = 252, row 63 gives 251.
            original.at(x, y, 0) = uint8_t(x * 255 / original.width);
            original.at(x, y, 1) = uint8_t(y * 255 / original.height);
            original.at(x, y, 2) = 90;
        }
    }
    struct Case {
        const char* name;
        lumo::icc::ColorProfile::Ptr profile;
    };
    const Case cases[] = {{"untagged", lumo::icc::ColorProfile::Ptr()},
                          {"tagged sRGB", sRGB},
                          {"tagged ProPhoto", proPhoto}};
    for (const Case& c : cases) {
        const pc::ImageLoadResult::Ptr load(new pc::ImageLoadResult(
            String("/photos/dunes.tif"), kit::toImage(original, 32),
            lumo::util::SharedPtr<lumo::imgio::ImageMetaData>(), c.profile));
        Handler handler(load, Vec2i(800, 600), 1.0, 1.0);
        const pc::ImageLoadResult::Ptr saved = handler.createSaveResult();
        ASSERT_TRUE(saved) << c.name;
        ASSERT_TRUE(saved->colorProfile) << c.name;
        // An untagged file counts as sRGB, and its saved result is tagged so. The descriptions are
        // compared, not the profile pointers.
        EXPECT_STREQ(saved->colorProfile->description(),
                     (c.profile ? c.profile : sRGB)->description())
            << c.name;
        // Computes the saved image into 8-bit samples, so the comparison covers the way into the
        // 16-bit working space and back.
        const kit::Flat<PfRGB8> pixels =
            kit::toFlat<PfRGB8>(lumo::filtering::computeImage(saved->image));
        int largest = 0;
        for (size_t i = 0; i < pixels.samples.size(); ++i) {
            largest = std::max(largest, std::abs(int(pixels.samples[i]) - original.samples[i]));
        }
        // The largest error must be zero, so the trip through 16 bits may not move a single sample
        // by even one step.
        EXPECT_EQ(largest, 0) << c.name;
    }
}

}  // namespace base_image_handler_test
