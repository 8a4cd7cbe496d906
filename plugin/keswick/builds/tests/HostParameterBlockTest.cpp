// The stand-alone store's parameter blocks and preference sets.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamEntry.h"
#include "plugin/keswick/builds/BinaryParam.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"

namespace {

const char kHistogram[] = "KSW_3_0.OutputSharpening.Histogram";

// Reads one of the head's three 8-byte words: 0 is the allocated size, 1 the used size, 2 the
// entry count.
uint64_t HeadField(const ParamBlockBytes& block, int index) {
    return GetLE(block.data() + 8 * index, 8);
}

// Checks the byte layout of a single entry, then that reading it back compares the stored length
// with the entry's own size.
TEST(HostParameterBlock, BinaryEntryCarriesItsLengthAndIsCheckedAgainstTheEntry) {
    MyBinaryParam histogram;
    std::vector<unsigned char> bytes(1032);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Neighbouring bytes differ and the pattern repeats after 256, so bytes shifted by one
        // place would fail the comparison below.
        bytes[i] = static_cast<unsigned char>(i * 7);
    }
    histogram.SetValue(bytes.data(), bytes.size());
    // The name has 34 characters and takes 35 bytes with its terminator. With the 24-byte entry
    // head, one byte and the 8-byte length that makes 68, and 68 + 1032 = 1100.
    EXPECT_EQ(histogram.GetParamEntrySpace(kHistogram), 1100);
    EXPECT_EQ(MyBinaryParam().GetParamEntrySpace(kHistogram), 35 + 33);

    std::vector<unsigned char> space(1100);
    auto* entry = reinterpret_cast<_ParamEntry*>(space.data());
    ASSERT_EQ(histogram.WriteParamEntry(entry, kHistogram), 0);
    EXPECT_EQ(histogram.WriteParamEntry(nullptr, kHistogram), -50);
    EXPECT_EQ(GetEntrySize(entry), 1100u);
    EXPECT_EQ(GetEntryType(entry), 9);
    // The length word sits at 24 + 35 + 1 = 60 and the bytes follow at 68.
    EXPECT_EQ(GetLE(space.data() + 24 + 35 + 1, 8), 1032u);

    MyBinaryParam read;
    ASSERT_EQ(read.SetValue(entry), 0);
    EXPECT_EQ(read.GetValue(), bytes);
    // A damaged L reaching past the entry is refused and changes nothing.
    PutLE(space.data() + 24 + 35 + 1, 1033, 8);
    // 68 + 1033 is 1101, one byte more than the entry's 1100.
    EXPECT_EQ(read.SetValue(entry), -1);
    EXPECT_EQ(read.GetValue(), bytes);

    // Copies own their bytes; equal bytes never compare equal.
    std::unique_ptr<ParamObject> copy(read.Copy());
    auto* copied = static_cast<MyBinaryParam*>(copy.get());
    EXPECT_NE(copied->Data(), read.Data());
    EXPECT_EQ(copied->GetValue(), bytes);
    EXPECT_FALSE(copied->IsActive());
    EXPECT_FALSE(read.Equals(copied));
    read.SetValue(nullptr, 0);
    EXPECT_EQ(read.Length(), 0u);
}

