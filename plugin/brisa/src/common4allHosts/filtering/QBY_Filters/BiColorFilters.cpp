/*
 * Tints the image with a fixed two-colour set. createData picks the set's nine intensities,
 * applies the protections to them and has the gradient build its tables; mapRows then leaves the
 * pixel work to the gradient, which takes rotation and opacity from the kernel. Sets 6 to 10 are
 * treated apart in two places, in how the protections act and in the zone multipliers, and both
 * must use the same range.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BiColorFilters.h"

namespace lumo {
namespace pluginfilter {

namespace bicolorfilters {

namespace {

// Ordered as three triples of red, green and blue: the end zone, the transition and the start.
// Sets 5, 10, 15 and 20 use this row from within the table, and values outside 1 to 23, such as 0
// and 24, get it from protectedSet.
constexpr BiColorGradient::Intensities kFallback = {10, -10, -5, 6, -6, -5, 10, -3, -12};

// Sets 1 to 23; every other value takes the fallback row.
constexpr BiColorGradient::Intensities kSets[23] = {{-20, -23, -25, 0, -10, -20, 15, 12, -5},
                                                    {-11, -15, -30, -4, -7, -14, 12, 10, -5},
                                                    {-8, -15, -30, -2, -7, -14, 15, 10, -5},
                                                    {-10, -25, -40, 15, 5, -15, 25, 15, -15},
                                                    kFallback,
                                                    {-40, -25, -10, -15, 5, 15, 25, 15, -25},
                                                    {-35, -30, -10, -15, 5, 15, 25, 5, -25},
                                                    {-30, -20, -10, -10, -5, 0, 20, 20, -20},
                                                    {-30, -25, -20, -15, -10, -5, 20, 0, -25},
                                                    kFallback,
                                                    {-20, -17, -25, -5, -5, -20, 15, 12, -5},
                                                    {-30, -19, -25, -19, -10, -19, 17, 11, -9},
                                                    {-40, -22, -35, -29, -12, -29, 17, 12, -5},
                                                    {-20, -25, -30, 8, 12, -15, 25, 15, -15},
                                                    kFallback,
                                                    {-20, -17, -25, -10, -5, -20, 8, 12, -5},
                                                    {-30, -19, -25, -19, -10, -19, 10, 11, -9},
                                                    {-20, -10, -12, -10, -6, -6, 10, 12, 2},
                                                    {-10, -15, -20, 7, 8, -15, 15, 10, -10},
                                                    kFallback,
                                                    {-7, -16, -3, -2, -10, -5, 8, -1, -3},
                                                    {-3, -16, -9, -2, -10, -8, 8, -1, -3},
                                                    {-3, -16, -4, -2, -10, -3, 8, -1, 2}};

// The Cool/Warm sets scale their intensities instead and use softer zones.
bool coolWarm(int32_t set) {
    return set >= 6 && set <= 10;
}

}  // namespace

BiColorGradient::Intensities protectedSet(int32_t set, int32_t p, int32_t q) {
    // The range test guards the index, as sets count from 1 and the array from 0. The row is
    // copied, so the protections below never change the table.
    BiColorGradient::Intensities c = set >= 1 && set <= 23 ? kSets[set - 1] : kFallback;
    // Here the protections add the same amount to a whole triple: with p = 40, the end triple of
    // set 1 goes from -20, -23, -25 to -15, -18, -20.
    if (!coolWarm(set)) {
        BiColorGradient::protectTriples(c, p, q);
        return c;
    }
    // Each channel is scaled by its own sign, shadows acting on negative values and highlights on
    // the others. With p = 50, -40 becomes -40 * 75 / 100 = -30; even at 100 percent half of the
    // intensity remains.
    for (int32_t& v : c) {
        v = v < 0 ? v * (100 - p / 2) / 100 : v * (100 - q / 2) / 100;
    }
    return c;
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    gradient.shiftRow(rows, kernel);
}

}  // namespace bicolorfilters

BiColorFiltersFilterCPU::BiColorFiltersFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {
        {"rotation", 1.8f, 0.0f, 3.6f},        {"vshift", 0.45f, 0.0f, 1.0f},
        {"blend", 0.5f, 0.0f, 1.0f},           {"opacity", 0.5f, 0.0f, 1.0f},
        {"colorSet", 1.0f, 0.0f, 24.0f, true}, {"protect_shadows", 0.0f, 0.0f, 1.0f},
        {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({FilterData::String("rotation"), FilterData::String("vshift"),
                      FilterData::String("blend"), FilterData::String("opacity"),
                      FilterData::String("colorSet"), FilterData::String("protect_shadows"),
                      FilterData::String("protect_hilights")});
    // shiftRow reads the rotation from kernel[0] and the opacity from kernel[1], so this order
    // must stay.
    setKernelParameters({FilterData::String("rotation"), FilterData::String("opacity")});
}

ColourEffectData* BiColorFiltersFilterCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t set = key[4];
    auto* data = new bicolorfilters::QBYPreprocessData();
    // Set 10 holds the fallback intensities but still takes the softer multipliers, because this
    // goes by the number and not by the row.
    const bool soft = set >= 6 && set <= 10;
    // A vshift of 45 puts the pivot at 2047 - 900 = 1147. A higher vshift lowers it.
    data->gradient.build(2047 - 20 * key[1], key[2],
                         bicolorfilters::protectedSet(set, key[5], key[6]), soft ? 60 : 100,
                         soft ? 30 : 50);
    return data;
}

lumo::filtering::SharedFilter BiColorFiltersFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new BiColorFiltersFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
