// The parameters every image starts with.
#include <gtest/gtest.h>

#include "plugin/pellow/src/app/ParamObjects.h"
#include "plugin/pellow/src/app/ParameterTable.h"

namespace {

// Runs the set-up twice to show that repeating it adds nothing: the count stays at 42. The integer
// stored beforehand as "GlobalHue" keeps its kind and its 7, which is why that name is missing
// from the list of doubles below.
TEST(PellowParameterTable, EveryParameterHasItsKindAndDefault) {
    pellow::ParameterStore store;
    store.SetIntParam("lumo::Velm.GlobalHue", 7L, false);  // another kind keeps its value
    for (int run = 0; run < 2; ++run) {
        pellow::initParameters(&store);
    }
    EXPECT_EQ(store.GetParamCount(), 42);
    EXPECT_TRUE(store.GetBoolParam("disable_brush"));
    // This form of the getter returns whether an integer of that name is held, not its value.
    EXPECT_EQ(store.GetIntParam("lumo::Velm.HandleCount", nullptr), true);
    EXPECT_EQ(store.GetIntParam("lumo::Velm.GlobalHue"), 7);
    const char* globals[] = {"Brightness", "Contrast", "Saturation", "Red",   "Green",
                             "Blue",       "Warmth",   "Structure",  "Shadow"};
    for (const char* global : globals) {
        // Starts at -1, so the 0.0 must have come from the store and not from an untouched
        // variable.
        double value = -1;
        EXPECT_TRUE(store.GetDoubleParam(wxString("lumo::Velm.Global") + global, &value));
        EXPECT_EQ(value, 0.0) << global;
    }
    for (const char* mute : {"Hue", "Red", "Green", "Blue", "Warmth", "Shadow"}) {
        EXPECT_EQ(store.GetIntParam(wxString("lumo::Velm.Mute") + mute), 1) << mute;
    }
    const wxString curves = "lumo::Velm.LevelsAndCurves.";
    for (const char* channel : {"RGB", "R", "G", "B"}) {
        const wxString c(channel);
        long count = -1;
        EXPECT_TRUE(store.GetIntParam(curves + "Number_CP_" + c, &count));
        EXPECT_EQ(count, 0);
        for (const char* axis : {"_x", "_y"}) {
            // Low points default to 0 and high points to 1 on both axes, so every channel spans
            // the full range.
            EXPECT_EQ(store.GetDoubleParam(curves + "CP_LO_" + c + axis), 0.0);
            EXPECT_EQ(store.GetDoubleParam(curves + "CP_HI_" + c + axis), 1.0);
        }
        double gamma = -1;
        EXPECT_TRUE(store.GetDoubleParam(curves + "gamma_" + c, &gamma));
        EXPECT_EQ(gamma, 0.0);
    }
    int marked = 0;
    // begin(true) visits active parameters only, so 42 held minus the unmarked "disable_brush"
    // gives 41.
    for (auto it = store.begin(true); it != store.end(); ++it) {
        ++marked;
        EXPECT_NE(it.GetName(), "disable_brush");
    }
    EXPECT_EQ(marked, 41) << "all but disable_brush are shown by the dialog";
}

}  // namespace