// Stores a mixed table whole and by prefix, then loads the whole block into an empty store twice,
// the second time with the byte block already present.
TEST(HostParameterBlock, StoredBlocksRoundTripWithoutInkingAndFilterByPlainPrefix) {
    DynamicParametersHostZUZ store;
    store.SetIntParam("KSW_3_0.OutputSharpening.MasterStrength", 77, false);
    store.SetIntParam("KSW_3_0.OutputSharpeningX", 5, false);  // continues the prefix
    store.SetIntParam("KSW_3_0.OutputSharpening.Inking", 1, false);
    store.SetBoolParam("disable_brush", true, false);
    const unsigned char bytes[3] = {9, 8, 7};
    store.SetBinaryParam(kHistogram, bytes, 3);

    ParamBlockBytes all, filtered;
    store.StoreParams("", &all);
    store.StoreParams("KSW_3_0.OutputSharpening", &filtered);
    EXPECT_EQ(HeadField(all, 0), all.size());
    EXPECT_EQ(HeadField(all, 1) + 8, all.size());
    // Five parameters went in and Inking stays out, which leaves 4. The prefix then drops
    // disable_brush as well, and 3 remain because OutputSharpeningX matches too.
    EXPECT_EQ(HeadField(all, 2), 4u);
    EXPECT_EQ(HeadField(filtered, 2), 3u);

    DynamicParametersHostZUZ fresh;
    fresh.LoadParams(&all, false);
    EXPECT_EQ(fresh.GetIntParam("KSW_3_0.OutputSharpening.MasterStrength"), 77);
    EXPECT_EQ(fresh.GetIntParam("KSW_3_0.OutputSharpeningX"), 5);
    EXPECT_TRUE(fresh.GetBoolParam("disable_brush"));
    EXPECT_FALSE(fresh.GetIntParam("KSW_3_0.OutputSharpening.Inking", nullptr));
    // A byte block is applied only to one that exists.
    EXPECT_FALSE(fresh.GetBinaryParam(kHistogram, nullptr, nullptr));
    // An empty byte block is enough to give the second load something of the right kind to fill.
    fresh.SetBinaryParam(kHistogram, nullptr, 0);
    fresh.LoadParams(&all, false);
    void* data = nullptr;
    size_t length = 0;
    ASSERT_TRUE(fresh.GetBinaryParam(kHistogram, &data, &length));
    ASSERT_EQ(length, 3u);
    EXPECT_EQ(std::memcmp(data, bytes, 3), 0);

    ParamBlockBytes empty;
    DynamicParametersHostZUZ().StoreParams("", &empty);
    // A block without entries is the 24-byte head plus the 8-byte end word.
    ASSERT_EQ(empty.size(), 32u);
    EXPECT_EQ(HeadField(empty, 1), 24u);
    EXPECT_EQ(HeadField(empty, 2), 0u);
    // Null blocks have no result to compare; the calls just have to return.
    store.StoreParams("", nullptr);
    store.LoadParams(nullptr, true);
}

// Blocks that lie about themselves are read no further than their bytes.
TEST(HostParameterBlock, DamagedBlocksAreReadAndCopiedOnlyAsFarAsTheyHold) {
    DynamicParametersHostZUZ store;
    store.SetIntParam("KSW_3_0.A", 1, false);
    store.SetIntParam("KSW_3_0.B", 2, false);
    ParamBlockBytes good;
    store.StoreParams("", &good);
    // The first entry starts right after the 24-byte head and opens with its size, so 24 +
    // firstSize is where the second entry begins.
    const uint64_t firstSize = GetLE(good.data() + 24, 8);

    // Each row overwrites 8 bytes at `at` in a good block of two entries. `entriesLeft` is how
    // many entries both LoadParams and CopyParams should still deliver. A count of 0xFFFFFFFF
    // reads as -1 and gives none, while 100000 still gives 2 because the walk ends with the bytes.
    // Damage to the second entry keeps the first.
    struct Damage {
        const char* what;
        size_t at;
        uint64_t value;
        int entriesLeft;
    } damages[] = {
        {"used size beyond the bytes", 8, uint64_t(1) << 40, 2},
        {"total size beyond the bytes", 0, uint64_t(1) << 62, 2},
        {"count far above the entries", 16, 100000, 2},
        {"negative count", 16, 0xFFFFFFFFull, 0},
        {"first entry's size beyond the block", 24, uint64_t(1) << 33, 0},
        {"second entry's size beyond the block", 24 + size_t(firstSize), 1u << 20, 1},
        {"first entry's name length beyond it", 32, 4096, 0},
        {"first entry's size below its head", 24, 3, 0},
    };
    for (const Damage& d : damages) {
        ParamBlockBytes block = good;
        PutLE(block.data() + d.at, d.value, 8);
        DynamicParametersHostZUZ loaded;
        loaded.LoadParams(&block, false);
        EXPECT_EQ(loaded.GetParamCount(), d.entriesLeft) << d.what;
        ParamBlockBytes copy;
        DynamicParametersHostZUZ::CopyParams("", &block, &copy);
        EXPECT_EQ(HeadField(copy, 2), uint64_t(d.entriesLeft)) << d.what;
        // The copy's head is written anew, so it describes the copy even when the source's head
        // was wrong.
        EXPECT_EQ(HeadField(copy, 0), copy.size()) << d.what;
    }
    // A block shorter than its head holds nothing.
    ParamBlockBytes stub(10, 0xFF);
    ParamBlockBytes copy;
    DynamicParametersHostZUZ::CopyParams("", &stub, &copy);
    EXPECT_EQ(copy.size(), 32u);
}

