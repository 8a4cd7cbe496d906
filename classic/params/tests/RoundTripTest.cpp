// Every kind through the parameter block and through descriptor texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <locale>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/ColorExtParam.h"
#include "classic/params/ColorParam.h"
#include "classic/params/ControlPointParam.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/params/ParamWriter.h"
#include "classic/params/PlusMinusHandleParam.h"

namespace {

// Fills a record with words that all differ: the factor is odd, so no two products agree in their
// low 32 bits. A word that is lost, moved or swapped on the way therefore shows in a memcmp.
std::vector<uint32_t> ProfileWords() {
    std::vector<uint32_t> words(kProfileRecordSize / 4);
    for (size_t i = 0; i < words.size(); ++i) {
        words[i] = static_cast<uint32_t>(i * 2654435761u);
    }
    return words;
}

// The result points into the vector, which must outlive it and must not be resized meanwhile.
const rinmoor2_Profile* AsProfile(const std::vector<uint32_t>& words) {
    return reinterpret_cast<const rinmoor2_Profile*>(words.data());
}

// One parameter of every kind that the block and the descriptor carry.
void Fill(DynamicParametersExt& store, const std::vector<uint32_t>& profile) {
    store.SetIntParam("Rinmoor_2_0.int", -123456, false);
    store.SetBoolParam("Rinmoor_2_0.bool", true, false);
    store.SetDoubleParam("Rinmoor_2_0.dbl", -2.5, false);
    // 70000 needs more than 16 bits, so a coordinate cut to a short would be noticed.
    store.SetPointParam("Rinmoor_2_0.pt", wxPoint(-7, 70000), false);
    store.SetSizeParam("Rinmoor_2_0.sz", wxSize(3, 4));
    store.SetRectParam("Rinmoor_2_0.rect", wxRect(-1, 2, 300, 400));
    store.SetColorParam("Rinmoor_2_0.col", wxColour(255, 128, 0), false);
    // The value holds letters outside ASCII as well as brackets, a comma and "=", which have a
    // meaning in the texts of other kinds and must come back as plain characters here.
    store.SetStringParam("Rinmoor_2_0.str", wxString::FromUTF8("gr\xc3\xbc\xc3\x9f (1,2)=x"),
                         false);
    // The fourth native slot is 0 because a LAB text carries three native numbers; another value
    // there would not return from a descriptor.
    const stExtColourInfo lab{{10, 20, 30, 0}, {50, -3, 200, 0}, 3};
    store.SetColorExtParam("Rinmoor_2_0.colx", &lab, false);
    const int values[3] = {50, -25, 0};
    ControlPoint point(3, wxPoint(120, 80), 40, 400, values);
    point.SetNr(2);
    const stExtColourInfo grey{{128, 128, 128, 0}, {128, 0, 0, 0}, 2};
    point.SetColour(&grey);
    store.SetControlPointParam("Rinmoor_2_0.cp", &point);
    store.SetProfileParam("Rinmoor_2_0.Prof", AsProfile(profile), false);
    // Binding makes a missing parameter, but these names come from the store itself, so the loop
    // adds nothing while it iterates.
    for (auto it = store.begin(); it != store.end(); ++it) {
        store.SetParamControl(it.GetName(), nullptr, false);  // active: part of the descriptor
    }
}

// The block bytes of a store, one entry at a time in name order.
std::map<wxString, std::string> Entries(DynamicParametersExt& store) {
    std::map<wxString, std::string> entries;
    for (auto it = store.begin(); it != store.end(); ++it) {
        // The buffer starts as zeros, so bytes that WriteParamEntry leaves alone compare equal
        // between two stores.
        std::vector<char> bytes((*it)->GetParamEntrySpace(it.GetName()) + 8);
        (*it)->WriteParamEntry(reinterpret_cast<_ParamEntry*>(bytes.data()), it.GetName());
        // The reserved bytes are not part of the format.
        std::fill(bytes.begin() + 17, bytes.begin() + 24, 0);
        entries[it.GetName()] = std::string(bytes.begin(), bytes.end());
    }
    return entries;
}

TEST(RoundTripTest, EveryKindSurvivesTheHostHandleBitForBit) {
    FakeHost host;
    const std::vector<uint32_t> profile = ProfileWords();
    Handle handle = nullptr;
    std::map<wxString, std::string> written;
    {
        // The handle starts out null and is filled through the store, which gets its address. The
        // inner block ends this store before the second one opens the same handle, so what the
        // second finds has come through the handle.
        DynamicParametersExt store(&handle, host.Handles(), 2048);
        Fill(store, profile);
        written = Entries(store);
    }
    DynamicParametersExt read(&handle, host.Handles(), 2048);
    EXPECT_EQ(Entries(read), written);
    EXPECT_EQ(read.GetParamCount(), 11);
    EXPECT_EQ(
        std::memcmp(read.GetProfileParam("Rinmoor_2_0.Prof"), profile.data(), kProfileRecordSize),
        0);
    EXPECT_EQ(host.Violations(), 0);
}

TEST(RoundTripTest, StoreAndLoadParamsReproduceEveryParameter) {
    const std::vector<uint32_t> profile = ProfileWords();
    DynamicParametersExt store;
    Fill(store, profile);
    store.SetIntParam("inactive", 5, false);
    // Must start as null, because StoreParams releases the buffer it finds here. The caller owns
    // the last one and frees it with delete[].
    char* buffer = nullptr;
    store.StoreParams(&buffer);
    store.StoreParams(&buffer);  // the earlier buffer is released
    DynamicParametersExt read;
    read.LoadParams(buffer, false);
    delete[] buffer;
    EXPECT_EQ(Entries(read), Entries(store));
    // Starts as true so that the check below also fails when the loop finds no inactive parameter
    // at all.
    bool active = true;
    for (auto it = read.begin(false); it != read.end(); ++it) {
        EXPECT_EQ(it.GetName(), "inactive");
        active = (*it)->IsActive();
    }
    EXPECT_FALSE(active);
}

struct RoundTripCommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(RoundTripTest, DescriptorTextsReadBackExactlyWhateverTheLocale) {
    // The comma stays in force for both writing and reading, since either side could pick up the
    // user's decimal mark. It is taken back before the checks.
    const std::locale previous =
        std::locale::global(std::locale(std::locale(), new RoundTripCommaDecimal));
    FakeHost host;
    const std::vector<uint32_t> profile = ProfileWords();
    DynamicParametersExt store;
    Fill(store, profile);
    // Doubles are written with four decimals, so 0.1234 is a value the text can carry whole and
    // the check below can ask for exact equality.
    store.SetDoubleParam("Rinmoor_2_0.dbl", 0.1234, false);

