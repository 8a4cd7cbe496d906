// The applications' parameter store: a table without a host, whose getters take null out
// pointers, whose result code stays 0 and which leaves nothing behind.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "classic/params/ParamEntry.h"
#include "plugin/keswick/builds/BinaryParam.h"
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

// The byte blocks the host dialog stores for the engine: handed out without a copy, never
// made over a parameter of another kind, empty from a null block, kept through a block.
TEST(KeswickParameterStore, BinaryParameters) {
    ParameterStore store;
    const unsigned char bytes[5] = {1, 2, 3, 4, 5};
    void* data = reinterpret_cast<void*>(0x1);
    size_t length = 99;
    EXPECT_FALSE(store.GetBinaryParam("KSW_3_0.OutputSharpening.Histogram", &data, &length));
    EXPECT_EQ(data, reinterpret_cast<void*>(0x1));
    EXPECT_EQ(length, 99u);

    store.SetBinaryParam("KSW_3_0.OutputSharpening.Histogram", bytes, sizeof bytes);
    ASSERT_TRUE(store.GetBinaryParam("KSW_3_0.OutputSharpening.Histogram", &data, &length));
    ASSERT_EQ(length, 5u);
    EXPECT_NE(data, static_cast<const void*>(bytes));
    EXPECT_EQ(std::memcmp(data, bytes, 5), 0);
    void* again = nullptr;
    EXPECT_TRUE(store.GetBinaryParam("KSW_3_0.OutputSharpening.Histogram", &again, nullptr));
    EXPECT_EQ(again, data);
    EXPECT_TRUE(store.GetBinaryParam("KSW_3_0.OutputSharpening.Histogram", nullptr, nullptr));
    EXPECT_FALSE(store.GetIntParam("KSW_3_0.OutputSharpening.Histogram", nullptr));

    store.SetIntParam("KSW_3_0.Count", 3, false);
    store.SetBinaryParam("KSW_3_0.Count", bytes, sizeof bytes);
    EXPECT_EQ(store.GetIntParam("KSW_3_0.Count"), 3);
    EXPECT_FALSE(store.GetBinaryParam("KSW_3_0.Count", nullptr, nullptr));

    store.SetBinaryParam("KSW_3_0.Empty", nullptr, 0);
    ASSERT_TRUE(store.GetBinaryParam("KSW_3_0.Empty", &data, &length));
    EXPECT_EQ(length, 0u);

    // Its block entry holds the bytes as they are.
    MyBinaryParam written(std::vector<unsigned char>(bytes, bytes + 5));
    std::vector<unsigned char> space(written.GetParamEntrySpace("KSW_3_0.Block"));
    auto* entry = reinterpret_cast<_ParamEntry*>(space.data());
    ASSERT_EQ(written.WriteParamEntry(entry, "KSW_3_0.Block"), 0);
    MyBinaryParam read;
    ASSERT_EQ(read.SetValue(entry), 0);
    EXPECT_EQ(read.GetValue(), written.GetValue());
    EXPECT_EQ(read.SetValue(wxString("01 02"), false), -1);
    EXPECT_EQ(read.GetValue(), written.GetValue());
}