TEST(HostParameterBlock, CopyingTakesMatchingEntriesAndEndsWithAZeroWord) {
    DynamicParametersHostZUZ store;
    store.SetIntParam("KSW_3_0.OutputSharpening.MasterStrength", 60, false);
    store.SetIntParam("KSW_3_0.RawPresharpening.BaseEffectSlider", 40, false);
    ParamBlockBytes block;
    store.StoreParams("", &block);
    // Starts with five bytes of 1 to show that the old content is replaced, not kept or added to.
    ParamBlockBytes copy(5, 1);
    DynamicParametersHostZUZ::CopyParams("KSW_3_0.Raw", &block, &copy);
    EXPECT_EQ(HeadField(copy, 2), 1u);
    // The used size is also the offset of the end word, since it counts from the start of the
    // block.
    EXPECT_EQ(GetLE(copy.data() + HeadField(copy, 1), 8), 0u);
    DynamicParametersHostZUZ loaded;
    loaded.LoadParams(&copy, false);
    EXPECT_EQ(loaded.GetParamCount(), 1);
    EXPECT_EQ(loaded.GetIntParam("KSW_3_0.RawPresharpening.BaseEffectSlider"), 40);

    ParamBlockBytes none;
    DynamicParametersHostZUZ().StoreParams("", &none);
    DynamicParametersHostZUZ::CopyParams("", &none, &copy);
    ASSERT_EQ(copy.size(), 32u);
    EXPECT_EQ(HeadField(copy, 2), 0u);
    EXPECT_EQ(GetLE(copy.data() + 24, 8), 0u);
    // A null source returns before the destination is touched, so the 32 bytes of the previous
    // copy remain.
    DynamicParametersHostZUZ::CopyParams("", nullptr, &copy);
    EXPECT_EQ(copy.size(), 32u);

    store.DeleteParams("KSW_3_0.Output");
    EXPECT_EQ(store.GetParamCount(), 1);
    store.DeleteParams("");
    EXPECT_EQ(store.GetParamCount(), 0);
}

// A preferences store in memory.
std::unique_ptr<wxFileConfig> MemoryPreferences(const wxString& text = wxString()) {
    // wxFileConfig reads the whole stream in its constructor, so the local stream may end with
    // this function.
    wxStringInputStream in(text);
    return std::make_unique<wxFileConfig>(in);
}

// Makes an in-memory preferences store the global wxConfig for the length of a test, so the
// measurement unit comes from the test and not from the user's settings. The presets under test
// live in separate stores.
class HostParameterSets : public ::testing::Test {
protected:
    void SetUp() override {
        _global = MemoryPreferences();
        _previous = wxConfigBase::Set(_global.get());
    }
    // wxConfigBase::Set does not take ownership, so the earlier store must be put back before
    // `_global` is destroyed, or the global pointer would dangle.
    void TearDown() override { wxConfigBase::Set(_previous); }
    void SetUnit(long unit) { _global->Write("MeasurementUnit", unit); }

    std::unique_ptr<wxFileConfig> _global;
    wxConfigBase* _previous = nullptr;
};

// Stores one filter's set and looks for each key, present or absent, in the preferences
// themselves.
TEST_F(HostParameterSets, SetsKeepTheFilterParametersButNotPointsOrInking) {
    DynamicParametersHostZUZ store;
    store.SetIntParam("KSW_3_0.OutputSharpening.MasterStrength", 80, false);
    store.SetIntParam("KSW_3_0.OutputSharpening.PrintResolution.HalftonePanel", 133, false);
    store.SetIntParam("KSW_3_0.OutputSharpening.HandleCount", 2, false);
    store.SetIntParam("KSW_3_0.OutputSharpening.Inking", 1, false);
    store.SetIntParam("KSW_3_0.RawPresharpening.BaseEffectSlider", 40, false);
    store.SetBinaryParam(kHistogram, "ab", 2);
    auto presets = MemoryPreferences();
    store.StoreParams("KSW_3_0.OutputSharpening", 7, presets.get());

    // The full parameter name follows the set's prefix, so the filter's name occurs twice in a
    // key: "KSW_3_0.OutputSharpening[7].KSW_3_0.OutputSharpening.MasterStrength".
    const wxString key = "KSW_3_0.OutputSharpening[7].";
    long value = 0;
    EXPECT_TRUE(presets->Read(key + "KSW_3_0.OutputSharpening.MasterStrength", &value));
    EXPECT_EQ(value, 80);
    EXPECT_TRUE(
        presets->Read(key + "KSW_3_0.OutputSharpening.PrintResolution.HalftonePanel", &value));
    for (const char* absent :
         {"KSW_3_0.OutputSharpening.HandleCount", "KSW_3_0.OutputSharpening.Inking",
          "KSW_3_0.RawPresharpening.BaseEffectSlider", kHistogram}) {
        EXPECT_FALSE(presets->HasEntry(key + absent)) << absent;
    }
}

