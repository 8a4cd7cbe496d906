/*
 * Tests the shader filter base class through a small filter that multiplies its source by a gain.
 * The first tests look only at the generated preamble, the list of uniforms and the inversion
 * helper. The GPU tests register program text with the fixture, build a result image and then pull
 * its tiles on a worker, which is when rendering, or its failure, shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/ShaderFilter.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {
namespace shadertest {

using namespace scalingtest;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = FilterData::String;

String S(const char* text) {
    return String(text, lumo::text::MrmCopy);
}

// Multiplies its one source by "gain"; the program's text comes from the test.
class GainFilter : public ShaderFilterGT {
public:
    // The parameter has to be added before the shader property that refers to it, because the
    // property looks it up by name and takes its component count from it. The property's name must
    // also match the uniform in kGainProgram.
    explicit GainFilter(const char* program) : ShaderFilterGT(S(program), false, PfRGBA16F, 0) {
        addSource(S("image"));
        const float one[1] = {1.0f};
        const float zero[1] = {0.0f};
        const float four[1] = {4.0f};
        addParameter(S("gain"), 1, one, zero, four);
        addShaderProperty(S("gain"), S("gain"), Conversion(), 0);
    }
};

// SOURCECOUNT is not defined in this text; it comes from the preamble, so the program does not
// compile on its own.
const char* const kGainProgram =
    "uniform sampler2D S0;\n"
    "uniform vec2 source_scale[SOURCECOUNT];\n"
    "uniform vec2 source_trans[SOURCECOUNT];\n"
    "uniform float gain;\n"
    "void main() {\n"
    "    vec2 p = gl_TexCoord[0].xy;\n"
    "    gl_FragColor = texture2D(S0, p * source_scale[0] + source_trans[0]) * gain;\n"
    "}\n";

// The properties are set in reverse name order to show that the preamble sorts them. The gain
// uniform does not appear there, and an unknown property yields -1 and one logged check.
TEST(ShaderFilterBase, ThePreambleDefinesTheSourceCountAndEveryPropertyInNameOrder) {
    GainFilter filter("filters/testgain");
    filter.setShaderProperty(S("INTERPOLATION"), 1);
    filter.setShaderProperty(S("APPLY"), 0);
    EXPECT_EQ(std::string(filter.preamble(2).c_str()),
              "#define SOURCECOUNT 2\n#define APPLY 0\n#define INTERPOLATION 1");
    EXPECT_EQ(filter.shaderProperty(S("INTERPOLATION")), 1);
    LogCapture capture;
    EXPECT_EQ(filter.shaderProperty(S("MISSING")), -1);
    EXPECT_EQ(capture.count("_shaderProperties.find(propertyName) != _shaderProperties.end()"), 1);
}

// A size of 0 takes the parameter's component count, so gain gets 1 and tint 4, while alpha and
// offset state their own. A property naming an absent parameter is logged and left out of the
// list.
TEST(ShaderFilterBase, UniformsAreOrderedBySizeThenNameAndTakeTheParameterSize) {
    GainFilter filter("filters/testgain");
    const float zero[4] = {0, 0, 0, 0};
    const float one[4] = {1, 1, 1, 1};
    filter.addParameter(S("tint"), 4, one, zero, one);
    filter.addShaderProperty(S("tint"), S("tint"), ShaderFilterBase::Conversion(), 0);
    filter.addShaderProperty(S("alpha"), String(), ShaderFilterBase::Conversion(), 1);
    filter.addShaderProperty(S("offset"), String(), ShaderFilterBase::Conversion(), 2);
    LogCapture capture;
    filter.addShaderProperty(S("nothing"), S("absent"), ShaderFilterBase::Conversion(), 0);
    EXPECT_EQ(capture.count("index >= 0"), 1);
    std::vector<std::string> order;
    for (const auto& property : filter.uniformProperties()) {
        order.push_back(std::string(property.uniform.c_str()) + ":" +
                        std::to_string(property.components));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"alpha:1", "gain:1", "offset:2", "tint:4"}));
}

// The inputs have exact float reciprocals, so plain equality works. For all zeros only the logged
// check is tested, not the returned values.
TEST(ShaderFilterBase, InvertParameterIsTheReciprocalAndReportsAllZeros) {
    const auto inverted = ShaderFilterBase::invertParameter({2, 4, 0.5f, 1}, nullptr, {});
    EXPECT_EQ(inverted, (ShaderFilterBase::Values{0.5f, 0.25f, 2.0f, 1.0f}));
    LogCapture capture;
    ShaderFilterBase::invertParameter({0, 0, 0, 0}, nullptr, {});
    EXPECT_EQ(capture.count("!math::isZero(param)"), 1);
}

class ShaderFilterGPUTest : public gpufixture::GPUFilterTest {};

TEST_F(ShaderFilterGPUTest, RendersEveryTileThroughItsProgram) {
    lumo::testkit::usePool(2);
    // The key is the filter's program name with ".glsl" added, and it must be in place before a
    // tile is rendered.
    shaders->programs["filters/testgain.glsl"] = kGainProgram;
    Flat<PfRGBA32F> input(70, 45);
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                // Steps of 3, 5 and 7 make neighbouring pixels, rows and channels differ, so a
                // shifted or swapped tile shows. Values run from 0 to 96 / 96 = 1; x = 1, y = 2, c
                // = 1 gives 20 / 96.
                input.at(x, y, c) = float((x * 3 + y * 5 + c * 7) % 97) / 96.0f;
            }
        }
    }
    const SharedFilter filter = Filter::makeSharedFilter(new GainFilter("filters/testgain"));
    filter->writeLock()->setParameter(S("gain"), 1.5f);
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 32)});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelFormat(), PfRGBA16F);
    Flat<PfRGBA32F> output(0, 0);
    onWorker([&] { output = toFlat<PfRGBA32F>(result); });
    for (size_t i = 0; i < input.samples.size(); ++i) {
        // Results reach 1.5, where neighbouring half floats lie about 0.001 apart, so the
        // tolerance allows roughly two steps. A shift by one pixel would change most samples by
        // about 0.047.
        ASSERT_NEAR(output.samples[i], input.samples[i] * 1.5f, 2e-3f) << i;
    }
}

TEST_F(ShaderFilterGPUTest, AProgramThatDoesNotBuildFailsEveryTile) {
    lumo::testkit::usePool(2);
    shaders->programs["filters/testbroken.glsl"] = "this is no program\n";
    const SharedFilter filter = Filter::makeSharedFilter(new GainFilter("filters/testbroken"));
    // Creating the image succeeds even with a broken program; the error appears only when a tile
    // is requested.
    const ImagePtr result =
        filter->readLock()->createResultImage({toImage(Flat<PfRGBA32F>(40, 20), 32)});
    ASSERT_TRUE(result);
    // The second request must fail just like the first, so a failed build may not leave a tile
    // behind that is then delivered. The catch relies on onWorker passing the exception on to this
    // thread.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            onWorker([&] { result->getTile(0, 0, false); });
            ADD_FAILURE() << "the tile was delivered";
        } catch (const lumo::imaging::ImagingException& e) {
            EXPECT_EQ(e.kind(), lumo::imaging::ImagingException::GpuError);
            EXPECT_NE(std::string(e.what()).find(
                          "Could not compile & link shader for: filters/testbroken"),
                      std::string::npos)
                << e.what();
        }
    }
}

}  // namespace shadertest
}  // namespace filtering
}  // namespace lumo
