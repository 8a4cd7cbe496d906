// The text forms of every kind: what each accepts, what it refuses, and that a
// refused text changes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "classic/params/BoolParam.h"
#include "classic/params/ColorExtParam.h"
#include "classic/params/ColorParam.h"
#include "classic/params/ControlPointParam.h"
#include "classic/params/DoubleParam.h"
#include "classic/params/IntParam.h"
#include "classic/params/PlusMinusHandleParam.h"
#include "classic/params/PointParam.h"
#include "classic/params/ProfileParam.h"
#include "classic/params/RectParam.h"
#include "classic/params/StringParam.h"

namespace {

// Turns the held value into text so that Check can compare a parameter before and after SetValue
// whatever its kind. A kind without a case comes out as "?", which would hide a change; strings
// and profiles are compared directly in their own tests.
std::string Show(const ParamObject& param) {
    switch (param.GetType()) {
        case ParamTypeInt:
            return std::to_string(static_cast<const IntParam&>(param).GetValue());
        case ParamTypeBool:
            return static_cast<const BoolParam&>(param).GetValue() ? "true" : "false";
        case ParamTypeDouble:
            return std::to_string(static_cast<const DoubleParam&>(param).GetValue());
        case ParamTypePoint: {
            const wxPoint& p = static_cast<const PointParam&>(param).GetValue();
            return std::to_string(p.x) + " " + std::to_string(p.y);
        }
        case ParamTypeRect: {
            const wxRect& r = static_cast<const RectParam&>(param).GetValue();
            return std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) +
                   " " + std::to_string(r.height);
        }
        case ParamTypeColor: {
            const wxColour& c = static_cast<const ColorParam&>(param).GetValue();
            return c.IsOk() ? c.GetAsString(wxC2S_CSS_SYNTAX).ToStdString() : "unset";
        }
        case ParamTypePlusMinusHandle: {
            const lumoPlusMinusHandle& h =
                static_cast<const PlusMinusHandleParam&>(param).GetValue();
            return std::to_string(h.x) + " " + std::to_string(h.y) + " " + std::to_string(h.rad) +
                   " " + std::to_string(h.val);
        }
        case ParamTypeColorExt: {
            const stExtColourInfo& c = static_cast<const ColorExtParam&>(param).GetValue();
            std::string text;
            // The components are 16 bits wide, so a number too large for them shows up as what was
            // left of it. Unused slots are printed too, so a row also checks that they are 0.
            for (int16_t v : c.rgb) {
                text += std::to_string(v) + " ";
            }
            for (int16_t v : c.native) {
                text += std::to_string(v) + " ";
            }
            return text + "mode " + std::to_string(c.mode);
        }
        case ParamTypeControlPoint: {
            const ControlPoint* point = static_cast<const ControlPointParam&>(param).GetValue();
            // The parameter can hold no point at all, and the calls below need one.
            if (!point) {
                return "none";
            }
            std::string text = std::to_string(point->GetNr()) + " at " +
                               std::to_string(point->GetPosition().x) + "," +
                               std::to_string(point->GetPosition().y) + " r" +
                               std::to_string(point->GetRadius()) + "/" +
                               std::to_string(point->GetMaxRadius()) + " [";
            for (size_t i = 0; i < point->GetNrOfCtrls(); ++i) {
                text += std::to_string(point->GetCtrl(i)) + ";";
            }
            stExtColourInfo colour;
            point->GetColour(&colour);
            // Of the colour, just the first RGB and the last native component are shown:
            // (5,6,7),(8,9,10,11) with mode 0 gives "5 11 mode 0".
            return text + "] " + std::to_string(colour.rgb[0]) + " " +
                   std::to_string(colour.native[3]) + " mode " + std::to_string(colour.mode);
        }
        default:
            return "?";
    }
}

// With a result other than 0, Check does not look at value, so refused rows leave it empty.
struct Case {
    const char* text;
    int result;
    const char* value;  // the value afterwards
};

