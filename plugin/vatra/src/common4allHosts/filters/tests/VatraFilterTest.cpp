/*
 * Exercises the Vatra filter graph through its public face: parameters and control points go in
 * under a write lock, a result image is created from thirteen sources, and its samples come back
 * as plain doubles to compare. The helpers build on each other: one makes the sources, others
 * create, size and style a graph, and a render step turns the result into numbers. Sources are
 * passed by position, so several tests swap one out by its index. The switch between GPU and CPU
 * filtering is global: the CPU fixture turns it off for each test and on again afterwards, while
 * the GPU test flips it itself before building each graph.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/LSCFilter.h"
#include "filters/SinterFilter.h"
#include "filters/testing/Samples.h"
#include "filters/tests/GPUFilterFixture.h"
#include "imaging/tests/TileInvariance.h"
#include "plugin/vatra/src/common4allHosts/filters/VatraFilter.h"

namespace lumo {
namespace vatra {
namespace graphtest {

using namespace lumo::filtering::kit;
using lumo::filtering::Filter;
using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

// Gives NaN when the filter returns no values for the name. NaN equals nothing, so a misspelt or
// absent parameter fails an EXPECT_EQ, even one that expects 0. The component is not
// range-checked; the caller must stay below the parameter's component count.
float valueOf(const SharedFilter& f, const char* name, int component = 0) {
    const float* v = f->readLock()->parameterValues(String(name));
    return v ? v[component] : std::nanf("");
}

// A soft colour photograph: gradients in every channel with a ripple of texture.
Flat<PfRGB16> photo(int w, int h) {
    Flat<PfRGB16> f(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The last column and row reach exactly 1, as x = 52 does for a width of 53. The max
            // with 1 keeps an image one pixel wide or high from dividing zero by zero.
            const double u = double(x) / std::max(w - 1, 1), v = double(y) / std::max(h - 1, 1);
            const double ripple = 0.08 * std::sin(x * 0.9) * std::cos(y * 0.7);
            const double c[3] = {0.1 + 0.8 * u, 0.2 + 0.6 * v, 0.9 - 0.7 * u * v};
            for (int k = 0; k < 3; ++k) {
                // Red runs from 0.1 to 0.9, green from 0.2 to 0.8 and blue from 0.2 to 0.9. With a
                // ripple of at most 0.08 either way the samples stay within 0.02 to 0.98, so the
                // clamp only matters if these constants are changed.
                f.at(x, y, k) = fromUnit<PfRGB16>(std::min(std::max(c[k] + ripple, 0.0), 1.0));
            }
        }
    }
    return f;
}

// The thirteen inputs of the graph over one photograph: the transfer-function images made by
// the local-structure-contrast and sinter graphs with each transfer's tile size, as the
// product's loading step makes them, and five random textures.
struct ChainInputs {
    Flat<PfRGB16> image;
    std::vector<ImagePtr> transfers;
    std::vector<ImagePtr> textures;

    // The transfer images are computed here, once, so the GPU switch must already stand where they
    // need it. Flipping it later does not remake them, and each graph rendered from this object
    // sees the same ones.
    ChainInputs(int w, int h) : image(photo(w, h)) {
        const ImagePtr tiled = toImage(image, 64);
        const auto tables = [&](Filter* graph, float tile) {
            const SharedFilter f = Filter::makeSharedFilter(graph);
            // The tile size has two components, and both get the same value.
            f->writeLock()->setParameter(String("tileSize"), tile, tile);
            return lumo::filtering::computeImage(f->readLock()->createResultImage({tiled}));
        };
        using lumo::filtering::LSCFilter;
        using lumo::filtering::SinterFilter;
        // The order is that of the graph's transfer sources: structure, fine structure, soft
        // contrast, adaptive brightness, high key, low key, and high and low key together. The
        // sizes must agree with those the graph sets on its own transfer stages, such as 0.03125
        // for structure and 0.2 for low key.
        transfers = {
            tables(new LSCFilter(false, 2), 0.03125f), tables(new LSCFilter(false, 2), 0.03f),
            tables(new LSCFilter(false, 2), 0.05f),    tables(new SinterFilter(2, false), 0.02f),
            tables(new SinterFilter(2, false), 0.15f), tables(new SinterFilter(2, false), 0.2f),
            tables(new SinterFilter(2, false), 0.167f)};
        for (unsigned k = 0; k < 5; ++k) {
            textures.push_back(toImage(randomFlat<PfRGB8>(32, 32, 40 + k), 32));
        }
    }

    // The sources in the graph's order, the image tiled by `tile` and in format PF.
    template <lumo::imaging::RawPixelFormat PF = PfRGB16>
    std::vector<ImagePtr> sources(int tile = 64) const {
        // The photograph is rebuilt on each call, because its format and tiling vary between
        // tests; the textures and transfer images are handed out as the same shared images each
        // time.
        Flat<PF> colours(image.width, image.height);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                for (int k = 0; k < kChannels<PF>; ++k) {
                    // Samples pass through the unit range, so each format holds the same picture
                    // up to its own precision. A fourth channel is filled with 1, which makes the
                    // image opaque.
                    colours.at(x, y, k) =
                        fromUnit<PF>(k < 3 ? unitOf<PfRGB16>(image.at(x, y, k)) : 1.0);
                }
            }
        }
        // The resulting positions are 0 for the photograph, 1 to 5 for the textures and 6 to 12
        // for the transfer images. Tests that replace sources 3, 7 and 9 depend on this.
        std::vector<ImagePtr> out{toImage(colours, tile)};
        out.insert(out.end(), textures.begin(), textures.end());
        out.insert(out.end(), transfers.begin(), transfers.end());
        return out;
    }
};

// A non-zero argument keeps the inking display from being shown, whatever the control points say.
SharedFilter makeGraph(int suppressInking = 0) {
    return Filter::makeSharedFilter(new VatraFilter(1, suppressInking));
}

// The cast is unchecked, so the lock must come from a graph made by makeGraph. The reference owns
// nothing: the caller has to keep the shared filter alive while using it.
VatraFilter& graphOf(const lumo::util::SharedPtr<Filter>& locked) {
    return static_cast<VatraFilter&>(*locked);
}

// The size is set by hand as two parameters, and the tests give the same dimensions as the
// photograph they render.
void setSize(const SharedFilter& graph, int w, int h) {
    const auto f = graph->writeLock();
    f->setParameter(String("originalWidth"), float(w));
    f->setParameter(String("originalHeight"), float(h));
}

// Contrast is set to the opposite of structure, so one argument drives both. Activation and inking
// are left at their defaults. The id is returned unchecked; addHandle gives a negative one when
// there is no more room.
int64_t addPoint(const SharedFilter& graph, float x, float y, float diameter, float brightness,
                 float structure) {
    const auto f = graph->writeLock();
    const int64_t id = f->addHandle();
    f->setHandleParameter(id, String("center"), x, y);
    f->setHandleParameter(id, String("diameter"), diameter);
    f->setHandleParameter(id, String("brightness"), brightness);
    f->setHandleParameter(id, String("structure"), structure);
    f->setHandleParameter(id, String("contrast"), -structure);
    return id;
}

using Values = std::vector<std::pair<const char*, float>>;

// The values of each section the chain has.
struct Section {
    const char* name;
    Values values;
    // How many control points setSection adds on top of the parameter values.
    int points = 0;
};

// Built once and shared by the tests. The names are not just labels: the GPU test looks for
// "grain" by name to compare that section statistically and to leave it out of the combined case,
// so renaming it would change what is checked.
const std::vector<Section>& sections() {
    static const std::vector<Section> all = {
        {"main controls",
         {{"globalBrightness", 10},
          {"adaptiveBrightness", 40},
          {"globalContrast", 25},
          {"adaptiveWP", 20},
          {"adaptiveBP", 15},
          {"softContrast", 30},
          {"globalStructure", 50},
          {"hiStructure", 20},
          {"loStructure", -20},
          {"fineStructure", 35},
          {"loBrightness", -20},
          {"hiBrightness", 30},
          {"protectShadows", 20}}},
        {"colour filter and film curve",
         {{"colorFilterHue", 30},
          {"colorFilterStrength", 80},
          {"sensR", 30},
          {"sensB", -40},
          {"numPoints", 3},
          {"gamma", 0.2f}}},
        {"grain", {{"grainSliderStrength", 150}, {"grainSliderSoftness", 20}}},
        {"toning", {{"toningStrength", 60}, {"toneStrengthLow", 40}, {"toneStrengthHigh", 30}}},
        {"vignette and burnt edge",
         {{"vigStrength", -50},
          {"vigSize", 60},
          {"vigShape", 3},
          {"beStrengthLeft", 40},
          {"beSizeLeft", 20}}},
        {"black border band", {{"borderType", 13}, {"borderSize", 20}}},
        {"eight control points", {}, 8},
    };
    return all;
}

void setSection(const SharedFilter& graph, const Section& section) {
    {
        // The block ends this write lock before addPoint takes its own for each point.
        const auto f = graph->writeLock();
        for (const auto& [name, value] : section.values) {
            f->setParameter(String(name), value);
        }
        // A film curve point has two components, which the list of single floats cannot carry. It
        // is therefore set in a second pass, once the first has raised numPoints to 3.
        for (const auto& [name, value] : section.values) {
            // The film curve's third point.
            if (std::string(name) == "numPoints") {
                f->setParameter(String("point2"), 0.4f, 0.55f);
            }
        }
    }
    for (int k = 0; k < section.points; ++k) {
        // For eight points the centres run diagonally from (0.1, 0.2) to (0.87, 0.76). Brightness
        // cycles through -0.2, 0 and 0.2, and structure rises from -0.4 to 0.3, so the points
        // brighten, darken and change structure in both directions.
        addPoint(graph, 0.1f + 0.11f * k, 0.2f + 0.08f * k, 0.3f, 0.2f * (k % 3) - 0.2f,
                 0.1f * k - 0.4f);
    }
}

// Every section in use.
void setStyled(const SharedFilter& graph) {
    // Parameters are overwritten but points are added, so calling this twice on one graph would
    // leave sixteen points instead of eight.
    for (const Section& section : sections()) {
        setSection(graph, section);
    }
}

template <lumo::imaging::RawPixelFormat PF>
std::vector<double> render(const SharedFilter& graph, const std::vector<ImagePtr>& sources) {
    const ImagePtr result = graph->readLock()->createResultImage(sources);
    // A fatal assertion cannot be used in a function that returns a value. The failure is recorded
    // and an empty vector returned, so callers that index the result rely on the image having been
    // made.
    EXPECT_TRUE(result);
    if (!result) {
        return {};
    }
    // The samples lie row by row with the channels of a pixel side by side, each scaled to the
    // unit range, so results in different pixel formats can be compared directly.
    const Flat<PF> flat = toFlat<PF>(lumo::filtering::computeImage(result));
    std::vector<double> out;
    for (const auto& s : flat.samples) {
        out.push_back(unitOf<PF>(s));
    }
    return out;
}

// The CPU side of every stage that has two.
class VatraFilterTest : public ::testing::Test {
protected:
    // Runs before the test body builds its graph. TearDown sets the switch to on rather than to a
    // remembered value, so the next test starts with GPU filtering enabled.
    void SetUp() override { GPUAutoSwitchFilter::setGPUFilteringGlobally(false); }
    void TearDown() override { GPUAutoSwitchFilter::setGPUFilteringGlobally(true); }
};

TEST_F(VatraFilterTest, DeclaresTheProductsSourcesAndParameters) {
    const SharedFilter graph = makeGraph();
    const auto f = graph->readLock();
    // The order matters as much as the names, since createResultImage receives the images as a
    // plain list.
    const char* sources[] = {"originalImage",
                             "texture1",
                             "texture2",
                             "texture3",
                             "texture4",
                             "texture5",
                             "transferLSCStructure",
                             "transferLSCFineStructure",
                             "transferLSCSoftContrast",
                             "transferSinterAdaptiveBrightness",
                             "transferSinterHiKey",
                             "transferSinterLowKey",
                             "transferSinterHiKeyLowKey"};
    ASSERT_EQ(f->sourceCount(), 13u);
    for (uint32_t i = 0; i < 13; ++i) {
        EXPECT_EQ(std::string(f->sourceName(i).c_str()), sources[i]);
    }
    struct Declared {
        const char* name;
        uint64_t components;
        float defaultValue, minimum, maximum;
    };
    // The default and range are those of the first component only. The row for point0, for
    // instance, says that its first component defaults to 1 and nothing about its second.
    const Declared table[] = {{"originalWidth", 1, 0, 0, 1000000},
                              {"originalHeight", 1, 0, 0, 1000000},
                              {"globalBrightness", 1, 0, -100, 100},
                              {"adaptiveWP", 1, 0, 0, 100},
                              {"mainControlsEnabled", 1, 1, 0, 1},
                              {"filmTypesSectionEnabled", 1, 1, 0, 1},
                              {"stylizingSectionEnabled", 1, 1, 0, 1},
                              {"controlPointListEnabled", 1, 1, 0, 1},
                              {"inkingDeaktivatedForSaving", 1, 0, 0, 1},
                              {"colorFilterHue", 1, 0, 0, 359},
                              {"colorFilterStrength", 1, 0, 0, 200},
                              {"vigShape", 1, 2, 2, 4.5f},
                              {"vigSize", 1, 50, 0, 100},
                              {"vignetteCenterY", 1, 0.5f, 0, 1},
                              {"beTransitionBottom", 1, 0, 0, 100},
                              {"numPoints", 1, 2, 2, 12},
                              {"gamma", 1, 0, -1, 1},
                              {"point0", 2, 1, 0, 1},
                              {"point11", 2, 0, 0, 1},
                              {"grainSliderStrength", 1, 500, 1, 500},
                              {"toneHueHigh", 1, 50, 0, 359},
                              {"toningStrength", 1, 0, 0, 100},
                              {"borderType", 1, 0, 0, 14},
                              {"borderRandom", 1, 0, 0, 9999}};
    for (const Declared& d : table) {
        SCOPED_TRACE(d.name);
        const auto* info = f->parameterInfo(f->parameterIndex(String(d.name)));
        // Fatal, because the lines below dereference the pointer.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->components, d.components);
        EXPECT_FLOAT_EQ(info->defaultValue[0], d.defaultValue);
        EXPECT_FLOAT_EQ(info->minValue[0], d.minimum);
        EXPECT_FLOAT_EQ(info->maxValue[0], d.maximum);
    }
    // What the model keeps for itself is not the graph's, nor the conversion's own bookkeeping.
    for (const char* absent :
         {"toneStrengthLowRelative", "lacdata", "beImageSize", "GrainFilterEnabled"}) {
        // A negative index means that the graph does not know the name.
        EXPECT_LT(f->parameterIndex(String(absent), false), 0) << absent;
    }
    for (const char* handle :
         {"center", "diameter", "activated", "inking", "brightness", "contrast", "structure",
          "adaptive_wp", "adaptive_bp", "fine_structure", "selective_colorization"}) {
        EXPECT_GE(f->handleParameterIndex(String(handle), false), 0) << handle;
    }
}

TEST_F(VatraFilterTest, ForwardsSwitchesAndSizesToTheirStages) {
    const SharedFilter graph = makeGraph();
    const VatraFilter& g = graphOf(graph->readLock());
    // The nodes are fetched before any parameter changes, so the checks below also show that later
    // settings reach these same stage objects rather than replacements.
    const SharedFilter grain = g.node(VatraFilter::kGrainAndToning);
    const SharedFilter central = g.node(VatraFilter::kCentralProcessing);
    setSize(graph, 640, 480);
    for (VatraFilter::Node n :
         {VatraFilter::kStructureDiffusion, VatraFilter::kFineStructureDiffusion,
          VatraFilter::kAdaptiveBrightnessDiffusion, VatraFilter::kHiLowKeyDiffusion,
          VatraFilter::kHiKeyDiffusion, VatraFilter::kLowKeyDiffusion,
          VatraFilter::kStructureTransfer, VatraFilter::kSoftContrastTransfer,
          VatraFilter::kAdaptiveBrightnessTransfer, VatraFilter::kHiLowKeyTransfer,
          VatraFilter::kHiKeyTransfer, VatraFilter::kLowKeyTransfer,
          VatraFilter::kCentralProcessing, VatraFilter::kGrainAndToning}) {
        EXPECT_EQ(valueOf(g.node(n), "originalWidth"), 640.0f) << n;
    }
    EXPECT_EQ(valueOf(central, "originalHeight"), 480.0f);
    EXPECT_EQ(valueOf(grain, "originalHeight"), 480.0f);

    // One switch on the graph reaches two stages, and under different names: the grain and toning
    // stage sees it as ToneFilterEnabled, the central one under its own name. The film types
    // switch below fans out in the same way to GrainFilterEnabled.
    graph->writeLock()->setParameter(String("stylizingSectionEnabled"), 0.0f);
    EXPECT_EQ(valueOf(grain, "ToneFilterEnabled"), 0.0f);
    EXPECT_EQ(valueOf(central, "stylizingSectionEnabled"), 0.0f);
    graph->writeLock()->setParameter(String("filmTypesSectionEnabled"), 0.0f);
    EXPECT_EQ(valueOf(grain, "GrainFilterEnabled"), 0.0f);
    EXPECT_EQ(valueOf(central, "filmTypesSectionEnabled"), 0.0f);

    // The fixed settings of the stages.
    const SharedFilter structure = g.node(VatraFilter::kStructureTransfer);
    EXPECT_EQ(valueOf(structure, "tileSize", 1), 0.03125f);
    EXPECT_EQ(valueOf(structure, "structureSpread"), 1.05f);
    EXPECT_EQ(valueOf(g.node(VatraFilter::kLowKeyTransfer), "tileSize"), 0.2f);
    EXPECT_EQ(valueOf(g.node(VatraFilter::kFineStructureDiffusion), "equalizeGamma"), 0.45f);
    EXPECT_EQ(valueOf(g.node(VatraFilter::kHiKeyDiffusion), "deltaT"), 3.0f);
    EXPECT_EQ(valueOf(g.node(VatraFilter::kStructureDiffusion), "sharpenSigma"), 5.5f);
    EXPECT_EQ(valueOf(g.node(VatraFilter::kBorder), "borderType"), 0.0f);
}

TEST_F(VatraFilterTest, ShowsTheInkingDisplayOnlyWhileAnInkedPointCounts) {
    struct Case {
        const char* name;
        int suppress;
        float listEnabled, deactivatedForSaving, activated, inking;
        bool shown;
    };
    // Each case after the first changes exactly one setting of the first, so a wrong outcome
    // points straight at the condition that is not honoured.
    const Case cases[] = {
        {"an inked point", 0, 1, 0, 1, 1, true},
        {"the point not inked", 0, 1, 0, 1, 0, false},
        {"the point switched off", 0, 1, 0, 0, 1, false},
        {"the list off", 0, 0, 0, 1, 1, false},
        {"the list half on counts as off", 0, 0.5f, 0, 1, 1, false},
        {"inking off for saving", 0, 1, 1, 1, 1, false},
        {"inking suppressed", 1, 1, 0, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SharedFilter graph = makeGraph(c.suppress);
        const auto f = graph->writeLock();
        const int64_t id = f->addHandle();
        f->setParameter(String("controlPointListEnabled"), c.listEnabled);
        f->setParameter(String("inkingDeaktivatedForSaving"), c.deactivatedForSaving);
        f->setHandleParameter(id, String("activated"), c.activated);
        f->setHandleParameter(id, String("inking"), c.inking);
        const VatraFilter& g = graphOf(f);
        EXPECT_EQ(g.inkingShown(), c.shown);
        // The flag alone would not prove that the picture changes, so the node that supplies the
        // graph's result is checked too.
        EXPECT_EQ(f.static_cast_to<lumo::filtering::CombinedFilter>()->resultFilter(),
                  g.node(c.shown ? VatraFilter::kInkingDisplay : VatraFilter::kGrainAndToning));
    }

    // Switching back and forth leaves the point alone; removing it ends the inking.
    const SharedFilter graph = makeGraph();
    const auto f = graph->writeLock();
    const int64_t id = f->addHandle();
    // Activation is not set here, so the expectation below also relies on a new point being active
    // by default.
    f->setHandleParameter(id, String("inking"), 1.0f);
    EXPECT_TRUE(graphOf(f).inkingShown());
    f->setParameter(String("inkingDeaktivatedForSaving"), 1.0f);
    EXPECT_FALSE(graphOf(f).inkingShown());
    EXPECT_EQ(f->handleParameterValues(id, f->handleParameterIndex(String("inking")))[0], 1.0f);
    f->setParameter(String("inkingDeaktivatedForSaving"), 0.0f);
    EXPECT_TRUE(graphOf(f).inkingShown());
    f->removeHandle(id);
    EXPECT_FALSE(graphOf(f).inkingShown());
}

TEST_F(VatraFilterTest, WithEverySectionOffTheResultIsTheLuminance) {
    lumo::testkit::usePool(3);
    const ChainInputs in(53, 37);
    const SharedFilter graph = makeGraph();
    setSize(graph, 53, 37);
    setStyled(graph);
    // The switches go off after every section has been given strong values, so a neutral result
    // shows that the switches work and not merely that the defaults are neutral.
    for (const char* section :
         {"mainControlsEnabled", "colorFilterSectionEnabled", "filmTypesSectionEnabled",
          "stylizingSectionEnabled", "controlPointListEnabled"}) {
        graph->writeLock()->setParameter(String(section), 0.0f);
    }
    // The grain slider is not a section's: at its neutral end the last stage passes through.
    graph->writeLock()->setParameter(String("grainSliderStrength"), 500.0f);
    const std::vector<double> got = render<PfRGBA32F>(graph, in.sources());

    Flat<PfRGB32F> colours(53, 37);
    for (size_t i = 0; i < colours.samples.size(); ++i) {
        // Both formats have three channels, so one flat index addresses the same sample in each.
        colours.samples[i] = float(unitOf<PfRGB16>(in.image.samples[i]));
    }
    // The matrix takes rows before columns, hence 37 first. It wraps the sample buffer without
    // copying it, so colours must outlive it.
    cv::Mat rgb(37, 53, CV_32FC3, colours.samples.data());
    cv::Mat grey;
    cv::cvtColor(rgb, grey, cv::COLOR_RGB2GRAY);
    double worst = 0.0;
    for (int y = 0; y < 37; ++y) {
        for (int x = 0; x < 53; ++x) {
            // Four samples per pixel: pixel (2, 1) starts at (53 + 2) * 4 = 220. The three colour
            // channels must be exactly equal, while the luminance itself may differ from OpenCV's
            // by up to 1e-3.
            const size_t i = (size_t(y) * 53 + x) * 4;
            worst = std::max(worst, std::fabs(got[i] - grey.at<float>(y, x)));
            ASSERT_EQ(got[i], got[i + 1]);
            ASSERT_EQ(got[i], got[i + 2]);
        }
    }
    EXPECT_LT(worst, 1e-3);
    RecordProperty("luminance_error_vs_opencv", std::to_string(worst));
}

TEST_F(VatraFilterTest, EachSectionChangesTheResultAndTheSpareTransferNothing) {
    lumo::testkit::usePool(3);
    const ChainInputs in(48, 32);
    const SharedFilter graph = makeGraph();
    setSize(graph, 48, 32);
    setStyled(graph);
    const std::vector<ImagePtr> sources = in.sources();
    const std::vector<double> styled = render<PfRGBA32F>(graph, sources);

    // The fine-structure transfer image is taken but feeds no stage.
    std::vector<ImagePtr> other = sources;
    // Position 7 is the fine-structure transfer. Its replacement has other contents, another size
    // and another format, and the output must still be identical to the last bit.
    other[7] = toImage(randomFlat<PfRGBA8>(5, 3, 9), 8);
    EXPECT_EQ(render<PfRGBA32F>(graph, other), styled);

    for (const char* section :
         {"mainControlsEnabled", "colorFilterSectionEnabled", "filmTypesSectionEnabled",
          "stylizingSectionEnabled", "controlPointListEnabled"}) {
        SCOPED_TRACE(section);
        graph->writeLock()->setParameter(String(section), 0.0f);
        EXPECT_NE(render<PfRGBA32F>(graph, sources), styled);
        // Switched back on before the next round, so each section is tested alone against the
        // fully styled result. The comparison after the loop shows that no switch left anything
        // behind.
        graph->writeLock()->setParameter(String(section), 1.0f);
    }
    EXPECT_EQ(render<PfRGBA32F>(graph, sources), styled);

    // With the stylizing section off the border is bypassed: its kind makes no difference.
    graph->writeLock()->setParameter(String("stylizingSectionEnabled"), 0.0f);
    const std::vector<double> bypassed = render<PfRGBA32F>(graph, sources);
    graph->writeLock()->setParameter(String("borderType"), 0.0f);
    EXPECT_EQ(render<PfRGBA32F>(graph, sources), bypassed);
    // The border kind changed while it was bypassed must take effect now: the border of kind 13 is
    // gone, so the result differs from the styled one.
    graph->writeLock()->setParameter(String("stylizingSectionEnabled"), 1.0f);
    EXPECT_NE(render<PfRGBA32F>(graph, sources), styled);
}

TEST_F(VatraFilterTest, AnImageHandedOutFollowsTheSwitchToTheInkingDisplay) {
    lumo::testkit::usePool(2);
    const ChainInputs in(40, 30);
    const SharedFilter graph = makeGraph();
    setSize(graph, 40, 30);
    const int64_t id = addPoint(graph, 0.25f, 0.5f, 0.3f, 0.5f, 0.0f);
    // Created once, before any switching. The lambda computes this same image again on each call,
    // so the test covers an image already in a caller's hands, not one made after the change.
    const ImagePtr result = graph->readLock()->createResultImage(in.sources());
    const auto grey = [&](int x, int y) {
        const Flat<PfRGBA32F> f = toFlat<PfRGBA32F>(lumo::filtering::computeImage(result));
        return f.at(x, y, 0);
    };
    // The point's centre (0.25, 0.5) on a 40 by 30 image falls on pixel (10, 15); (39, 0) is the
    // far corner.
    const float before = grey(10, 15);
    graph->writeLock()->setHandleParameter(id, String("inking"), 1.0f);
    // White at the inked point, nearly black far from it.
    EXPECT_NEAR(grey(10, 15), 1.0f, 1e-3);
    EXPECT_LT(grey(39, 0), 0.01f);
    graph->writeLock()->setHandleParameter(id, String("inking"), 0.0f);
    EXPECT_EQ(grey(10, 15), before);
}

TEST_F(VatraFilterTest, IsTheSameForEveryTilingAndThreadCount) {
    const ChainInputs in(61, 43);
    const SharedFilter graph = makeGraph();
    setSize(graph, 61, 43);
    setStyled(graph);
    lumo::testkit::usePool(1);
    // The reference uses one thread and a tile of 61, which covers the whole 61 by 43 photograph.
    // Every other run must match it exactly, so a stage that read differently across a tile edge
    // would show up.
    const std::vector<double> want = render<PfRGBA32F>(graph, in.sources(61));
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tile) {
        // Only the tile's x is used, and only the photograph is cut anew; the textures and
        // transfer images keep their tiling.
        const std::vector<double> got = render<PfRGBA32F>(graph, in.sources(tile.x));
        EXPECT_EQ(got, want);
    });
}

TEST_F(VatraFilterTest, BadInputGivesAFiniteResultOrNone) {
    lumo::testkit::usePool(2);
    const ChainInputs in(24, 16);
    const auto finite = [](const std::vector<double>& image) {
        for (double v : image) {
            // Written as a negated range test so that NaN, for which both comparisons are false,
            // is rejected along with infinities and values outside the unit range. An empty
            // vector, which render gives for a refused result, does not pass either.
            if (!(v >= 0.0 && v <= 1.0)) {
                return false;
            }
        }
        return !image.empty();
    };
    const auto styled = [](int w, int h) {
        const SharedFilter graph = makeGraph();
        setSize(graph, w, h);
        setStyled(graph);
        // Replaces the border of kind 13 that setStyled chose.
        graph->writeLock()->setParameter(String("borderType"), 5.0f);
        return graph;
    };
    {
        SCOPED_TRACE("8-bit RGBA and float RGB images");
        EXPECT_TRUE(finite(render<PfRGBA32F>(styled(24, 16), in.sources<PfRGBA8>())));
        EXPECT_TRUE(finite(render<PfRGBA32F>(styled(24, 16), in.sources<PfRGB32F>())));
    }
    {
        SCOPED_TRACE("a missing texture");
        std::vector<ImagePtr> sources = in.sources();
        sources[3] = ImagePtr();
        // The border takes every texture: the result is refused (and reported), not made up.
        EXPECT_FALSE(styled(24, 16)->readLock()->createResultImage(sources));
    }
    {
        SCOPED_TRACE("a transfer image of the wrong size");
        std::vector<ImagePtr> sources = in.sources();
        // Position 9 is the adaptive brightness transfer. Unlike a missing texture, an image of
        // the wrong size must still give a usable result.
        sources[9] = toImage(randomFlat<PfRGBA8>(3, 2, 4), 4);
        EXPECT_TRUE(finite(render<PfRGBA32F>(styled(24, 16), sources)));
    }
    {
        SCOPED_TRACE("one pixel");
        const ChainInputs one(1, 1);
        EXPECT_TRUE(finite(render<PfRGBA32F>(styled(1, 1), one.sources())));
    }
    {
        SCOPED_TRACE("switches of 2 and 0.5, a vignette shape below its range");
        const SharedFilter graph = styled(24, 16);
        graph->writeLock()->setParameter(String("mainControlsEnabled"), 2.0f);
        graph->writeLock()->setParameter(String("stylizingSectionEnabled"), 0.5f);
        graph->writeLock()->setParameter(String("vigShape"), 1.9f);
        EXPECT_TRUE(finite(render<PfRGBA32F>(graph, in.sources())));
    }
    {
        SCOPED_TRACE("every control point there is room for");
        const SharedFilter graph = styled(24, 16);
        // The styled graph already holds eight points, and k from 8 to 98 adds 91 more, which
        // makes 99. The next addHandle must then be refused with a negative id. The centres form a
        // grid that includes the image edges at 0 and 1.
        for (int k = 8; k < 99; ++k) {
            addPoint(graph, (k % 10) / 9.0f, (k / 10) / 9.0f, 0.2f, 0.3f, -0.2f);
        }
        EXPECT_LT(graph->writeLock()->addHandle(), 0);
        EXPECT_TRUE(finite(render<PfRGBA32F>(graph, in.sources())));
    }
}

// The whole chain on llvmpipe against the CPU chain. The conversion's two forms lie within 2e-3
// and 4e-4 of its pixel rule, the toning's within 7e-4 and 1e-3, and the GPU stages hand each
// other half floats: 5e-3 bounds the sum. The grain draws a random sample per luminance level,
// so that a difference of 1e-4 in the luminance draws another grain: the grain is compared by
// its mean and spread over the grain-free result.
class VatraGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

// Averages over all samples of all channels; the vector must not be empty.
double mean(const std::vector<double>& v) {
    double sum = 0.0;
    for (double x : v) {
        sum += x;
    }
    return sum / double(v.size());
}

// The root mean square of the differences, so that lighter and darker grain do not cancel out:
// differences of 0.03 and -0.04 give about 0.035. The grainy vector must be at least as long as
// the plain one.
double spread(const std::vector<double>& grainy, const std::vector<double>& plain) {
    double sum = 0.0;
    for (size_t i = 0; i < plain.size(); ++i) {
        sum += (grainy[i] - plain[i]) * (grainy[i] - plain[i]);
    }
    return std::sqrt(sum / double(plain.size()));
}

TEST_F(VatraGPUTest, TheChainOnTheGPUMatchesTheCPU) {
    lumo::testkit::usePool(3);
    // The transfer images are made on the CPU: this thread runs the OpenGL jobs.
    GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
    const ChainInputs in(64, 48);
    // The defaults have to come first: their renders become the grain-free references that the
    // grain case is measured against.
    std::vector<Section> cases{{"defaults", {}}};
    cases.insert(cases.end(), sections().begin(), sections().end());
    Section together{"every section but the grain", {}};
    for (const Section& section : sections()) {
        if (std::string(section.name) != "grain") {
            // The values of the other sections are joined into one list and the point counts added
            // up, so setSection can apply the combination like a single section.
            together.values.insert(together.values.end(), section.values.begin(),
                                   section.values.end());
            together.points += section.points;
        }
    }
    cases.push_back(together);
    std::vector<double> plainCpu, plainGpu;
    for (const Section& c : cases) {
        SCOPED_TRACE(c.name);
        // Called once for each side, after the switch has been set, so the CPU and GPU renders use
        // separate graphs with the same settings.
        const auto make = [&] {
            const SharedFilter graph = makeGraph();
            setSize(graph, 64, 48);
            setSection(graph, c);
            return graph;
        };
        GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
        std::vector<double> cpu;
        // The render runs on a worker because this thread has to stay free to run the OpenGL jobs.
        onWorker([&] { cpu = render<PfRGBA32F>(make(), in.sources()); });
        GPUAutoSwitchFilter::setGPUFilteringGlobally(true);
        const SharedFilter graph = make();
        // Without this check a graph that had stayed on the CPU would be compared with itself in
        // effect, and the test would pass without touching the GPU.
        ASSERT_TRUE(
            static_cast<GPUAutoSwitchFilter&>(
                *graphOf(graph->readLock()).node(VatraFilter::kCentralProcessing)->readLock())
                .usesGPUImplementation());
        std::vector<double> gpu;
        // Read as half floats, the precision in which the GPU stages pass images on; render scales
        // both sides to doubles, so they remain comparable.
        onWorker([&] { gpu = render<PfRGBA16F>(graph, in.sources()); });
        ASSERT_EQ(gpu.size(), cpu.size());
        if (plainCpu.empty()) {
            plainCpu = cpu;
            plainGpu = gpu;
        }
        if (std::string(c.name) == "grain") {
            const double a = spread(cpu, plainCpu), b = spread(gpu, plainGpu);
            std::printf("grain: spread %.5f on the CPU, %.5f on the GPU; means %.5f, %.5f\n", a, b,
                        mean(cpu), mean(gpu));
            // Shows that there is grain at all, and keeps the ratio below from dividing by a value
            // near zero. The two spreads may differ by a tenth.
            EXPECT_GT(a, 0.01);
            EXPECT_NEAR(b / a, 1.0, 0.1);
            EXPECT_NEAR(mean(gpu), mean(cpu), 5e-3);
            continue;
        }
        double worst = 0.0;
        for (size_t i = 0; i < cpu.size(); ++i) {
            worst = std::max(worst, std::fabs(gpu[i] - cpu[i]));
        }
        std::printf("%s: the GPU chain within %.6f of the CPU chain\n", c.name, worst);
        EXPECT_LE(worst, 5e-3);
    }
}

}  // namespace graphtest
}  // namespace vatra
}  // namespace lumo