    ParamWriter writer(host.WriteProcs(), host.Handles());
    writer.openDescriptor();
    // These two integers have fixed keys and are not parameters: the store read back counts 11
    // without them. The second descriptor gets them again so that both lists can match.
    writer.writeIntParam(long(ORVANE_FOUR_CC('d', 'R', 'e', 's')), 5104);
    writer.writeIntParam(long(ORVANE_FOUR_CC('A', 'u', 'L', 'd')), 1);
    store.WriteParamsToDescriptor(&writer, false);
    PIDescriptorParameters* params = host.Record()->descriptorParameters;
    params->descriptor = writer.closeDescriptor();
    // A copy, taken before the descriptor is read, so the later comparison does not depend on what
    // reading does to it.
    const std::vector<FakeHost::Item> items = host.DescriptorItems(params->descriptor);

    DynamicParametersExt read(&host.Record()->parameters, host.Handles(), 2048);
    read.ReadDescriptor(params);
    std::locale::global(previous);

    EXPECT_EQ(read.GetParamCount(), 11);
    EXPECT_EQ(read.GetDoubleParam("Rinmoor_2_0.dbl"), 0.1234);
    EXPECT_EQ(
        std::memcmp(read.GetProfileParam("Rinmoor_2_0.Prof"), profile.data(), kProfileRecordSize),
        0);
    // Written again, every text is the same.
    ParamWriter again(host.WriteProcs(), host.Handles());
    again.openDescriptor();
    again.writeIntParam(long(ORVANE_FOUR_CC('d', 'R', 'e', 's')), 5104);
    again.writeIntParam(long(ORVANE_FOUR_CC('A', 'u', 'L', 'd')), 1);
    read.WriteParamsToDescriptor(&again, true);
    // Keyed by name: the key numbers follow the map's order.
    const auto byName = [](const std::vector<FakeHost::Item>& written) {
        std::map<std::string, std::string> texts;
        for (const auto& item : written) {
            // An integer item has no bytes and goes by its key number; a text goes by the part
            // before "=", such as "int:Rinmoor_2_0.int". The integer is added to the stored text
            // so that a changed number shows too.
            const std::string name = item.bytes.empty()
                                         ? std::to_string(item.key)
                                         : item.bytes.substr(0, item.bytes.find('='));
            texts[name] = item.bytes + std::to_string(item.integer);
        }
        return texts;
    };
    const auto first = byName(items);
    const auto second = byName(host.DescriptorItems(again.closeDescriptor()));
    EXPECT_EQ(first, second);
    // The 11 parameters of Fill and the two integers; fewer would mean that two items fell under
    // one name.
    EXPECT_EQ(first.size(), 13u);
    EXPECT_EQ(host.OpenReadTokens(), 0);
    EXPECT_EQ(host.Violations(), 0);
}

TEST(RoundTripTest, ControlPointTextOfTheExample) {
    FakeHost host;
    const int values[2] = {50, 25};
    ControlPoint point(2, wxPoint(120, 80), 40, 400, values);
    point.SetNr(0);
    const stExtColourInfo grey{{128, 128, 128, 0}, {128, 0, 0, 0}, 2};
    point.SetColour(&grey);
    ParamWriter writer(host.WriteProcs(), host.Handles());
    writer.openDescriptor();
    EXPECT_EQ(ControlPointParam(&point).WriteParamToDescriptor(&writer, "N"), 0);
    // "cp:", 251 letters and "=" already make 255 bytes, which leaves no room for the value.
    EXPECT_EQ(ControlPointParam(&point).WriteParamToDescriptor(&writer, wxString(251, 'n')), -50);
    // 130 values take at least one digit each and 129 commas between them, 259 bytes before the
    // other fields are counted.
    ControlPoint many(130, wxPoint(1, 1), 1, 1, nullptr);
    EXPECT_EQ(ControlPointParam(&many).WriteParamToDescriptor(&writer, "N"), -50)
        << "a text longer than 255 bytes is refused, not overrun";
    const auto& items = host.DescriptorItems(writer.closeDescriptor());
    // The two refused calls must not leave an item behind, not even a shortened one.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].bytes,
              std::string("cp:N=0,(120,80),40,400,2(50,25),2,(128,128,128),(128,0,0,0)") + '\0');
}

