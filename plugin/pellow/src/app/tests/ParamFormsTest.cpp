// The entry, text and preference forms of the parameter kinds Pellow uses.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/fileconf.h>

#include "classic/params/ByteOrder.h"
#include "plugin/pellow/src/app/ParamObjects.h"
#include "plugin/pellow/src/app/tests/RecordingControl.h"

namespace {

using namespace ParamObjects;
using pellow_app_test::RecordingControl;

// Allocates one byte more than the entry asks for and fills everything with 0xAB, so a write past
// the end shows up in the last byte.
std::vector<unsigned char> EntryOf(const ParamObject& param, const wxString& name) {
    std::vector<unsigned char> bytes(static_cast<size_t>(param.GetParamEntrySpace(name)) + 1, 0xAB);
    EXPECT_EQ(param.WriteParamEntry(reinterpret_cast<_ParamEntry*>(bytes.data()), name), 0);
    return bytes;
}

// Checks the binary form of each kind, then reads it into a second object and writes it again.
// Comparing the two entries byte by byte covers every kind without a typed getter.
TEST(PellowParamForms, EntriesHaveTheirSizesAndReadBack) {
    stExtColourInfo ext{{1, 2, 3, 0}, {4, 0, 0, 0}, 2};
    const std::vector<unsigned char> blob(10, 7);
    struct Row {
        std::unique_ptr<ParamObject> param;
        long size;  // under the name "ab"
    };
    // The sizes fit a fixed 28 bytes under this name plus the value: 8 more for the integer make
    // 36, 1 for the Boolean makes 29, 3 for the colour make 31 and 16 for the rectangle make 44.
    std::vector<Row> rows;
    rows.push_back({std::make_unique<IntParam>(-5L), 36});
    rows.push_back({std::make_unique<BoolParam>(true), 29});
    rows.push_back({std::make_unique<DoubleParam>(0.25), 36});
    rows.push_back({std::make_unique<PointParam>(wxPoint(3, -4)), 36});
    rows.push_back({std::make_unique<SizeParam>(wxSize(5, 6)), 36});
    rows.push_back({std::make_unique<RectParam>(wxRect(1, 2, 3, 4)), 44});
    rows.push_back({std::make_unique<ColorParam>(wxColour(255, 128, 0, 40)), 31});
    rows.push_back({std::make_unique<StringParam>(wxString("xyz")), 32});
    rows.push_back({std::make_unique<ColorExtParam>(&ext), 48});
    rows.push_back({std::make_unique<MyBinaryParam>(blob), 2 + 34 + 10});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.param->GetType());
        EXPECT_EQ(row.param->GetParamEntrySpace("ab"), row.size);
        const std::vector<unsigned char> bytes = EntryOf(*row.param, "ab");
        // The entry opens with its own size, then the length of the name, both 8 bytes and
        // little-endian. The length is 3 for "ab" because the closing null counts. The kind
        // follows as one byte at offset 16.
        EXPECT_EQ(GetLE(bytes.data(), 8), static_cast<uint64_t>(row.size));
        EXPECT_EQ(GetLE(bytes.data() + 8, 8), 3u);
        EXPECT_EQ(bytes[16], row.param->GetType());
        EXPECT_EQ(bytes[static_cast<size_t>(row.size)], 0xAB) << "nothing past the entry";

        // The copy has the right kind but would also carry the right value, so it is first given
        // another text. The result of that call is not checked; what counts is the read from the
        // entry after it.
        std::unique_ptr<ParamObject> back(row.param->Copy());
        back->SetValue(wxString("0"), false);
        ASSERT_EQ(back->SetValue(reinterpret_cast<const _ParamEntry*>(bytes.data())), 0);
        EXPECT_EQ(EntryOf(*back, "ab"), bytes);
    }
    // A null destination is answered with -50 instead of being written to.
    EXPECT_EQ(BoolParam(true).WriteParamEntry(nullptr, "ab"), -50);
}

// The entry has no place for alpha, so a colour stored with 128 comes back opaque with 255.
TEST(PellowParamForms, ColoursLoseTheirAlphaInAnEntry) {
    const std::vector<unsigned char> bytes = EntryOf(ColorParam(wxColour(10, 20, 30, 128)), "c");
    ColorParam back(wxColour(0, 0, 0));
    back.SetValue(reinterpret_cast<const _ParamEntry*>(bytes.data()));
    EXPECT_EQ(back.GetValue(), wxColour(10, 20, 30, 255));
}

