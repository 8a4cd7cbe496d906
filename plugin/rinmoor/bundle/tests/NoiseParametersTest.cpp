/*
 * Runs initParameters on a DynamicParametersExt store with a FakeHost record and checks what it
 * leaves in the store. Passing true takes the first road, which writes the defaults; passing false
 * takes the per-run road over whatever the store already holds. Two cases call it both ways on one
 * store and change the image mode in between, so the second call has to deal with the colours the
 * first one wrote.
 */
#include <gtest/gtest.h>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/preview/ImageMode.h"
#include "plugin/rinmoor/bundle/NoiseParameters.h"

namespace noiseparameters_test {

const wxString kHead = "Rinmoor_2_0.Ctrl.NR.";

TEST(NoiseParametersTest, PerRunRoadOnAnEmptyStore) {
    FakeHost host;
    DynamicParametersExt store;
    store.SetBoolParam("disable_brush", true, false);
    initParameters(false, host.Record(), &store);
    // The count covers the whole store, so a parameter added to the per-run road changes this
    // number.
    EXPECT_EQ(store.GetParamCount(), 4);
    EXPECT_EQ(store.GetIntParam(kHead + "rmv.Velm.Cnt"), 0);
    EXPECT_EQ(store.GetIntParam(kHead + "msr.RectCnt"), 0);
    EXPECT_EQ(store.GetIntParam(kHead + "rmv.global.NoiseCntr"), 100);
    EXPECT_EQ(store.GetIntParam(kHead + "rmv.global.NoiseCol"), 100);
}

TEST(NoiseParametersTest, FirstRoadDefaultsKeepKindsAndMarks) {
    FakeHost host;
    host.Record()->imageMode = 10;  // 16-bit grey
    DynamicParametersExt store;
    store.SetBoolParam(kHead + "rmv.method", true, false);
    // 80 differs from the default of 50 expected below, so the check proves that the stored value
    // was replaced.
    store.SetIntParam(kHead + "rmv.matrix.Details", 80, false);
    store.SetParamControl(kHead + "rmv.matrix.Details", nullptr, false);
    initParameters(true, host.Record(), &store);
    bool method = false;
    EXPECT_TRUE(store.GetBoolParam(kHead + "rmv.method", &method));
    EXPECT_TRUE(method);
    EXPECT_EQ(store.GetIntParam(kHead + "rmv.matrix.Details"), 50);
    EXPECT_EQ(store.GetIntParam(kHead + "rmv.matrix.NrOfColours"), 3);
    for (int i = 0; i < 3; ++i) {
        stExtColourInfo colour{};
        ASSERT_TRUE(
            store.GetColorExtParam(kHead + wxString::Format("rmv.matrix.%d.Col", i), &colour));
        EXPECT_EQ(colour.mode, ColourModeGray);
    }
    EXPECT_EQ(store.GetIntParam(kHead + "rmv.Velm.Cnt"), 0);
}

TEST(NoiseParametersTest, RangeColoursFollowTheImageMode) {
    FakeHost host;
    host.Record()->imageMode = 3;
    DynamicParametersExt store;
    initParameters(true, host.Record(), &store);
    // A range 3 behind a missing range 2 is not visited.
    store.Delete(kHead + "rmv.matrix.2.Col");
    // The stray colour starts as RGB while the image becomes CMYK, so a visit to range 3 would
    // show up as a changed mode.
    stExtColourInfo stray{};
    stray.mode = ColourModeRGB;
    store.SetColorExtParam(kHead + "rmv.matrix.3.Col", &stray, false);
    host.Record()->imageMode = 4;  // CMYK: 255 - x in the fake host
    initParameters(false, host.Record(), &store);
    stExtColourInfo colour{};
    ASSERT_TRUE(store.GetColorExtParam(kHead + "rmv.matrix.1.Col", &colour));
    EXPECT_EQ(colour.mode, ColourModeCMYK);
    // With 255 - x as the conversion, 127 means that this channel of range 1 was 128 before.
    EXPECT_EQ(colour.rgb[1], 127);
    EXPECT_EQ(host.LastColourRequest().sourceSpace, 0);
    EXPECT_EQ(host.LastColourRequest().resultSpace, 2);
    ASSERT_TRUE(store.GetColorExtParam(kHead + "rmv.matrix.3.Col", &colour));
    EXPECT_EQ(colour.mode, ColourModeRGB);
}

TEST(NoiseParametersTest, WithoutColourServicesTheColourKeepsItsMode) {
    FakeHost host;
    host.Record()->imageMode = 3;
    DynamicParametersExt store;
    initParameters(true, host.Record(), &store);
    host.Record()->imageMode = 9;  // Lab, and no host to convert with
    host.Record()->colorServices = nullptr;
    initParameters(false, host.Record(), &store);
    stExtColourInfo colour{};
    ASSERT_TRUE(store.GetColorExtParam(kHead + "rmv.matrix.0.Col", &colour));
    EXPECT_EQ(colour.mode, ColourModeRGB);
    // The first native value must stay along with the mode; a new mode over old numbers would
    // describe another colour.
    EXPECT_EQ(colour.native[0], 255);
}

}  // namespace noiseparameters_test
