/*
 * Turns filter parameters into sampled tone tables and avoids the work when nothing changed. Both
 * compute functions start from a copy of the previous record, let the channel update compare and
 * rebuild, and hand back either a new record or the previous pointer itself. The previous record
 * is never written to.
 */
#include "filtering/LevelsAndCurvesPreprocess.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/FilterData.h"

namespace lumo {
namespace filtering {

using lumo::text::FastString;
using Point = LevelsAndCurvesPreprocess::Point;
using PreprocessData = LevelsAndCurvesPreprocess::PreprocessData;
using MultiChanPreprocessData = LevelsAndCurvesPreprocess::MultiChanPreprocessData;

namespace {

// The first `count` values of a parameter; a missing one (reported by the lookup) reads as
// `fallback`.
void readValues(const FilterData& data, const FastString<char>& name, int count,
                const float* fallback, float* out) {
    // The fallback must hold at least as many values as are requested.
    const float* values = data.parameterValues(name);
    std::copy(values ? values : fallback, (values ? values : fallback) + count, out);
}

bool samePoint(const Point& a, const Point& b) {
    return a[0] == b[0] && a[1] == b[1];
}

}  // namespace

// The order must match the channels array, as the same index selects both. Parameter names are
// joined without a separator: index 1 yields "Rgamma" and "Rpoint0".
FastString<char> LevelsAndCurvesPreprocess::channelName(int index) {
    static const char* const names[kChannelCount] = {"RGB", "R", "G", "B", "SmartBrightness"};
    if (index < 0 || index >= kChannelCount) {
        LUMO_FAIL("index >= 0 && index < 5");
        return FastString<char>();
    }
    return FastString<char>(names[index], lumo::text::MrmStatic);
}

bool LevelsAndCurvesPreprocess::updateChannel(const FastString<char>& prefix,
                                              const FilterData& data,
                                              const PreprocessData* previous,
                                              PreprocessData& output) {
    const float zero[2] = {0.0f, 0.0f};
    float count = 0.0f;
    float gamma = 0.0f;
    readValues(data, prefix + "numPoints", 1, zero, &count);
    readValues(data, prefix + "gamma", 1, zero, &gamma);
    Point points[kPointCount];
    for (int i = 0; i < kPointCount; ++i) {
        float xy[2];
        readValues(data, prefix + "point" + lumo::text::itostr(i, 10), 2, zero, xy);
        points[i] = Point(xy[0], xy[1]);
    }
    // Counts beyond the twelve point parameters mean the same curve; the clamp keeps the
    // conversion defined for any stored float.
    const int32_t numPoints =
        static_cast<int32_t>(std::clamp(count, 0.0f, static_cast<float>(kPointCount)));
    // All twelve points are compared, so a change to one beyond numPoints also causes a rebuild.
    // On equality the output is left untouched, and the caller relies on it already holding the
    // earlier table.
    if (previous && previous->gamma == gamma && previous->numPoints == numPoints &&
        std::equal(points, points + kPointCount, previous->points, samePoint)) {
        return false;
    }
    output.gamma = gamma;
    output.numPoints = numPoints;
    std::copy(points, points + kPointCount, output.points);

    LevelsAndCurvesData curve;
    curve.setHighNode(points[0]);
    curve.setLowNode(points[1]);
    // Points 0 and 1 are the levels, so numPoints = 5 adds points 2, 3 and 4, and the maximum of
    // 12 adds exactly the ten nodes a curve can hold. addNode refuses a node whose x is 0, 1 or
    // already used, and the table is then built without it.
    for (int i = 2; i < numPoints; ++i) {
        curve.addNode(points[i]);
    }
    curve.setGamma(gamma);
    curve.sample(output.table, kTableSize);
    // Entries are already within [0, 1]; one such as 4e-7 becomes exactly 0.
    for (float& entry : output.table) {
        if (entry < 1e-6f) {
            entry = 0.0f;
        }
    }
    return true;
}

void LevelsAndCurvesPreprocess::addCurveParameters(FilterData& data) {
    // The names must match those read by updateChannel with an empty prefix. The defaults describe
    // the identity: no user nodes, exponent 1, and table entry i equal to about i / 255.
    const float count = 2.0f, countMin = 2.0f, countMax = 12.0f;
    data.addParameter(FastString<char>("numPoints"), 1, &count, &countMin, &countMax);
    const float gamma = 0.0f, gammaMin = -1.0f, gammaMax = 1.0f;
    data.addParameter(FastString<char>("gamma"), 1, &gamma, &gammaMin, &gammaMax);
    const float white[2] = {1.0f, 1.0f};
    const float origin[2] = {0.0f, 0.0f};
    for (int i = 0; i < kPointCount; ++i) {
        data.addParameter(FastString<char>("point") + lumo::text::itostr(i, 10), 2,
                          i == 0 ? white : origin, origin, white);
    }
}

FilterPreprocessData* LevelsAndCurvesPreprocess::computeSingle(const FilterDataPtr& data,
                                                               FilterPreprocessData* previous) {
    // The cast gives null both for no previous record and for one of another type; updateChannel
    // then skips the comparison and builds the table.
    const PreprocessData* last = dynamic_cast<const PreprocessData*>(previous);
    PreprocessData working = last ? *last : PreprocessData();
    if (!updateChannel(FastString<char>(), *data, last, working)) {
        return previous;
    }
    // Nothing here deletes the previous record, so the caller has to deal with both pointers, and
    // can tell a rebuild by their being different.
    return new PreprocessData(working);
}

FilterPreprocessData* LevelsAndCurvesPreprocess::computeMultiChannel(
    const FilterDataPtr& data, FilterPreprocessData* previous) {
    const MultiChanPreprocessData* last = dynamic_cast<const MultiChanPreprocessData*>(previous);
    MultiChanPreprocessData working = last ? *last : MultiChanPreprocessData();
    bool rebuilt = false;
    for (int i = 0; i < kChannelCount; ++i) {
        // The compound assignment runs updateChannel for every channel; a short-circuiting "or"
        // would stop updating after the first change. If only "G" changed, channels[2] is rebuilt
        // and the other four keep the tables copied from the last record.
        rebuilt |= updateChannel(channelName(i), *data, last ? &last->channels[i] : nullptr,
                                 working.channels[i]);
    }
    return rebuilt ? new MultiChanPreprocessData(working) : previous;
}

}  // namespace filtering
}  // namespace lumo