// A rejected text gives -1 and leaves the old value, so those rows show the starting nines.
// Acceptance does not mean the number fits: 4294967297 is 2^32 + 1 and becomes 1, and a colour
// part of 256 becomes 0. Booleans accept whatever text these rows give them, but just "yes" and
// "1" come out true here; "TRUE" reads as false.
TEST(PellowParamForms, TextsParseWholeOrNotAtAll) {
    struct Row {
        int kind;
        const char* text;
        int result;
        const char* written;  // the preference text afterwards
    };
    // Kinds: 1 integer, 2 Boolean, 4 point, 6 rectangle, 7 colour, 20 extended colour.
    const Row rows[] = {
        {1, " 42", 0, "42"},
        {1, "42 ", -1, "9"},
        {1, "4x", -1, "9"},
        {1, "4294967297", 0, "1"},
        {2, "yes", 0, "1"},
        {2, "1", 0, "1"},
        {2, "TRUE", 0, "0"},
        {2, "", 0, "0"},
        {4, "(3,4)", 0, "(3,4)"},
        {4, "3,4", 0, "(3,4)"},
        {4, "(3)(4)", 0, "(3,4)"},
        {4, "(3)", -1, "(9,9)"},
        {4, "(3,4,5)", -1, "(9,9)"},
        {6, "((1,,2,3,4", 0, "(1,2,3,4)"},
        {7, "(255,128,0)", 0, "(255,128,0)"},
        {7, "(256,0,0)", 0, "(0,0,0)"},
        {20, "10,20,30,Gray,40", 0, "10,20,30,Gray,40"},
        {20, "10,20,30,HSV,1", -1, "9,9,9,RGB,9,9,9"},
        {20, "10,20,30,RGB,1,2", -1, "9,9,9,RGB,9,9,9"},
    };
    // Builds a parameter of the row's kind with a known starting value, feeds it the text and
    // reads the outcome through the preference form, so one comparison serves every kind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::unique_ptr<ParamObject> param;
        switch (row.kind) {
            case 1:
                param = std::make_unique<IntParam>(9L);
                break;
            case 2:
                param = std::make_unique<BoolParam>(true);
                break;
            case 4:
                param = std::make_unique<PointParam>(wxPoint(9, 9));
                break;
            case 6:
                param = std::make_unique<RectParam>(wxRect(9, 9, 9, 9));
                break;
            case 7:
                param = std::make_unique<ColorParam>(wxColour(9, 9, 9));
                break;
            // Kind 20 ends up here. The last field of 0 is what appears as "RGB" in the rows that
            // expect the starting value.
            default: {
                stExtColourInfo nine{{9, 9, 9, 0}, {9, 9, 9, 0}, 0};
                param = std::make_unique<ColorExtParam>(&nine);
            }
        }
        EXPECT_EQ(param->SetValue(wxString(row.text), false), row.result);
        // A new configuration per row, so "k" cannot hold the text of an earlier row. Style 0 asks
        // for neither a local nor a global file, which keeps it in memory.
        wxFileConfig config("t", "t", "", "", 0);
        param->WriteToConfig(&config, "k");
        EXPECT_EQ(config.Read("k", ""), row.written);
    }
}

TEST(PellowParamForms, PreferencesRoundTripAndMissingKeys) {
    wxFileConfig config("t", "t", "", "", 0);
    DoubleParam(1.23456789).WriteToConfig(&config, "d");
    DoubleParam back(0.0);
    back.ReadFromConfig(&config, "d");
    // The text keeps six significant digits, so 1.23456789 comes back as 1.23457 and a round trip
    // through the preferences is not exact.
    EXPECT_DOUBLE_EQ(back.GetValue(), 1.23457);

    // A missing key acts differently by kind: the Boolean and the string are reset to false and
    // empty, while the integer and the point keep what they had. All four start with values that
    // make the difference visible.
    BoolParam flag(true);
    StringParam text("kept?");
    IntParam number(5L);
    PointParam point(wxPoint(1, 2));
    flag.ReadFromConfig(&config, "missing");
    text.ReadFromConfig(&config, "missing");
    number.ReadFromConfig(&config, "missing");
    point.ReadFromConfig(&config, "missing");
    EXPECT_FALSE(flag.GetValue());
    EXPECT_EQ(text.GetValue(), "");
    EXPECT_EQ(number.GetValue(), 5);
    EXPECT_EQ(point.GetValue(), wxPoint(1, 2));
}

TEST(PellowParamForms, BindingBacksUpAndNotifiesOnlyWhenBound) {
    RecordingControl control;
    RectParam rect(wxRect(0, 0, 0, 0));
    // Notification is requested but no control is bound, so the value changes silently.
    rect.SetValue(wxString("(1,2,3,4)"), true);
    EXPECT_TRUE(control.calls.empty());
    rect.SetControl(&control, true);
    // The text equals the current value and the control is still told. A rectangle reports as four
    // integers, one per side value, instead of as one rectangle.
    rect.SetValue(wxString("(1,2,3,4)"), true);
    std::vector<std::string> names;
    for (const auto& call : control.calls) {
        // Joins name and type into one text, so "x1" stands for the name "x" with type 1.
        names.push_back(call.name + std::to_string(call.type));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"x1", "y1", "w1", "h1"}));

    // Binding takes a backup of the value, here 5. Releasing with true puts the backup back;
    // releasing with false keeps the edit. The second argument of SetControl decides whether the
    // active mark goes away at release: it stays after false and is cleared after true.
    IntParam number(5L);
    number.SetControl(&control, false);
    number.SetValue(wxString("7"), false);
    number.ResetControl(true);
    EXPECT_EQ(number.GetValue(), 5) << "released with restore: the value at binding";
    EXPECT_TRUE(number.IsActive()) << "a lasting binding keeps the mark";
    number.SetControl(&control, true);
    number.SetValue(wxString("7"), false);
    number.ResetControl(false);
    EXPECT_EQ(number.GetValue(), 7);
    EXPECT_FALSE(number.IsActive());

    control.calls.clear();
    // The parameter is updated under "a.s", yet the control receives an empty name for a string.
    StringParam("s").UpdateControl("a.s", &control);
    ASSERT_EQ(control.calls.size(), 1u);
    EXPECT_EQ(control.calls[0].name, "");
    EXPECT_EQ(control.calls[0].type, 8);
}

TEST(PellowParamForms, ByteBlocksHaveNoTextAndEmptyOnNothing) {
    MyBinaryParam blob;
    const unsigned char bytes[4] = {1, 2, 3, 4};
    blob.SetValue(bytes, 0);
    EXPECT_EQ(blob.Length(), 0u);
    // A null pointer yields an empty block whatever length comes with it, so the 10 is not used to
    // read anything.
    blob.SetValue(nullptr, 10);
    EXPECT_EQ(blob.Length(), 0u);
    blob.SetValue(bytes, 4);
    EXPECT_EQ(blob.Length(), 4u);
}

}  // namespace
