/*
 * Tests the curve tables, their inverses, the grid stage and the engine's refusals with small
 * hand-made inputs. Parametric curves go through the table builders to show saturation, inverse
 * lookups run over the whole 16-bit range, and NaN and infinity are sent through each
 * interpolator. The last test builds a profile whose matrix has no inverse and uses it in both
 * directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "icc/ColorProfile.h"
#include "icc/CurveTables.h"
#include "icc/ProfileReader.h"
#include "icc/TransformEngine.h"
#include "icc/TransformStage.h"
#include "icc/tests/ProfileBuilder.h"

namespace lumo {
namespace icc {
namespace {

// For a 'para' curve the count field carries the function type, not a number of entries. The list
// is copied without a length check, so it must fit the parameters array.
ProfileCurve parametric(uint32_t type, std::initializer_list<float> parameters) {
    ProfileCurve curve;
    curve.kind = signature("para");
    curve.count = type;
    std::copy(parameters.begin(), parameters.end(), curve.parameters);
    return curve;
}

TEST(CurveTables, OvershootSaturatesAtTheNearerBound) {
    // A 'para' of type 2 whose offset lifts it above 1 and one whose offset sinks it below 0.
    const std::vector<float> high = buildInputCurveTable(parametric(2, {1.0f, 1.0f, 0.0f, 0.5f}));
    // The curve is x + 0.5: the last entry would be 1.5 and is held at 1, while the first is 0.5.
    EXPECT_EQ(high[255], 1.0f);
    EXPECT_EQ(high[0], 0.5f);
    const std::vector<float> low = buildInputCurveTable(parametric(2, {1.0f, 1.0f, 0.0f, -0.5f}));
    EXPECT_EQ(low[0], 0.0f);
    EXPECT_EQ(low[255], 0.5f);
    // (a x + b)^g with a negative base is not a number: it counts as 0.
    const std::vector<float> nan =
        buildInputCurveTable(parametric(3, {2.2f, 1.0f, -0.5f, 0.0f, 0.0f}));
    // Entry 10 is x = 10/255, about 0.04, so the base is about -0.46 and its power 2.2 is NaN.
    EXPECT_EQ(nan[10], 0.0f);

    // The output side: a forward value of 65536 or more stays at 65535 instead of wrapping to 0.
    const std::vector<uint16_t> inverse =
        buildOutputCurveTable(parametric(2, {1.0f, 1.0f, 0.0f, 0.25f}));
    ASSERT_EQ(inverse.size(), 256u);
    // This curve is x + 0.25, which reaches 1.25 at its end. A wrapped value there would be small
    // and would upset the rising order checked here.
    for (size_t i = 1; i < inverse.size(); ++i) {
        EXPECT_GE(inverse[i], inverse[i - 1]) << i;
    }
    EXPECT_EQ(inverse[255], 0xFFFF);
}

TEST(CurveTables, InverseOfTheIdentityTableStaysClose) {
    std::vector<uint16_t> identity(256);
    for (int i = 0; i < 256; ++i) {
        // 257 * 255 is 65535, so the table spans the full range exactly.
        identity[i] = uint16_t(257 * i);
    }
    int differing = 0;
    // The counter is 32 bits wide because a 16-bit one would wrap to 0 and never reach 65536.
    for (uint32_t v = 0; v < 65536; ++v) {
        const uint16_t x = invertCurveValue(uint16_t(v), identity.data(), 256);
        ASSERT_LE(std::abs(int(x) - int(v)), 2) << v;
        differing += x != v;
    }
    EXPECT_EQ(invertCurveValue(256, identity.data(), 256), 258);
    // The exact count pins down the rounding: any change to the search moves it, even within the
    // tolerance of 2.
    EXPECT_EQ(differing, 64);

    std::vector<uint16_t> flat(256);
    for (int i = 64; i < 256; ++i) {
        // Entries 0 to 63 stay 0, entry 64 is 341 and entry 255 is 65535. The value 32768 is thus
        // reached near entry 159, well past the flat run.
        flat[i] = uint16_t((i - 63) * 65535 / 192);
    }
    EXPECT_EQ(invertCurveValue(100, flat.data(), 256), 0);
    const uint16_t middle = invertCurveValue(32768, flat.data(), 256);
    EXPECT_GT(middle, 64 * 257);
    // Degenerate: everything after the first entry saturated.
    std::vector<uint16_t> saturated(16, 0xFFFF);
    saturated[0] = 0;
    for (uint32_t v : {1u, 300u, 65535u}) {
        // No result is compared; the calls only have to return for a table without a usable slope.
        invertCurveValue(uint16_t(v), saturated.data(), 16);
    }
}

TEST(CurveTables, NotANumberNeverFormsAnIndex) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float table[3] = {0.25f, 0.5f, 0.75f};
    EXPECT_EQ(interpolateTable(table, 3, nan), 0.25f);
    EXPECT_EQ(interpolateTable(table, 3, 7.0f), 0.75f);
    EXPECT_EQ(interpolateTable(table, 3, -7.0f), 0.25f);
    const uint16_t table16[2] = {0, 65535};
    EXPECT_EQ(interpolateTable16(table16, 2, nan), 0.0f);

    TransformStage grid;
    grid.kind = StageKind::kGrid;
    grid.gridSize = 2;
    grid.grid.assign(24, 0.5f);
    // Index 21 is the first channel of point 7, the corner (1, 1, 1). The second triple must land
    // on it, with infinity clamped to 1, and the NaN triple must not.
    grid.grid[21] = 1.0f;
    const float in[6] = {nan, nan, nan, 1.0f, 1.0f, std::numeric_limits<float>::infinity()};
    float out[6];
    runStage(grid, in, out, 2);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[3], 1.0f);
}

TEST(TransformEngine, RefusesConversionsItCannotBuild) {
    enableLutProfiles();
    const ColorProfile::Ptr srgb = ColorProfile::standard(kSRGB);
    std::vector<testing::Tag> singular = testing::matrixProfileTags();
    singular[3].element = singular[1].element;  // blue colorant equal to red
    const testing::Bytes bytes = testing::buildProfile(singular);
    const ColorProfile::Ptr flat = ColorProfile::fromMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(flat);
    float source[3] = {0.1f, 0.2f, 0.3f};
    // A 9 lies outside the clamped output range, so any write by the refused call would show.
    float destination[3] = {9, 9, 9};
    EXPECT_EQ(transformPixels(srgb->parsed(), flat->parsed(), source, destination, 3), nullptr);
    EXPECT_EQ(destination[0], 9.0f);
    // As an input profile it needs only the forward matrix, so the conversion works; as an output
    // profile it needs the inverse, which does not exist.
    EXPECT_NE(transformPixels(flat->parsed(), srgb->parsed(), source, destination, 3), nullptr);
    EXPECT_TRUE(invertMatrix(colorantMatrix(flat->parsed())).invalid);
}

}  // namespace
}  // namespace icc
}  // namespace lumo
