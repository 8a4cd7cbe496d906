/*
 * Checks two filters that tint an image with a gradient between two colours, one taking its
 * colours from numbered sets and the other from the user. The tests follow the data forwards: nine
 * intensities come out of the settings, lookup tables are built from them, and finally pixels are
 * rendered. Selected table entries are compared with worked values, so a failure can be placed in
 * the intensities, the tables or the rendering.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorFilters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorUser.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;
using Intensities = BiColorGradient::Intensities;

// Entries of a gradient's tables at the given indices.
struct TableEntries {
    // Held by reference, so the data that owns the table must outlive the check; the tests keep it
    // in a local variable.
    const IntLut& table;
    std::vector<std::pair<int32_t, int32_t>> entries;
};

// A failure names the table by its position in the list, since the tables carry no names.
void expectEntries(const std::vector<TableEntries>& tables) {
    for (size_t t = 0; t < tables.size(); ++t) {
        for (const auto& e : tables[t].entries) {
            EXPECT_EQ(tables[t].table(e.first), e.second) << "table " << t << " at " << e.first;
        }
    }
}

TEST(BiColorFiltersFilter, ColourSetsAndTheirProtections) {
    // The nine intensities are three triples. In set 1, raising both protections from 0 to 100
    // adds 12 to the first two triples and takes 12 from the third: -20 becomes -8 and 15 becomes
    // 3.
    const struct {
        int32_t set, p, q;
        Intensities expected;
    } cases[] = {
        {1, 0, 0, {-20, -23, -25, 0, -10, -20, 15, 12, -5}},
        {1, 100, 100, {-8, -11, -13, 12, 2, -8, 3, 0, -17}},
        {6, 100, 100, {-20, -12, -5, -7, 2, 7, 12, 7, -12}},
        // The headings' values and the last set take the fallback row.
        {0, 0, 0, {10, -10, -5, 6, -6, -5, 10, -3, -12}},
        {24, 0, 0, {10, -10, -5, 6, -6, -5, 10, -3, -12}},
        {15, 0, 0, {10, -10, -5, 6, -6, -5, 10, -3, -12}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bicolorfilters::protectedSet(c.set, c.p, c.q), c.expected) << "set " << c.set;
    }
    // The list ends in 1, 0, 0, the settings of the first case above, so the shift table can be
    // compared with that row.
    const auto data =
        effecttest::effectData<BiColorFiltersFilterCPU, bicolorfilters::QBYPreprocessData>(
            {180, 45, 50, 50, 1, 0, 0});
    const BiColorGradient& g = data->gradient;
    // The shift runs from the third triple to the first at about a hundred times the intensity:
    // red starts at 1500 for 15 and ends at -1997 for -20. The transition is no straight line, as
    // 1021, almost halfway, gives only 691 of 2047.
    expectEntries({{g.transition, {{521, 0}, {1021, 691}, {1526, 2047}}},
                   {g.toneWeight, {{0, 1}, {512, 100}, {1024, 133}, {2047, 0}}},
                   {g.shift[0], {{0, 1500}, {700, 852}, {1275, -146}, {2047, -1997}}}});
}

TEST(BiColorUserFilter, UserColoursAndTheSoftClip) {
    // The first colour sets the first triple and the second colour the last, with the middle
    // triple lying between them: red 27 gives -25, 130 gives 0, and the middle is -8.
    const int32_t first[3] = {27, 17, 115};
    const int32_t second[3] = {130, 85, 8};
    EXPECT_EQ(bicoloruser::userIntensities(first, second, 0, 0),
              (Intensities{-25, -27, -3, -8, -12, -11, 0, -10, -30}));
    const int32_t white[3] = {255, 255, 255};
    const int32_t black[3] = {0, 0, 0};
    EXPECT_EQ(bicoloruser::userIntensities(white, black, 100, 100),
              (Intensities{19, 19, 19, -12, -12, -12, -20, -20, -20}));
    const auto data = effecttest::effectData<BiColorUserFilterCPU, bicoloruser::QBYPreprocessData>(
        {180, 45, 50, 50, 27, 17, 115, 130, 85, 8, 0, 0});
    const BiColorGradient& g = data->gradient;
    // The soft clip moves the ends inwards and accepts indices below 0. Entry 0 gives 39 of 2047,
    // which is 4 of 255, and entry 2047 gives 2008, which is 250; the pixels at opacity 0 below
    // show the same two values.
    expectEntries({{g.transition, {{521, 0}, {1021, 688}, {1526, 2047}}},
                   {g.shift[0], {{0, 0}, {1275, -904}, {2047, -2497}}},
                   {g.shift[1], {{0, -997}, {1275, -1292}, {2047, -2697}}},
                   {g.shift[2], {{0, -2997}, {1275, -1049}, {2047, -297}}},
                   {data->softClip, {{-147, 0}, {0, 39}, {146, 146}, {1901, 1901}, {2047, 2008}}}});
    // At opacity 0 only the soft clip acts.
    expectWorked<BiColorUserFilterCPU>(&BiColorUserFilter::create,
                                       {{{{"opacity", 0.0f}}, {0, 0, 0}, {4, 4, 4}},
                                        {{{"opacity", 0.0f}}, {255, 255, 255}, {250, 250, 250}},
                                        {{{"opacity", 0.0f}}, {100, 60, 200}, {99, 59, 199}}});
}

// The tint runs from the end zone at the top to the start zone at the bottom and fades out at
// opacity 0; a single pixel renders.
TEST(BiColorFiltersFilter, GradientRunsDownTheImage) {
    Flat<PfRGB8> grey(40, 60);
    std::fill(grey.samples.begin(), grey.samples.end(), uint8_t(128));
    const Flat<PfRGB8> out = render<PfRGB8>(BiColorFiltersFilter::create(true), {grey});
    // Set 1: the top loses red, the bottom gains it.
    EXPECT_LT(out.at(20, 2, 0), 128);
    // Rows 2 and 57 lie equally far from the two edges of the 60 rows, inside the end zones.
    EXPECT_GT(out.at(20, 57, 0), 128);
    EXPECT_GT(out.at(20, 57, 0), out.at(20, 57, 2));
    // Unlike the user's version, this filter leaves the image unchanged at opacity 0, as no soft
    // clip is left acting.
    expectIdentity(&BiColorFiltersFilter::create, {{"opacity", 0.0f}});
    EXPECT_EQ(render<PfRGB8>(BiColorUserFilter::create(true), {row<PfRGB8>({{128, 128, 128}})})
                  .samples.size(),
              3u);
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