TEST(RoundTripTest, ProfileTextLength) {
    FakeHost host;
    ParamWriter writer(host.WriteProcs(), host.Handles());
    writer.openDescriptor();
    ProfileParam profile;
    // The limit concerns the name, not the whole text: "prof:" and 249 letters are accepted and
    // give an item of 34831 bytes, while one more letter is refused with -50.
    EXPECT_EQ(profile.WriteParamToDescriptor(&writer, wxString(250, 'n')), -50);
    EXPECT_EQ(profile.WriteParamToDescriptor(&writer, wxString(249, 'n')), 0);
    const auto& items = host.DescriptorItems(writer.closeDescriptor());
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key, kProfileDescriptorKey);
    EXPECT_EQ(items[0].bytes.size(), 34831u);
    EXPECT_EQ(host.LiveHandles(), 1u);
}

}  // namespace

namespace {

TEST(RoundTripTest, ColourTextsOfTheExamples) {
    FakeHost host;
    ParamWriter writer(host.WriteProcs(), host.Handles());
    writer.openDescriptor();
    ColorParam(wxColour(255, 128, 0)).WriteParamToDescriptor(&writer, "N");
    // Mode 5 has no word in the text form, so the mode and the native numbers are left out and
    // just the RGB part is written. Mode 0 does have one, "RGB", followed by three native numbers.
    const stExtColourInfo odd{{1, 2, 3, 0}, {4, 5, 6, 7}, 5};
    ColorExtParam(&odd).WriteParamToDescriptor(&writer, "N");
    const stExtColourInfo rgb{{200, 100, 50, 0}, {200, 100, 50, 0}, 0};
    ColorExtParam(&rgb).WriteParamToDescriptor(&writer, "N");
    const auto& items = host.DescriptorItems(writer.closeDescriptor());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].bytes, std::string("col:N=(255,128,0)") + '\0');
    EXPECT_EQ(items[1].bytes, std::string("colx:N=1,2,3") + '\0');
    EXPECT_EQ(items[2].bytes, std::string("colx:N=200,100,50,RGB,200,100,50") + '\0');
}

TEST(RoundTripTest, ControlPointParameterWithoutAPointIsNeverStored) {
    FakeHost host;
    DynamicParametersExt store;
    // The unreadable text leaves the parameter without a point. Both the descriptor, even when
    // asked for all parameters, and the block must pass over it and still carry "after".
    store.SetControlPointParam("cp", wxString("not a point"));
    store.SetIntParam("after", 3, false);
    EXPECT_EQ(store.GetControlPointParam("cp"), nullptr);
    ParamWriter writer(host.WriteProcs(), host.Handles());
    writer.openDescriptor();
    store.WriteParamsToDescriptor(&writer, true);
    EXPECT_EQ(host.DescriptorItems(writer.closeDescriptor()).size(), 1u);
    char* buffer = nullptr;
    store.StoreParams(&buffer);
    DynamicParametersExt read;
    read.LoadParams(buffer, false);
    delete[] buffer;
    EXPECT_EQ(read.GetParamCount(), 1);
    EXPECT_EQ(read.GetIntParam("after"), 3);
    // Copying in a parameter that holds no point must work as well and leave nothing to fetch.
    store.Copy("copy", std::make_unique<ControlPointParam>().get());
    EXPECT_EQ(store.GetControlPointParam("copy"), nullptr);
}

}  // namespace
