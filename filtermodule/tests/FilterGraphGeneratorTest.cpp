/*
 * Checks how a set of modules is wired into a graph and run on an image or a pyramid. Each made-up
 * filter writes its name and the number of images it received into a shared list, so "B:2" means
 * that B ran with two sources; the order of the list is the order of execution. A graph is either
 * a plain chain or given by explicit edges, inputs and a root module. Faulty graphs can still be
 * constructed, but building a result from them throws before any filter runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/FilterGraphGenerator.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "imaging/ImagingException.h"

namespace lumo::filtermodule {
namespace generatortest {

using modeltest::makeFilter;
using modeltest::makeImage;
using modeltest::makeModule;
typedef FilterGraphGenerator::ModulePtr ModulePtr;
typedef std::map<String, lumo::imaging::Image::Ptr> Images;

// Unlike the size of every test image, so a filter that reports a width of 800 can only have got
// it from here.
const lumo::math::Vec2i kOriginal(800, 600);

// Reads the value straight from the module's filter, without taking a lock, and returns its first
// component.
float originalWidth(const ModulePtr& module) {
    return module->model()->getFilter()->unsafeGet()->parameterValues(String("originalWidth"))[0];
}

TEST(FilterGraphGenerator, AnEmptyGraphReturnsItsInput) {
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const FilterGraphGenerator generator((std::vector<ModulePtr>()));
    const lumo::imaging::Image::Ptr input = makeImage(4, 4);
    // Pointers are compared: the very same image comes back, not a copy.
    EXPECT_EQ(generator.createResultImage(input, kOriginal, Images(), ModulePtr()), input);
    const auto pyramid = lumo::imaging::ImagePyramid::createSingle(input);
    EXPECT_EQ(generator.createResultImagePyramid(pyramid, kOriginal, {}, ModulePtr()), pyramid);
}

// B's inputImage comes from A, while its mask is found by name among the extra images, which makes
// two sources.
TEST(FilterGraphGenerator, AChainFeedsEachModuleFromTheOneBefore) {
    std::vector<std::string> calls;
    const std::vector<ModulePtr> chain{
        makeModule("A", makeFilter("A", {"inputImage"}, &calls)),
        makeModule("B", makeFilter("B", {"inputImage", "mask"}, &calls)),
        makeModule("C", makeFilter("C", {"inputImage"}, &calls))};
    const FilterGraphGenerator generator(chain);
    const Images extra{{String("mask"), makeImage(5, 3)}};
    const lumo::imaging::Image::Ptr result =
        generator.createResultImage(makeImage(5, 3), kOriginal, extra, ModulePtr());
    EXPECT_EQ(result->size().x, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:2", "C:1"}));
    for (const ModulePtr& m : chain) {
        EXPECT_EQ(originalWidth(m), 800.0f);
    }

    // Below a given module only, and without the original size.
    calls.clear();
    // Sets the width to 1 as a marker. The partial build is given 9 x 9, and the width staying at
    // 1 shows that it did not pass that on. Ending at chain[1] leaves C out.
    chain[0]->model()->setOriginalSize(1, 1);
    generator.createResultImage(makeImage(5, 3), lumo::math::Vec2i(9, 9), extra, chain[1]);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:2"}));
    EXPECT_EQ(originalWidth(chain[0]), 1.0f);
}

// The one-module chain has to return as many levels as it was given, each at its own size; level 1
// is 4 wide on both sides.
TEST(FilterGraphGenerator, ThePyramidFormRunsEveryLevel) {
    const std::vector<ModulePtr> chain{makeModule("A", makeFilter("A"))};
    const FilterGraphGenerator generator(chain);
    const auto input = lumo::imaging::ImagePyramid::create(
        {makeImage(8, 6), makeImage(4, 3), makeImage(2, 2), makeImage(1, 1)});
    const auto result = generator.createResultImagePyramid(input, kOriginal, {}, ModulePtr());
    EXPECT_EQ(result->levelCount(), 4);
    EXPECT_EQ(result->level(1)->size().x, 4);
}

// A source that nothing feeds stops the build before any model runs with a short list.
TEST(FilterGraphGenerator, UnresolvedSourcesFailTheBuild) {
    struct Case {
        std::vector<std::string> sources;
        bool constructorReport;
    };
    // In each case the last source is the one nothing feeds. "InputImage" differs from the
    // expected name only by its capital, and that alone is reported by the constructor already;
    // "inputImage2" passes there because a proper inputImage stands beside it.
    const Case cases[] = {{{"inputImage", "mask"}, false},
                          {{"inputImage", "inputImage2"}, false},
                          {{"InputImage"}, true}};
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        // Must exist before the generator, whose constructor may log.
        LogCapture log;
        const FilterGraphGenerator generator(
            std::vector<ModulePtr>{makeModule("M", makeFilter("M", c.sources, &calls))});
        EXPECT_EQ(log.count("\"!foundAnythingStartingWithInputImage || foundInputImage\""),
                  c.constructorReport ? 1 : 0);
        EXPECT_THROW(generator.createResultImage(makeImage(2, 2), kOriginal, {}, ModulePtr()),
                     lumo::imaging::ImagingException)
            << c.sources.back();
        EXPECT_TRUE(log.contains("Can't resolve source " + c.sources.back() + " for filter M",
                                 lumo::debug::ERROR));
        EXPECT_TRUE(calls.empty());
    }
}

TEST(FilterGraphGenerator, ExplicitEdgesAndInputsAreUsedAndCyclesRefused) {
    std::vector<std::string> calls;
    const ModulePtr a = makeModule("A", makeFilter("A", {"inputImage"}, &calls));
    const ModulePtr b =
        makeModule("B", makeFilter("B", {"inputImage", "inputImageRadius"}, &calls));
    // An edge is keyed by the receiving module and the name of its source, and maps to the module
    // that feeds it. Here A's result goes to B's inputImageRadius.
    FilterGraphGenerator::Edges edges{{{b, String("inputImageRadius")}, a}};
    // These sources take the graph's own input image, so B combines the original with A's result.
    const FilterGraphGenerator::InputSources inputs{{a, String("inputImage")},
                                                    {b, String("inputImage")}};
    FilterGraphGenerator generator({a, b}, edges, inputs, b);
    generator.createResultImage(makeImage(2, 2), kOriginal, {}, ModulePtr());
    EXPECT_EQ(calls, (std::vector<std::string>{"A:1", "B:2"}));

    calls.clear();
    // Now A waits for B while B waits for A.
    edges[{a, String("inputImage")}] = b;
    const FilterGraphGenerator cyclic({a, b}, edges, {{b, String("inputImage")}}, b);
    // A null root leaves no module to take the result from.
    const FilterGraphGenerator rootless({a, b}, edges, inputs, ModulePtr());
    LogCapture log;
    EXPECT_THROW(rootless.createResultImage(makeImage(2, 2), kOriginal, {}, ModulePtr()),
                 lumo::imaging::ImagingException);
    EXPECT_THROW(cyclic.createResultImage(makeImage(2, 2), kOriginal, {}, ModulePtr()),
                 lumo::imaging::ImagingException);
    // Neither graph ran a filter before it was refused.
    EXPECT_TRUE(calls.empty());
}

}  // namespace generatortest
}  // namespace lumo::filtermodule