// Makes a new parameter for each row, so no row sees what an earlier one stored. make must return
// an object created with new, because the unique_ptr deletes it.
void Check(const std::function<ParamObject*()>& make, const std::vector<Case>& cases) {
    for (const Case& test : cases) {
        std::unique_ptr<ParamObject> param(make());
        const std::string before = Show(*param);
        EXPECT_EQ(param->SetValue(wxString::FromUTF8(test.text), false), test.result) << test.text;
        EXPECT_EQ(Show(*param), test.result == 0 ? std::string(test.value) : before) << test.text;
    }
}

// Brackets and commas merely separate numbers, so "((3),,4)" reads as 3 and 4, but exactly two
// numbers are required. A blank before a number passes, one after it does not. 4294967297 is 2^32
// + 1, and its low 32 bits leave x = 1. The start value (9,9) differs from the accepted results,
// so a missing write would show.
TEST(ParamTextFormTest, Point) {
    Check([] { return new PointParam(wxPoint(9, 9)); }, {{"(3,4)", 0, "3 4"},
                                                         {"3,4", 0, "3 4"},
                                                         {"((3),,4)", 0, "3 4"},
                                                         {"( 3,-4)", 0, "3 -4"},
                                                         {"(3,4,5)", -1, ""},
                                                         {"(3)", -1, ""},
                                                         {"(a,4)", -1, ""},
                                                         {"(3 ,4)", -1, ""},
                                                         {"", -1, ""},
                                                         {"(4294967297,0)", 0, "1 0"}});
}

// Both kinds need exactly four numbers. The handle's inner brackets group x and y, yet a number
// after the closing bracket still counts as a fifth and is refused.
TEST(ParamTextFormTest, RectangleAndHandle) {
    Check([] { return new RectParam(wxRect(1, 1, 1, 1)); },
          {{"(1,2,3,4)", 0, "1 2 3 4"}, {"(1,2,3)", -1, ""}, {"(1,2,3,4,5)", -1, ""}});
    Check([] { return new PlusMinusHandleParam(); },
          {{"((5,6),7,8)", 0, "5 6 7 8"}, {"((5,6),7)", -1, ""}, {"((5,6),7,8),9", -1, ""}});
    EXPECT_EQ(Show(PlusMinusHandleParam()), "-1 -1 0 0");
}

TEST(ParamTextFormTest, IntegerDoubleBooleanString) {
    // As with points, 2^32 + 1 keeps its low 32 bits and becomes 1. Letters after the digits
    // refuse the whole text instead of ending the number.
    Check([] { return new IntParam(5L); }, {{"12", 0, "12"},
                                            {"-7", 0, "-7"},
                                            {"4294967297", 0, "1"},
                                            {"12abc", -1, ""},
                                            {"", -1, ""}});
    Check([] { return new DoubleParam(1.0); }, {{"2.5", 0, "2.500000"}, {"x", -1, ""}});
    // No row here is refused: "1", "true" and "yes" in exactly this spelling mean true, and the
    // other texts, even " 1" and the empty one, store false. Starting from true, the false rows
    // prove that a write took place.
    Check([] { return new BoolParam(true); }, {{"1", 0, "true"},
                                               {"true", 0, "true"},
                                               {"yes", 0, "true"},
                                               {"TRUE", 0, "false"},
                                               {"Yes", 0, "false"},
                                               {" 1", 0, "false"},
                                               {"0", 0, "false"},
                                               {"", 0, "false"}});
    StringParam text("old");
    EXPECT_EQ(text.SetValue(wxString::FromUTF8("n\xc3\xa9w"), false), 0);
    EXPECT_EQ(text.GetValue(), wxString::FromUTF8("n\xc3\xa9w"));
}

TEST(ParamTextFormTest, Colour) {
    // Components keep their low 8 bits, so 256 becomes 0 and -1 becomes 255. Brackets need not
    // match and a trailing comma adds nothing, but three whole numbers are required, so "12px" is
    // refused.
    Check([] { return new ColorParam(wxColour(1, 2, 3)); },
          {{"(255,128,0)", 0, "rgb(255, 128, 0)"},
           {"255,128,0", 0, "rgb(255, 128, 0)"},
           {"((255,,128)0", 0, "rgb(255, 128, 0)"},
           {"(256,-1,0)", 0, "rgb(0, 255, 0)"},
           {"(1,2,3),", 0, "rgb(1, 2, 3)"},
           {"(1,2)", -1, ""},
           {"(1,2,3,4)", -1, ""},
           {"(12px,2,3)", -1, ""}});
    EXPECT_EQ(Show(ColorParam(wxString("bad"))), "unset");
}

