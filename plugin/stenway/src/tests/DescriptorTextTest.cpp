// The descriptor text readers build their objects through the host's own suites; what they
// built is compared in the host's descriptor text form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/action/ActionHost.h"
#include "platform/testing/TestFolder.h"
#include "plugin/stenway/src/DescriptorText.h"

namespace {

using orvane::host::ActionHost;
using orvane::host::Descriptor;
using orvane::host::EventLog;

// Checks how item text becomes host descriptors, references, lists and identifiers, with an
// in-process host whose suites do the building. Text goes in through read(), which puts separate
// items one by one, or through body(), which hands over a whole text to be split. Both return the
// host's formatted text, so an item that was refused shows up as an empty string. Identifier tests
// compare with id(), which asks the same host. The fixture's constructor acquires the suites
// before a test body runs.
class DescriptorTextTest : public ::testing::Test {
protected:
    DescriptorTextTest() : host(log) {
        SPBasicSuite* basic = host.basicSuite();
        basic->AcquireSuite(kPSActionDescriptorSuite, 2, (const void**)&s.descriptor);
        basic->AcquireSuite(kPSActionReferenceSuite, 2, (const void**)&s.reference);
        basic->AcquireSuite(kPSActionListSuite, 1, (const void**)&s.list);
        basic->AcquireSuite(kPSActionControlSuite, 2, (const void**)&s.control);
        basic->AcquireSuite(kPSHandleSuite, 1, (const void**)&s.handle);
    }

    // The host's text of the descriptor that `items` (one item per element) builds.
    std::string read(const std::vector<std::string>& items) {
        PIActionDescriptor d = nullptr;
        s.descriptor->Make(&d);
        // Items are put directly, without the split at semicolons that body() goes through, so a
        // case here tests the reading of one item alone.
        for (const std::string& item : items) {
            PutDescriptorItem(s, d, item);
        }
        // The text has to be taken before Free, because find() looks the descriptor up by its
        // handle.
        const std::string text = host.descriptors().find(d)->format();
        s.descriptor->Free(d);
        return text;
    }

    std::string body(const std::string& text) {
        PIActionDescriptor d = DescriptorFromText(s, text);
        const std::string out = host.descriptors().find(d)->format();
        s.descriptor->Free(d);
        return out;
    }

    // Asks the test's own host, so the number can be compared with what TextToTypeID gets through
    // the same suites.
    std::uint32_t id(const char* word) {
        DescriptorClassID out = 0;
        s.control->StringIDToTypeID(word, &out);
        return out;
    }

