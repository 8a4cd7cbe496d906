// Reading the parameter texts of a played descriptor, good and bad.
#include <gtest/gtest.h>

#include <cstring>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersExt.h"
#include "common/libs/stdlib-classic/plugin_common/base/Base64Record.h"

namespace {

// `text` must hold at least four characters; the rest is ignored.
DescriptorKeyID Key(const char* text) {
    return ORVANE_FOUR_CC(text[0], text[1], text[2], text[3]);
}

// The NUL is one of the item's counted bytes.
FakeHost::Item Text(const char* key, const std::string& text) {
    return {Key(key), typeChar, 0, 0.0, text + '\0'};
}

class DescriptorReadTest : public ::testing::Test {
protected:
    DescriptorReadTest() : store(&handle, host.Handles(), 2048) {}

    // Plays add up: the store keeps what earlier ones read. Each must close the read tokens it
    // opened.
    void Play(const std::vector<FakeHost::Item>& items) {
        PIDescriptorParameters params{};
        params.readDescriptorProcs = host.ReadProcs();
        params.descriptor = host.NewDescriptor(items);
        store.ReadDescriptor(&params);
        EXPECT_EQ(host.OpenReadTokens(), 0);
    }

    // The order of these members matters: the store takes the address of `handle` and the host's
    // handle suite when it is built, and it is destroyed first, while both still exist.
    FakeHost host;
    Handle handle = nullptr;
    DynamicParametersExt store;
};

TEST_F(DescriptorReadTest, TextsOfEveryKindAndTheirEdges) {
    store.SetDoubleParam("held", 1.0, false);
    // A text is read as kind:name=value under a key that starts with p or P. A number ends at the
    // first character that doesn't fit, so 12abc gives 12, and a comma works as the decimal point.
    Play({
        Text("p000", "dbl:comma=2,5000"),
        Text("P005", "int:upper=12abc"),
        Text("q000", "int:ignored=1"),
        {Key("p001"), typeInteger, 7, 0.0, ""},
        Text("p002", "bool:yes=yes"),
        Text("p003", "bool:Yes=Yes"),
        Text("p004", "int:held=5"),
        Text("p006", "no equals sign"),
        Text("p007", "pmh:handle=((1,2),3,4)"),
        Text("p008", "???:unknown=???"),
        Text("p009", "str:long=" + std::string(240, 'v')),
        Text("p010", "pt:pt=(1,2,3)"),
        Text("p011", "colx:x=1,2,3,RGB,4,5,6"),
        Text("p012", "int:big=99999999999"),
        Text("p013", "int:none=abc"),
    });
    EXPECT_EQ(store.GetDoubleParam("comma"), 2.5);
    EXPECT_EQ(store.GetIntParam("upper"), 12);
    long unused = 0;
    EXPECT_FALSE(store.GetIntParam("ignored", &unused));
    EXPECT_TRUE(store.GetBoolParam("yes"));
    bool flag = true;
    // This call returns whether the name is held, not its value. The text "Yes" does make the
    // parameter, but with the value false, since the word is matched with its case.
    EXPECT_TRUE(store.GetBoolParam("Yes", &flag));
    EXPECT_FALSE(flag);
    EXPECT_EQ(store.GetDoubleParam("held"), 1.0) << "a name held with another kind is kept";
    EXPECT_EQ(store.GetStringParam("long").size(), 240u);
    // Starts away from the origin, so that (0,0) can only come from the parameter.
    wxPoint point(9, 9);
    EXPECT_TRUE(store.GetPointParam("pt", &point)) << "a refused text still makes the parameter";
    EXPECT_EQ(point, wxPoint(0, 0));
    stExtColourInfo colour{};
    EXPECT_TRUE(store.GetColorExtParam("x", &colour));
    EXPECT_EQ(colour.native[2], 6);
    // 99999999999 less 23 * 2^32 leaves 1215752191.
    EXPECT_EQ(store.GetIntParam("big"), static_cast<int32_t>(99999999999LL)) << "cut to 32 bits";
    EXPECT_EQ(store.GetIntParam("none"), 0);
    // The ten are held, comma, upper, yes, Yes, long, pt, x, big and none. The q key, the integer
    // item, the text without an equals sign, the pmh text and the unknown kind add nothing.
    EXPECT_EQ(store.GetParamCount(), 10);
}

TEST_F(DescriptorReadTest, LongestTextIsReadWhole) {
    // 255 characters: the longest the host gives; the NUL goes after them.
    const std::string text = "str:s=" + std::string(249, 'w');
    // Written out instead of through Text(), which would add a NUL as a 256th byte. 6 characters
    // of prefix and 249 of value make 255.
    Play({{Key("p000"), typeChar, 0, 0.0, text}});
    EXPECT_EQ(store.GetStringParam("s"), wxString(249, 'w'));
    Play({{Key("p001"), typeChar, 0, 0.0, "str:t=" + std::string(400, 'w')}});
    EXPECT_EQ(store.GetStringParam("t"), wxString(249, 'w')) << "the host gives 255 bytes";
}

std::string ProfileText(const std::string& name, const unsigned char marker[4],
                        const std::vector<uint32_t>& words, bool base64) {
    // The NUL closes the kind and name; four marker bytes and then the record, raw or as base64,
    // follow it.
    std::string text = "prof:" + name + "=" + '\0';
    text.append(reinterpret_cast<const char*>(marker), 4);
    const char* record = reinterpret_cast<const char*>(words.data());
    if (!base64) {
        return text + std::string(record, kProfileRecordSize);
    }
    std::string encoded(kProfileBase64Size, '\0');
    EncodeBase64(&encoded[0], record, kProfileRecordSize);
    return text + encoded;
}

TEST_F(DescriptorReadTest, ProfileTexts) {
    std::vector<uint32_t> words(kProfileRecordSize / 4);
    // The words all differ, so a shifted record would not compare equal.
    for (size_t i = 0; i < words.size(); ++i) {
        words[i] = 0x01020304u + static_cast<uint32_t>(i);
    }
    // The second marker is the first in reverse byte order and makes the reader reverse the bytes
    // of each word in the record. The third matches neither.
    const unsigned char same[4] = {0x78, 0x56, 0x34, 0x33};
    const unsigned char swapped[4] = {0x33, 0x34, 0x56, 0x78};
    const unsigned char unknown[4] = {1, 2, 3, 4};
    const DescriptorKeyID prof = kProfileDescriptorKey;

    // Both names are held before the play, which lets the test tell a delete from a text that
    // changes nothing. A null profile still makes a parameter with a record to read.
    store.SetProfileParam("del", nullptr, false);
    store.SetProfileParam("short", nullptr, false);
    std::string wrongLength = ProfileText("len", same, words, true);
    wrongLength.push_back('A');
    Play({
        {prof, typeChar, 0, 0.0, ProfileText("b64", same, words, true)},
        {prof, typeChar, 0, 0.0, ProfileText("raw", same, words, false)},
        {prof, typeChar, 0, 0.0, ProfileText("swap", swapped, words, true)},
        {prof, typeChar, 0, 0.0, ProfileText("del", unknown, words, true)},
        {prof, typeChar, 0, 0.0, ProfileText("short", same, words, false).substr(0, 25000)},
        {prof, typeChar, 0, 0.0, wrongLength},
        {prof, typeChar, 0, 0.0, "nope" + ProfileText("x", same, words, true)},
        {prof, typeInteger, 1, 0.0, ""},
    });
    ASSERT_NE(store.GetProfileParam("b64"), nullptr);
    EXPECT_EQ(std::memcmp(store.GetProfileParam("b64"), words.data(), kProfileRecordSize), 0);
    ASSERT_NE(store.GetProfileParam("raw"), nullptr);
    EXPECT_EQ(std::memcmp(store.GetProfileParam("raw"), words.data(), kProfileRecordSize), 0);
    ASSERT_NE(store.GetProfileParam("swap"), nullptr);
    uint32_t first;
    std::memcpy(&first, store.GetProfileParam("swap"), 4);
    EXPECT_EQ(first, 0x04030201u) << "every word byte-reversed";
    EXPECT_EQ(store.GetProfileParam("del"), nullptr) << "an unknown marker deletes the name";
    EXPECT_NE(store.GetProfileParam("short"), nullptr) << "a text too short changes nothing";
    EXPECT_EQ(store.GetProfileParam("x"), nullptr);
    EXPECT_EQ(host.LiveHandles(), 2u) << "the text handles are all disposed of";
    EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
