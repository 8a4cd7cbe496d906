// The named store: contents, controls, dialogs, iteration and typed access.
#include <gtest/gtest.h>

#include <set>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/params/IntParam.h"
#include "classic/params/ParamWriter.h"
#include "classic/params/PointParam.h"
#include "classic/params/tests/FakeControl.h"

namespace {

TEST(StoreTest, BindingMakesMissingIntegersAndDialogsRestoreOrKeep) {
    DynamicParametersExt store;
    FakeControl control;
    // Binding a control to an unknown name makes an integer of 0. value starts at -1 so that the 0
    // read below must come from the store.
    EXPECT_TRUE(store.SetParamControl("new", &control, false));
    long value = -1;
    EXPECT_TRUE(store.GetIntParam("new", &value));
    EXPECT_EQ(value, 0);
    store.SetIntParam("new", 4, false);
    EXPECT_EQ(store.GetIntParam("new"), 4);
    EXPECT_EQ(store.GetParamControl("new"), &control);
    store.EnableParamControl("new", false);
    EXPECT_FALSE(control.enabled);

    store.SetIntParam("cancelled", 1, false);
    store.SetParamControl("cancelled", &control, false);
    store.SetIntParam("cancelled", 2, false);
    store.SetParamControl("nullBound", nullptr, false);
    store.SetParamControl("temporary", nullptr, true);
    // Cancelling returns each bound parameter to its value at the time of binding: "cancelled" was
    // bound at 1 and goes from 2 back to 1, "new" was made by its binding at 0 and goes from 4
    // back to 0. The controls are let go as well. Names bound to null must pass through without
    // harm.
    store.EndDialog(false);
    EXPECT_EQ(store.GetIntParam("cancelled"), 1);
    EXPECT_EQ(store.GetIntParam("new"), 0);
    EXPECT_EQ(store.GetParamControl("cancelled"), nullptr);

    DynamicParametersExt kept;
    kept.SetParamControl("a", nullptr, false);
    kept.SetParamControl("b", nullptr, true);
    kept.SetIntParam("a", 5, false);
    // Accepting keeps the 5 set after the binding.
    kept.EndDialog(true);
    EXPECT_EQ(kept.GetIntParam("a"), 5);
    std::set<std::string> active;
    for (auto it = kept.begin(true); it != kept.end(); ++it) {
        active.insert(it.GetName().ToStdString());
    }
    EXPECT_EQ(active, std::set<std::string>{"a"}) << "a temporary binding ends inactive";
}

TEST(StoreTest, ContentsOperations) {
    DynamicParametersExt store;
    store.SetIntParam("a", 1, false);
    store.SetDoubleParam("b", 2.0, false);
    // Renaming onto a name in use replaces what was there: the double 2.0 is gone and "b" is now
    // the integer 1.
    EXPECT_TRUE(store.Rename("a", "b"));
    EXPECT_EQ(store.GetParamCount(), 1);
    EXPECT_EQ(store.GetIntParam("b"), 1);
    EXPECT_FALSE(store.Rename("missing", "c"));
    EXPECT_TRUE(store.Rename("b", "b"));
    EXPECT_EQ(store.GetIntParam("b"), 1);

    IntParam outside(7L);
    store.Copy("c", &outside);
    // The store holds its own copy, so a later change to the source does not reach it.
    outside.SetValue(8L);
    EXPECT_EQ(store.GetIntParam("c"), 7);
    EXPECT_TRUE(store.Equals("c", std::make_unique<IntParam>(7L).get()));
    EXPECT_FALSE(store.Equals("missing", &outside));
    EXPECT_FALSE(store.Equals("c", nullptr));
    EXPECT_TRUE(store.Delete("c"));
    EXPECT_FALSE(store.Delete("c"));
    // Setting by text does not make a missing parameter, unlike the typed setters, because a text
    // alone does not tell the kind.
    EXPECT_FALSE(store.SetParamValue("missing", "1", true, true));
    store.Clear();
    EXPECT_EQ(store.GetParamCount(), 0);
    EXPECT_TRUE(store.begin() == store.end());
}

TEST(StoreTest, TypedAccessLeavesOtherKindsAlone) {
    DynamicParametersExt store;
    FakeControl control;
    store.SetDoubleParam("d", 1.5, false);
    long number = 3;
    // A getter of the wrong kind reports false and leaves the output alone, and the form that
    // returns the value gives 0. The integer setter likewise leaves the double as it is.
    EXPECT_FALSE(store.GetIntParam("d", &number));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(store.GetIntParam("d"), 0);
    store.SetIntParam("d", 5, true);
    EXPECT_EQ(store.GetDoubleParam("d"), 1.5);
    EXPECT_EQ(store.GetColorParam("missing"), wxColour(0, 0, 0, 255));
    EXPECT_EQ(store.GetRectParam("missing"), wxRect(0, 0, 0, 0));
    EXPECT_EQ(store.GetControlPointParam("missing"), nullptr);
    EXPECT_TRUE(store.GetColorExtParam("missing", nullptr) == false);

    store.SetIntParam("n", 5, true);  // new: inactive, nobody told
    store.SetParamControl("n", &control, false);
    // 0x100000005 is 4294967301. The store keeps its low 32 bits, which are 5 again, while the
    // control is told the full number. The push takes place even though the stored value looks
    // unchanged.
    store.SetIntParam("n", 0x100000005L, true);
    EXPECT_EQ(store.GetIntParam("n"), 5);
    ASSERT_EQ(control.pushes.size(), 1u);
    EXPECT_EQ(control.pushes[0].name, "n");
    EXPECT_EQ(control.pushes[0].value, std::to_string(0x100000005L));

    store.SetSizeParam("s", wxSize(1, 2));
    store.SetParamControl("s", &control, false);
    store.SetSizeParam("s", wxSize(3, 4));
    store.SetRectParam("r", wxRect(1, 2, 3, 4));
    store.SetParamControl("r", &control, false);
    store.SetRectParam("r", wxRect(5, 6, 7, 8));
    EXPECT_EQ(control.pushes.size(), 1u) << "sizes and rectangles never push";
    EXPECT_EQ(store.GetSizeParam("s"), wxSize(3, 4));

    // The request for 500 goes through the bound control, and the store takes the 100 the control
    // allows. Without a control, as for "unbound" below, the call changes nothing.
    control.clampTo = 100;
    store.SetCtrlIntParam("n", 500);
    EXPECT_EQ(store.GetIntParam("n"), 100);
    store.SetIntParam("unbound", 1, false);
    store.SetCtrlIntParam("unbound", 9);
    EXPECT_EQ(store.GetIntParam("unbound"), 1);
}

TEST(StoreTest, AncestorControlsShowInactiveValues) {
    DynamicParametersExt store;
    FakeControl group;
    FakeControl own;
    // Nothing is bound to "a.b.c" itself, so its values go to the control of "a.b", under the
    // parameter's full name and without the brackets of the text. Setting with false as the last
    // argument pushes nothing, which is why one push is expected first.
    store.SetParamControl("a.b", &group, false);
    store.SetParamControl("a", &own, false);
    store.SetPointParam("a.b.c", wxPoint(0, 0), false);
    store.SetParamValue("a.b.c", "(3,4)", true, true);
    ASSERT_EQ(group.pushes.size(), 1u);
    EXPECT_EQ(group.pushes[0].name, "a.b.c");
    EXPECT_EQ(group.pushes[0].value, "3,4");
    store.SetPointParam("a.b.c", wxPoint(5, 6), true);
    EXPECT_EQ(group.pushes.size(), 2u);
    EXPECT_EQ(group.pushes[1].value, "5,6");

    store.SetPointParam("x.y", wxPoint(), false);
    store.SetParamControl("x", &own, false);
    store.SetParamValue("x.y", "(1,1)", true, true);
    // own is bound to "a" too, so this also shows that none of the "a.b.c" values went there.
    EXPECT_TRUE(own.pushes.empty()) << "a single-component ancestor never receives values";

    FakeControl direct;
    // Once the parameter has a control of its own, that one gets the value and the group is passed
    // over: its count stays at 2.
    store.SetParamControl("a.b.c", &direct, false);
    store.SetParamValue("a.b.c", "(7,8)", true, true);
    EXPECT_EQ(group.pushes.size(), 2u);
    ASSERT_EQ(direct.pushes.size(), 1u);
    EXPECT_EQ(direct.pushes[0].value, "7,8");

    store.SetStringParam("a.b.s", "t", false);
    store.SetParamValue("a.b.s", "u", true, true);
    ASSERT_EQ(group.pushes.size(), 3u);
    EXPECT_EQ(group.pushes[2].name, "") << "strings are pushed under the empty name";
}

TEST(StoreTest, IterationByPrefixAndState) {
    DynamicParametersExt store;
    for (const char* name : {"A.B.x", "A.C.y", "A.Bz", "Q"}) {
        store.SetIntParam(name, 1, false);
    }
    store.SetParamControl("A.C.y", nullptr, false);
    std::set<std::string> prefixed, inactive, all;
    // The prefix is compared as plain text and need not end at a dot, so "A.B" finds "A.Bz" as
    // well as "A.B.x".
    for (auto it = store.begin("A.B"); it != store.end(); it++) {
        prefixed.insert(it.GetName().ToStdString());
    }
    for (auto it = store.begin(false); it != store.end(); ++it) {
        inactive.insert(it.GetName().ToStdString());
        EXPECT_FALSE((*it)->IsActive());
    }
    for (auto it = store.begin(); it != store.end(); ++it) {
        all.insert(it.GetName().ToStdString());
    }
    EXPECT_EQ(prefixed, (std::set<std::string>{"A.B.x", "A.Bz"}));
    EXPECT_EQ(inactive, (std::set<std::string>{"A.B.x", "A.Bz", "Q"}));
    EXPECT_EQ(all.size(), 4u);
}

TEST(StoreTest, IgnoreBracketRestoresEveryValue) {
    DynamicParametersExt store;
    FakeControl control;
    store.SetIntParam("a", 1, false);
    store.SetIntParam("b", 1, false);
    // Both values are kept as 1 here. "a" returns to that 1 at the end, but binding "b" in between
    // keeps its value anew, so "b" goes from 3 back to 2 and not to 1.
    store.BeginIgnore();
    store.SetIntParam("a", 2, false);
    store.SetIntParam("b", 2, false);
    store.SetParamControl("b", &control, false);  // a newer backup, at 2
    store.SetIntParam("b", 3, false);
    store.EndIgnore();
    EXPECT_EQ(store.GetIntParam("a"), 1);
    EXPECT_EQ(store.GetIntParam("b"), 2);
}

TEST(StoreTest, DescriptorGetsActiveParametersOrAll) {
    FakeHost host;
    DynamicParametersExt store;
    store.SetIntParam("inactive", 1, false);
    store.SetIntParam("active", 2, false);
    store.SetParamControl("active", nullptr, false);
    // No control is bound to the profile, yet it is expected in the pass for active parameters
    // too: setting a profile makes it active.
    store.SetProfileParam("profile", nullptr, false);
    for (bool all : {false, true}) {
        ParamWriter writer(host.WriteProcs(), host.Handles());
        writer.openDescriptor();
        EXPECT_EQ(store.WriteParamsToDescriptor(&writer, all), 0);
        const auto& items = host.DescriptorItems(writer.closeDescriptor());
        std::set<std::string> texts;
        for (const auto& item : items) {
            // Twelve characters are just enough to tell the items apart: "int:active=2" is
            // complete, "int:inactive" stops before "=", and of the long profile text the kind and
            // name remain.
            texts.insert(item.bytes.substr(0, 12));
        }
        std::set<std::string> expected{std::string("int:active=2"), std::string("prof:profile")};
        if (all) {
            expected.insert("int:inactive");
        }
        EXPECT_EQ(texts, expected) << all;
    }
}

}  // namespace