TEST_F(HostParameterSets, LoadingConvertsIntoTheUsersUnitAndSkipsPointsAndRanges) {
    const wxString key = "KSW_3_0.OutputSharpening[3].KSW_3_0.OutputSharpening.";
    // One "key=value" line per entry, as wxFileConfig reads them.
    const wxString stored = key + "PrintResolution.HalftonePanel=133\n" + key +
                            "ImageSizeSlider.Width=254\n" + key + "ImageSizeSlider.Height=abc\n" +
                            key + "MasterStrength=90\n" + key + "Handle[0].Size=12\n" + key +
                            "ColorRangesPanel.NrOfColours=1\n" + key + "Inking=1\n";
    struct Case {
        long unit;
        // A factor of 2.54 links the rows. Unit 0 keeps the ruling of 133 and turns the width into
        // 254 / 2.54 = 100; unit 1 keeps the width and turns the ruling into 133 / 2.54 = 52.36,
        // read as 52.
        long ruling, width, height;
    } cases[] = {{0, 133, 100, 0}, {1, 52, 254, 0}};
    for (const Case& c : cases) {
        SetUnit(c.unit);
        DynamicParametersHostZUZ store;
        for (const char* name :
             {"PrintResolution.HalftonePanel", "ImageSizeSlider.Width", "ImageSizeSlider.Height",
              "MasterStrength", "ColorRangesPanel.NrOfColours", "Inking"}) {
            // No stored value is -1, so a parameter still at -1 afterwards was skipped by the
            // load.
            store.SetIntParam(wxString("KSW_3_0.OutputSharpening.") + name, -1, false);
        }
        auto presets = MemoryPreferences(stored);
        store.LoadParams("KSW_3_0.OutputSharpening", 3, presets.get());
        EXPECT_EQ(store.GetIntParam("KSW_3_0.OutputSharpening.PrintResolution.HalftonePanel"),
                  c.ruling);
        EXPECT_EQ(store.GetIntParam("KSW_3_0.OutputSharpening.ImageSizeSlider.Width"), c.width);
        EXPECT_EQ(store.GetIntParam("KSW_3_0.OutputSharpening.MasterStrength"), 90);
        EXPECT_EQ(store.GetIntParam("KSW_3_0.OutputSharpening.ColorRangesPanel.NrOfColours"), -1);
        EXPECT_EQ(store.GetIntParam("KSW_3_0.OutputSharpening.Inking"), -1);
        // This name was not set beforehand, so the check shows that loading does not create
        // control points either.
        EXPECT_FALSE(store.GetIntParam("KSW_3_0.OutputSharpening.Handle[0].Size", nullptr));
        // "abc" is not a number and gives 0 here; for unit 1 nothing is expected of it.
        if (c.unit == 0) {
            EXPECT_EQ(store.GetIntParam("KSW_3_0.OutputSharpening.ImageSizeSlider.Height"), 0);
        }
    }
}

// The store holds MasterStrength but not Gone, so the key of Gone outlives the deletion. The
// values differ, 1 in the store and 90 in the set, because the name alone decides.
TEST_F(HostParameterSets, DeletingRemovesOnlyKeysOfHeldParameters) {
    const wxString key = "KSW_3_0.OutputSharpening[2].KSW_3_0.OutputSharpening.";
    auto presets = MemoryPreferences(key + "MasterStrength=90\n" + key + "Gone=4\n");
    DynamicParametersHostZUZ store;
    store.SetIntParam("KSW_3_0.OutputSharpening.MasterStrength", 1, false);
    store.DeleteParams("KSW_3_0.OutputSharpening", 2, presets.get());
    EXPECT_FALSE(presets->HasEntry(key + "MasterStrength"));
    EXPECT_TRUE(presets->HasEntry(key + "Gone"));
}

}  // namespace