TEST(ParamTextFormTest, ExtendedColour) {
    // Three RGB numbers come first, then a word that sets the mode and how many native numbers
    // must follow: one for Gray, four for CMYK, three for LAB and RGB. Case matters, so "Lab" and
    // "rgb" are refused. 70000 does not fit 16 bits and leaves 70000 - 65536 = 4464. Native slots
    // that the text does not fill end as 0.
    Check([] { return new ColorExtParam(); },
          {{"10,20,30,(Gray,40)", 0, "10 20 30 0 40 0 0 0 mode 2"},
           {"1,2,3,CMYK,4,5,6,7", 0, "1 2 3 0 4 5 6 7 mode 1"},
           {"1,2,3,LAB,70000,-1,6", 0, "1 2 3 0 4464 -1 6 0 mode 3"},
           {"10,20,30,RGB,1,2", -1, ""},
           {"10,20,30,RGB,1,2,3,4", -1, ""},
           {"10,20,30,Lab,1,2,3", -1, ""},
           {"10,20,30,rgb,1,2,3", -1, ""},
           {"10,20,RGB,1,2,3", -1, ""}});
}

TEST(ParamTextFormTest, ControlPoint) {
    // The sixth number says how many control values follow, so a text needs 14 numbers plus that
    // count. The first row has count 2 and 16 numbers. The third also says 2 but gives one value,
    // and its 15 numbers are one short. Negative and huge counts are refused as well.
    Check([] { return new ControlPointParam(); },
          {{"0,(120,80),40,400,2(50,25),2,(128,128,128),(128,0,0,0)", 0,
            "0 at 120,80 r40/400 [50;25;] 128 0 mode 2"},
           {"3,(1,2),3,4,0,0,(5,6,7),(8,9,10,11)", 0, "3 at 1,2 r3/4 [] 5 11 mode 0"},
           {"0,(1,2),3,4,2(50),2,(1,1,1),(1,0,0,0)", -1, ""},
           {"0,(1,2),3,4,0,2,(1,1,1),(1,0,0)", -1, ""},
           {"0,(1,2),3,4,0,2,(1,1,1),(1,0,0,0),9", -1, ""},
           {"0,(1,2),3,4,-1,2,(1,1,1),(1,0,0,0)", -1, ""},
           {"0,(1,2),3,4,2147483647,2,(1,1,1),(1,0,0,0)", -1, ""}});
    // A refused text keeps the held point.
    ControlPoint point(1, wxPoint(5, 6), 7, 8, nullptr);
    ControlPointParam held(&point);
    // The text begins with readable numbers and fails at the count of -2, so the new position
    // (1,2) must not have been stored by then.
    EXPECT_EQ(held.SetValue(wxString("0,(1,2),3,4,-2,(1,1,1),(1,0,0,0)"), false), -1);
    ASSERT_NE(held.GetValue(), nullptr);
    EXPECT_EQ(held.GetValue()->GetPosition(), wxPoint(5, 6));
}

TEST(ParamTextFormTest, ProfileResetsOnAnyText) {
    std::vector<uint32_t> words(kProfileRecordSize / 4, 7);
    ProfileParam profile(reinterpret_cast<const rinmoor2_Profile*>(words.data()), false);
    // The text is not read as profile data: whatever it says, the call returns 0 and leaves the
    // parameter equal to a newly made one, and active.
    EXPECT_EQ(profile.SetValue(wxString("anything"), false), 0);
    EXPECT_TRUE(profile.Equals(std::unique_ptr<ParamObject>(new ProfileParam()).get()));
    EXPECT_TRUE(profile.IsActive());
}

}  // namespace
