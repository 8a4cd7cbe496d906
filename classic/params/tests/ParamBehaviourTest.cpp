// Binding, control pushes, backups, copies, equality and preference forms.
#include <gtest/gtest.h>

#include <memory>

#include <wx/fileconf.h>
#include <wx/sstream.h>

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
#include "classic/params/tests/FakeControl.h"

namespace {

TEST(ParamBehaviourTest, TextWithUpdatePushesOnlyWhenActiveAndBound) {
    FakeControl control;
    IntParam number(1L);
    // No control is bound yet, so the update flag has nothing to push to.
    number.SetValue(wxString("12"), true);
    EXPECT_TRUE(control.pushes.empty());
    number.SetControl(&control, false);
    number.SetValue(wxString("12"), true);
    ASSERT_EQ(control.pushes.size(), 1u);
    // A push from SetValue doesn't carry the parameter's name: it goes out under the empty name,
    // or under a component name such as x or r.
    EXPECT_EQ(control.pushes[0].name, "");
    EXPECT_EQ(control.pushes[0].type, ParamTypeInt);
    EXPECT_EQ(control.pushes[0].value, "12");
    // One call doesn't ask for an update and the other has a text that is no number; neither adds
    // a push.
    number.SetValue(wxString("13"), false);
    number.SetValue(wxString("bad"), true);
    EXPECT_EQ(control.pushes.size(), 1u);

    PointParam point;
    point.SetControl(&control, false);
    point.SetValue(wxString("(3,4)"), true);
    ColorParam colour;
    colour.SetControl(&control, false);
    // The blue value is cut to 8 bits: 300 - 256 = 44.
    colour.SetValue(wxString("(1,2,300)"), true);
    BoolParam flag;
    flag.SetControl(&control, false);
    flag.SetValue(wxString("yes"), true);
    StringParam text;
    text.SetControl(&control, false);
    text.SetValue(wxString::FromUTF8("\xc3\xa9t\xc3\xa9"), true);
    ColorExtParam ext;
    ext.SetControl(&control, false);
    ext.SetValue(wxString("9,8,7,Gray,6"), true);

    std::vector<std::string> seen;
    for (const FakeControl::Push& push : control.pushes) {
        seen.push_back(push.name + ":" + std::to_string(push.type) + ":" + push.value);
    }
    // Name, type and value of each push, in order. The point and the colour arrive as one integer
    // per component, while the other kinds arrive as one value of their own type.
    EXPECT_EQ(seen, (std::vector<std::string>{":1:12", "x:1:3", "y:1:4", "r:1:1", "g:1:2", "b:1:44",
                                              ":2:true", ":8:\xc3\xa9t\xc3\xa9", ":20:9 mode 2"}));
}

TEST(ParamBehaviourTest, UpdateControlNamesTheParameter) {
    FakeControl control;
    // In contrast to SetValue, UpdateControl passes on the name for the number and the colour, and
    // sends the colour as one value. The plus-minus handle and the control point push nothing and
    // a null control is ignored, so six calls leave three pushes.
    IntParam(4L).UpdateControl("a.b", &control);
    ColorParam(wxColour(1, 2, 3)).UpdateControl("a.c", &control);
    StringParam("s").UpdateControl("a.s", &control);
    PlusMinusHandleParam().UpdateControl("a.h", &control);
    ControlPointParam().UpdateControl("a.p", &control);
    IntParam(4L).UpdateControl("a.b", nullptr);
    ASSERT_EQ(control.pushes.size(), 3u);
    EXPECT_EQ(control.pushes[0].name, "a.b");
    EXPECT_EQ(control.pushes[1].name, "a.c");
    EXPECT_EQ(control.pushes[1].type, ParamTypeColor);
    EXPECT_EQ(control.pushes[2].name, "") << "strings are pushed under the empty name";
}

TEST(ParamBehaviourTest, BindingBacksUpAndReleasingRestores) {
    FakeControl control;
    IntParam temporary(1L);
    // With true the binding is temporary: the value 1 is set aside, and the matching
    // ResetControl(true) brings it back and makes the parameter inactive.
    temporary.SetControl(&control, true);
    temporary.SetValue(2L);
    temporary.ResetControl(true);
    EXPECT_EQ(temporary.GetValue(), 1);
    EXPECT_FALSE(temporary.IsActive());

    IntParam kept(1L);
    kept.SetControl(&control, false);
    kept.SetValue(2L);
    // With false the new value stays, and the parameter remains active though it has no control
    // any more.
    kept.ResetControl(false);
    EXPECT_EQ(kept.GetValue(), 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(kept.GetControl(), nullptr);

    StringParam text("a");
    // Nothing has been backed up yet, so the restore must leave the value alone.
    text.RestoreVal();
    EXPECT_EQ(text.GetValue(), "a");
    text.BackupVal();
    text.SetValue(wxString("b"), false);
    text.RestoreVal();
    EXPECT_EQ(text.GetValue(), "a");
    // The restore above used up the backup; otherwise the next one would go back to "a".
    text.SetValue(wxString("c"), false);
    text.RestoreVal();
    EXPECT_EQ(text.GetValue(), "c") << "one backup restores once";
}

TEST(ParamBehaviourTest, CopiesAreEqualInactiveAndIndependent) {
    FakeControl control;
    std::vector<std::unique_ptr<ParamObject>> params;
    params.emplace_back(new IntParam(3L));
    params.emplace_back(new BoolParam(true));
    params.emplace_back(new DoubleParam(0.25));
    params.emplace_back(new PointParam(wxPoint(1, 2)));
    params.emplace_back(new SizeParam(wxSize(3, 4)));
    params.emplace_back(new RectParam(wxRect(1, 2, 3, 4)));
    params.emplace_back(new ColorParam(wxColour(1, 2, 3)));
    params.emplace_back(new StringParam("s"));
    params.emplace_back(new ColorExtParam());
    params.emplace_back(new ProfileParam());
    for (const auto& param : params) {
        // Bound first, so that a copy which took over the control or the active state would show.
        // The profile is the exception: its copy is active.
        param->SetControl(&control, false);
        std::unique_ptr<ParamObject> copy(param->Copy());
        EXPECT_TRUE(param->Equals(copy.get())) << param->GetType();
        EXPECT_EQ(copy->GetControl(), nullptr);
        EXPECT_EQ(copy->IsActive(), param->GetType() == ParamTypeProfile) << param->GetType();
    }
    // The kind counts as well as the value: an integer 3 and a double 3.0 are not equal.
    EXPECT_FALSE(IntParam(3L).Equals(std::unique_ptr<ParamObject>(new DoubleParam(3.0)).get()));
    DoubleParam nan(std::nan(""));
    // NaN differs from itself, so Equals has to compare the values here and can't stop at the same
    // address.
    EXPECT_FALSE(nan.Equals(&nan));
    EXPECT_FALSE(
        ColorParam(wxColour(1, 2, 3, 255))
            .Equals(std::unique_ptr<ParamObject>(new ColorParam(wxColour(1, 2, 3, 254))).get()));

    // The fourth components differ, 9 from 0 and 4 from 5. In mode 0 they don't count; in mode 1
    // the same pair is unequal.
    stExtColourInfo rgbA{{1, 2, 3, 9}, {1, 2, 3, 4}, 0};
    stExtColourInfo rgbB{{1, 2, 3, 0}, {1, 2, 3, 5}, 0};
    EXPECT_TRUE(ColorExtParam(&rgbA).Equals(std::make_unique<ColorExtParam>(&rgbB).get()));
    rgbA.mode = rgbB.mode = 1;
    EXPECT_FALSE(ColorExtParam(&rgbA).Equals(std::make_unique<ColorExtParam>(&rgbB).get()));

    ControlPoint point(2);
    ControlPointParam held(&point);
    std::unique_ptr<ParamObject> copy(held.Copy());
    // Equal content isn't enough here: the copy was made from the same point and is still unequal,
    // while the parameter equals itself.
    EXPECT_FALSE(held.Equals(copy.get()));
    EXPECT_TRUE(held.Equals(&held));
    point.SetCtrl(size_t(0), 5);
    EXPECT_EQ(held.GetValue()->GetCtrl(0), 0) << "the parameter holds its own copy";
}

TEST(ParamBehaviourTest, PreferencesRoundTrip) {
    wxStringInputStream empty(wxString{});
    // Built on an empty stream, so the test starts without stored settings and needs no file.
    wxFileConfig config(empty);
    BoolParam(true).WriteToConfig(&config, "b");
    ColorParam(wxColour(255, 128, 0)).WriteToConfig(&config, "c");
    stExtColourInfo grey{{128, 128, 128, 0}, {128, 0, 0, 0}, 2};
    ColorExtParam(&grey).WriteToConfig(&config, "x");
    // Mode 5 has no name to write, so the text ends after the RGB part and its comma. Gray, mode
    // 2, writes its name and a single component.
    stExtColourInfo odd{{1, 2, 3, 0}, {0, 0, 0, 0}, 5};
    ColorExtParam(&odd).WriteToConfig(&config, "odd");
    PointParam(wxPoint(-1, 2)).WriteToConfig(&config, "p");
    PlusMinusHandleParam().WriteToConfig(&config, "h");
    DoubleParam(2.5).WriteToConfig(&config, "d");
    IntParam(-4L).WriteToConfig(&config, "i");

    wxString text;
    EXPECT_TRUE(config.Read("b", &text) && text == "1");
    EXPECT_TRUE(config.Read("c", &text) && text == "(255,128,0)");
    EXPECT_TRUE(config.Read("x", &text) && text == "128,128,128,Gray,128");
    EXPECT_TRUE(config.Read("odd", &text) && text == "1,2,3,");
    EXPECT_TRUE(config.Read("p", &text) && text == "(-1,2)");
    EXPECT_TRUE(config.Read("h", &text) && text == "((-1,-1),0,0)");

    BoolParam flag(false);
    flag.ReadFromConfig(&config, "b");
    EXPECT_TRUE(flag.GetValue());
    // The flag is true at this point, so false shows that the read replaced it.
    flag.ReadFromConfig(&config, "missing");
    EXPECT_FALSE(flag.GetValue()) << "a missing key reads as the empty text";
    ColorParam colour(wxColour(9, 9, 9));
    colour.ReadFromConfig(&config, "c");
    EXPECT_EQ(colour.GetValue(), wxColour(255, 128, 0));
    // The empty text is no colour, so the held one stays. The flag above turned false and the
    // string below turns empty instead, so a default must be set after the read, not before it.
    colour.ReadFromConfig(&config, "missing");
    EXPECT_EQ(colour.GetValue(), wxColour(255, 128, 0));
    ColorExtParam ext;
    ext.ReadFromConfig(&config, "x");
    EXPECT_TRUE(ext.Equals(std::make_unique<ColorExtParam>(&grey).get()));
    PointParam point;
    point.ReadFromConfig(&config, "p");
    EXPECT_EQ(point.GetValue(), wxPoint(-1, 2));
    DoubleParam number;
    number.ReadFromConfig(&config, "d");
    EXPECT_EQ(number.GetValue(), 2.5);
    IntParam integer;
    integer.ReadFromConfig(&config, "i");
    EXPECT_EQ(integer.GetValue(), -4);
    StringParam missing("kept");
    missing.ReadFromConfig(&config, "missing");
    EXPECT_EQ(missing.GetValue(), "");
}

}  // namespace
