// The applications' parameter store: a table without a host, whose getters take null out
// pointers, whose result code stays 0 and which leaves nothing behind.
#include <gtest/gtest.h>

#include <memory>

#include "plugin/keswick/builds/KeswickParameterStore.h"

using keswick::ParameterStore;

TEST(KeswickParameterStore, GettersTakeNullAndTheResultStaysZero) {
    auto store = std::make_unique<ParameterStore>();
    EXPECT_EQ(store->GetResult(), 0);
    EXPECT_EQ(store->GetParamCount(), 0);
    store->SetIntParam("KSW_3_0.OutputSharpening.MasterStrength", 100, false);
    store->SetBoolParam("KSW_3_0.OutputSharpening.Bool", true, false);
    store->SetStringParam("KSW_3_0.Name", "glossy", false);
    store->SetDoubleParam("KSW_3_0.Size", 2.5, false);

    struct Case {
        const char* name;
        bool asInt, asBool, asString, asDouble;
    } cases[] = {
        {"KSW_3_0.OutputSharpening.MasterStrength", true, false, false, false},
        {"KSW_3_0.OutputSharpening.Bool", false, true, false, false},
        {"KSW_3_0.Name", false, false, true, false},
        {"KSW_3_0.Size", false, false, false, true},
        {"KSW_3_0.Missing", false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store->GetIntParam(c.name, nullptr), c.asInt) << c.name;
        EXPECT_EQ(store->GetBoolParam(c.name, nullptr), c.asBool) << c.name;
        EXPECT_EQ(store->GetStringParam(c.name, nullptr), c.asString) << c.name;
        EXPECT_EQ(store->GetDoubleParam(c.name, nullptr), c.asDouble) << c.name;
        EXPECT_FALSE(store->GetPointParam(c.name, nullptr));
        EXPECT_FALSE(store->GetRectParam(c.name, nullptr));
    }
    long value = -1;
    EXPECT_FALSE(store->GetIntParam("KSW_3_0.OutputSharpening.Bool", &value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(store->GetIntParam("KSW_3_0.Missing"), 0);
    // A setter of another kind changes nothing.
    store->SetIntParam("KSW_3_0.Name", 7, false);
    EXPECT_EQ(store->GetStringParam("KSW_3_0.Name"), "glossy");
    store->Delete("KSW_3_0.Size");
    store->Clear();
    EXPECT_EQ(store->GetResult(), 0);
    store->SetIntParam("KSW_3_0.Again", 1, false);
    store.reset();  // destroyed with a parameter in it: nothing to write anywhere
}