    // Members are constructed in declaration order and host takes log, so log must stay above it.
    EventLog log;
    ActionHost host;
    DescriptorSuites s;
};

// The qualifier between key and value can be left out or left empty, as the two dRes forms show.
// An integer keeps its low 32 bits: -4294967295 + 4294967296 = 1. The expected text writes a space
// in an identifier as \x20, and puts quotes round string identifiers but not round four-character
// codes.
TEST_F(DescriptorTextTest, EveryTypeWordAndFormPutsItsValue) {
    struct Case {
        const char* item;
        const char* expected;
    } cases[] = {
        {"Int:dRes:3", "dRes long 3\n"},
        {"Int:dRes::3", "dRes long 3\n"},
        {"iNT:dRes:3", "dRes long 3\n"},
        {"Int:dRes:-4294967295", "dRes long 1\n"},  // the low 32 bits
        {"Float:Exps:0.25", "Exps doub 0.25\n"},
        {"UnitFloat:Opct:#Prc:50", "Opct UntF #Prc 50\n"},
        {"Bool:Aply:2", "Aply bool true\n"},
        {"Bool:Aply:0", "Aply bool false\n"},
        {"String:Nm  :Sky", "Nm\\x20\\x20 TEXT Sky\n"},
        {"String:Nm  :\"quoted\"", "Nm\\x20\\x20 TEXT \"quoted\"\n"},
        {"String:Nm  :a:b:c", "Nm\\x20\\x20 TEXT b:c\n"},  // qualifier a, value b:c
        {"Enum:Md  :BlnM:Nrml", "Md\\x20\\x20 enum BlnM Nrml\n"},
        {"Class:Nw  :Chnl", "Nw\\x20\\x20 type Chnl\n"},
        {"GClass:Nw  :Chnl", "Nw\\x20\\x20 GlbC Chnl\n"},
        {"Int:'Lyr ':7", "Lyr\\x20 long 7\n"},
        {"Int:\"Lyr \":7", "\"Lyr\\x20\" long 7\n"},  // quoted: a string identifier
        {"Int:Lyr:7", "\"Lyr\" long 7\n"},            // three characters: a string identifier
        {"Int:\"a:b\"junk:7", "\"a:b\" long 7\n"},
        {"Obj:null:Objc:desc(1){Int:dRes:3;Bool:Aply:1}(1)",
         "null Objc Objc {\n  dRes long 3\n  Aply bool true\n}\n"},
        {"Ref:null::ref(2){Enum:Lyr :Ordn:Trgt;Name:Dcmn:photo.tif}(2)",
         "null obj\\x20 {\n  Enmr Lyr\\x20 Ordn Trgt\n  name Dcmn photo.tif\n}\n"},
        {"Ref:null::ref(2){Indx:Lyr :3;Offs:Dcmn:-1;Prop:Lyr :Nm  ;Class:PbTl}(2)",
         "null obj\\x20 {\n  indx Lyr\\x20 3\n  rele Dcmn -1\n  prop Lyr\\x20 Nm\\x20\\x20\n"
         "  Clss PbTl\n}\n"},
        {"List:lst ::list(3){Int:x:1;String:x:two;Obj:x:Objc:desc(4){Int:dRes:1}(4)}(3)",
         "lst\\x20 VlLs {\n  long 1\n  TEXT two\n  Objc Objc {\n    dRes long 1\n  }\n}\n"},
    };
    // Each case gets a new descriptor from read(), so a value put by one cannot show in the next.
    for (const Case& c : cases) {
        EXPECT_EQ(read({c.item}), c.expected) << c.item;
    }
}

// A number has to be consumed to its last character, and one far out of range is refused rather
// than cut down as -4294967295 is above. Nested values need the keyword that belongs to their type
// word: desc for Obj, ref for Ref.
TEST_F(DescriptorTextTest, ItemsThatDoNotReadPutNothing) {
    const char* const items[] = {
        "",
        "Int",
        "Int:dRes:",
        "Int:dRes:12abc",  // not wholly a number
        "Int:dRes:99999999999999999999999",
        "Float:Exps:1.5x",
        "Bool:Aply:yes",
        "Long:dRes:3",  // no such type word
        "GObj:null:Objc:desc(1){Int:dRes:3}(1)",
        "Obj:null:Objc:list(1){Int:dRes:3}(1)",  // the wrong nesting keyword
        "Ref:null::desc(1){Enum:Lyr :Ordn:Trgt}(1)",
        "Alias:In  :/no/such/folder/file.tif",
    };
    for (const char* item : items) {
        EXPECT_EQ(read({item}), "") << item;
    }
}

TEST_F(DescriptorTextTest, AnUnclosedQuoteOrMarkerEndsAtTheEndOfTheText) {
    // The key takes the rest with a closing mark added: an empty string under "open:x:y".
    EXPECT_EQ(read({"String:\"open:x:y"}), "\"open:x:y\" TEXT\n");
    // Without a closing }(1) the nested body runs to the end of the text, and its last item still
    // counts.
    EXPECT_EQ(read({"Obj:null:Objc:desc(1){Int:dRes:3;Bool:Aply:1"}),
              "null Objc Objc {\n  dRes long 3\n  Aply bool true\n}\n");
    // The splitter treats an open label the same way: desc(9) is never closed, so the rest of the
    // text belongs to the second item.
    EXPECT_EQ(body("Int:a   :1;Obj:null:Objc:desc(9){Int:dRes:3"),
              "a\\x20\\x20\\x20 long 1\nnull Objc Objc {\n  dRes long 3\n}\n");
    // Here the text ends before a nested body begins. The item puts nothing, yet
    // DescriptorFromText still returns a descriptor that can be formatted.
    EXPECT_EQ(body("Obj:null:Objc:desc"), "");
    EXPECT_EQ(body("Ref:"), "");
}

TEST_F(DescriptorTextTest, BodiesSplitAtSemicolonsExceptInsideNestedItems) {
    // The same label inside ends the outer body early; another label is read whole.
    EXPECT_EQ(body("Obj:o   :Objc:desc(1){Obj:i   :Objc:desc(1){Int:a   :1}(1);Int:b   :2}(1)"),
              "o\\x20\\x20\\x20 Objc Objc {\n  i\\x20\\x20\\x20 Objc Objc {\n"
              "    a\\x20\\x20\\x20 long 1\n  }\n}\n");
    // With label 2 inside, }(2) closes only the inner body, so Int:b still lands in the outer one.
    // In the case above, the first }(1) closed both and b was lost.
    EXPECT_EQ(body("Obj:o   :Objc:desc(1){Obj:i   :Objc:desc(2){Int:a   :1}(2);Int:b   :2}(1)"),
              "o\\x20\\x20\\x20 Objc Objc {\n  i\\x20\\x20\\x20 Objc Objc {\n"
              "    a\\x20\\x20\\x20 long 1\n  }\n  b\\x20\\x20\\x20 long 2\n}\n");
    // A plain item ends at the first ";" even inside quotes; lower case is no nested item.
    EXPECT_EQ(body("String:Nm  :\"a;b\""), "Nm\\x20\\x20 TEXT \"a\"\n");
    // The split knows only the exact word Obj, so it cuts at the first semicolon inside the
    // braces. The first piece still reads as an object with an unclosed body holding a; the piece
    // Int:b   :2}(1) is not wholly a number and is dropped; c follows as an ordinary item.
    EXPECT_EQ(body("obj:o   :Objc:desc(1){Int:a   :1;Int:b   :2}(1);Int:c   :3"),
              "o\\x20\\x20\\x20 Objc Objc {\n  a\\x20\\x20\\x20 long 1\n}\n"
              "c\\x20\\x20\\x20 long 3\n");
}

TEST_F(DescriptorTextTest, AliasesNameAPathInAnExistingFolder) {
    orvane_testing::TestFolder folder("alias");
    const std::string leaf255(255, 'a');
    const std::string leaf256(256, 'a');
    // 128 characters of two UTF-16 units each.
    std::string wide;
    // Each character is four bytes in UTF-8 and a surrogate pair in UTF-16, so the name has 512
    // bytes but 256 units, one more than the longest leaf accepted below.
    for (int i = 0; i < 128; ++i) {
        wide += "\xF0\x9F\x98\x80";
    }
    struct Case {
        std::string path;
        std::string expected;
    } cases[] = {
        {folder.path() + "/photo.tif", "In\\x20\\x20 alis " + folder.path() + "/photo.tif\n"},
        {"\"" + folder.path() + "/x y.tif\"", "In\\x20\\x20 alis " + folder.path() + "/x y.tif\n"},
        {"tmp", "In\\x20\\x20 alis /tmp\n"},  // no "/": a leaf of the root folder
        {folder.path() + "/" + leaf255,
         "In\\x20\\x20 alis " + folder.path() + "/" + leaf255 + "\n"},
        {folder.path() + "/" + leaf256, ""},
        {folder.path() + "/" + wide, ""},
        {folder.path() + "/missing/photo.tif", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read({"Alias:In  :" + c.path}), c.expected) << c.path;
    }
    // List elements have no key, hence the empty field after the type word. The folder exists, so
    // the alias is kept and both elements are counted.
    PIActionList list = ListFromText(s, "Alias::" + folder.path() + "/a.tif;Int::2");
    ASSERT_NE(list, nullptr);
    uint32 count = 0;
    s.list->GetCount(list, &count);
    EXPECT_EQ(count, 2u);
    s.list->Free(list);
}

TEST_F(DescriptorTextTest, IdentifiersAreCodesOrTheHostsStringIdentifiers) {
    // Four bytes make a code, first byte highest: L 4C, y 79, r 72, space 20.
    EXPECT_EQ(TextToTypeID(s, "Lyr "), 0x4C797220u);
    EXPECT_EQ(TextToTypeID(s, "'Lyr '"), 0x4C797220u);
    EXPECT_EQ(TextToTypeID(s, "Lyr"), id("Lyr"));
    EXPECT_EQ(TextToTypeID(s, "\"smartObject\""), id("smartObject"));
    // This is four bytes long too, but an opening quote without its partner makes it a string
    // identifier, with the quote kept as part of the name.
    EXPECT_EQ(TextToTypeID(s, "\"abc"), id("\"abc"));
    EXPECT_EQ(TextToTypeID(s, "\xC3\xA9tre"), id("\xC3\xA9tre")) << "five bytes: no code";
}

}  // namespace
