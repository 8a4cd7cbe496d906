// Pellow's parameter store: forwarding, dialogs, blocks (whole and damaged), parameter sets
// in the preferences and the host kinds.
#include <gtest/gtest.h>

#include <wx/fileconf.h>

#include "classic/params/ByteOrder.h"
#include "plugin/pellow/src/app/ParamObjects.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/app/tests/RecordingControl.h"

namespace {

using pellow::ParameterStore;
using pellow_app_test::RecordingControl;

// Lists the entries at the root, sorted so that tests can compare them with a fixed list. The dots
// and brackets in a name are plain characters to wxConfig, which splits paths at slashes, so
// "F[S].F.x" is one root entry.
std::vector<wxString> Keys(wxConfigBase& config) {
    std::vector<wxString> keys;
    wxString key;
    long cookie = 0;
    for (bool more = config.GetFirstEntry(key, cookie); more;
         more = config.GetNextEntry(key, cookie)) {
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Makes a handle whose x tells it apart from others; the fields not set here stay zero.
lumoVelmHandle HandleAt(int x) {
    lumoVelmHandle handle{};
    handle.kind = 1;
    handle.active = 1;
    handle.handle.x = x;
    handle.handle.brightness = 50;
    return handle;
}

// When a value has no control of its own, the store drops the last part of the name and tries
// again. "A.B.C" therefore reaches a control bound to "A.B", but not one bound to "A". The control
// receives the full name and the type of the value that changed, not those of the parameter it is
// bound to.
TEST(PellowParameterStore, ValuesReachTheirOwnOrTheNearestEnclosingControl) {
    ParameterStore store;
    RecordingControl control;
    store.SetIntParam("A.B.C", 3L, false);
    store.SetIntParam("A.B", 1L, false);
    store.SetIntParam("A", 1L, false);
    store.SetParamControl("A", &control, false);
    EXPECT_TRUE(store.SetParamValue("A.B.C", "4", true, true));
    EXPECT_TRUE(control.calls.empty()) << "the outermost name is never tried";
    store.SetParamControl("A.B", &control, false);
    store.SetParamValue("A.B.C", "5", true, true);
    ASSERT_EQ(control.calls.size(), 1u);
    EXPECT_EQ(control.calls[0].name, "A.B.C");
    EXPECT_EQ(control.calls[0].type, 1);
    EXPECT_FALSE(store.SetParamValue("nope", "1", true, true));

    store.SetPointParam("A.B.P", wxPoint(0, 0), false);
    control.calls.clear();
    // Binding null removes the control from "A.B". "A" is still bound, but as the outermost name
    // it is not asked, so the change below stays silent.
    store.SetParamControl("A.B", nullptr, false);
    store.SetPointParam("A.B.P", wxPoint(1, 2), true);
    EXPECT_TRUE(control.calls.empty());
}

// Follows one value through the ways an edit can be undone or kept: a dialog ended with false
// returns to the value at binding, one ended with true keeps the edit, and a BeginIgnore and
// EndIgnore pair drops what was set between them.
TEST(PellowParameterStore, DialogsAndBracketsRestore) {
    ParameterStore store;
    RecordingControl control;
    store.SetIntParam("F.v", 5L, false);
    // The backup of 5 is taken here, so the binding has to come before the edit to 7.
    store.SetParamControl("F.v", &control, true);
    store.SetIntParam("F.v", 7L, false);
    store.EndDialog(false);
    EXPECT_EQ(store.GetIntParam("F.v"), 5);
    EXPECT_EQ(store.GetParamControl("F.v"), nullptr);

    store.SetParamControl("F.v", &control, true);
    store.SetIntParam("F.v", 7L, false);
    store.EndDialog(true);
    EXPECT_EQ(store.GetIntParam("F.v"), 7);

    store.BeginIgnore();
    store.SetIntParam("F.v", 9L, false);
    store.EndIgnore();
    EXPECT_EQ(store.GetIntParam("F.v"), 7);

    store.SetIntParam("F.w", 1L, false);
    // Renaming onto a name that is already held replaces that parameter: "F.w" had 1, and
    // afterwards a single parameter is left with 7.
    EXPECT_TRUE(store.Rename("F.v", "F.w"));
    EXPECT_EQ(store.GetParamCount(), 1);
    EXPECT_EQ(store.GetIntParam("F.w"), 7);
    // Iterating with true visits active parameters only. The dialog binding was released above, so
    // there are none and begin equals end.
    EXPECT_TRUE(store.begin(true) == store.end());
}

// A block starts with three 8-byte little-endian numbers: total size, used size and entry count.
// The first entry follows at offset 24. The Boolean "abc" takes 30 bytes, which gives a used size
// of 24 + 30 = 54, and the total is 8 more. The histogram is left out, so the count is 1.
TEST(PellowParameterStore, BlocksHoldValuesAndHandlesButNoHistograms) {
    ParameterStore store;
    store.SetBoolParam("abc", true, false);
    store.SetHistogramParam("h", nullptr);
    ParamBlockBytes block;
    store.StoreParams("", &block);
    EXPECT_EQ(GetLE(block.data(), 8), 62u);
    EXPECT_EQ(GetLE(block.data() + 8, 8), 54u);
    EXPECT_EQ(GetLE(block.data() + 16, 8), 1u);

    const lumoVelmHandle handle = HandleAt(40);
    store.SetVelmHandleParam(pellow::HandleName("lumo::Velm", 0), &handle, false);
    const unsigned char bytes[3] = {1, 2, 3};
    store.SetBinaryParam("lumo::Velm.bytes", bytes, 3);
    store.SetIntParam("lumo::Velm.HandleCount", 1L, false);
    // Storing by filter name picks the three parameters below "lumo::Velm" and leaves "abc" out.
    // The same block object is reused, and its old content does not add to the count.
    store.StoreParams("lumo::Velm", &block);
    EXPECT_EQ(GetLE(block.data() + 16, 8), 3u);

    ParameterStore loaded;
    loaded.LoadParams(&block, false);
    EXPECT_EQ(loaded.GetParamCount(), 3);
    EXPECT_EQ(loaded.GetVelmHandleParam("lumo::Velm.Handle[0]").handle.x, 40);
    EXPECT_EQ(loaded.GetIntParam("lumo::Velm.HandleCount"), 1);
    size_t length = 0;
    // With a null data pointer the getter still reports the length.
    EXPECT_TRUE(loaded.GetBinaryParam("lumo::Velm.bytes", nullptr, &length));
    EXPECT_EQ(length, 3u);
}

// Overwrites one field at a time in a valid block and loads the result. The exact outcome is left
// open; a load has to return, and it may not produce more parameters than the three that were
// stored.
TEST(PellowParameterStore, DamagedBlocksAreReadNoFurtherThanTheirBytes) {
    ParameterStore store;
    store.SetIntParam("F.a", 1L, false);
    const lumoVelmHandle handle = HandleAt(7);
    store.SetVelmHandleParam("F.Handle[0]", &handle, false);
    store.SetIntParam("F.z", 2L, false);
    ParamBlockBytes good;
    store.StoreParams("", &good);
    // Size of the first entry, needed for the row that adds 2^32 to it. Cut to 32 bits that sum
    // equals the true size again, so a comparison in a narrower type would accept it.
    const uint64_t first = GetLE(good.data() + 24, 8);

    struct Damage {
        const char* what;
        size_t at;
        uint64_t value;
        int width;
    };
    // Offsets 0, 8 and 16 hit the header; 24 and 32 hit the first entry's size and name length.
    // The last row changes a single byte within the first entry.
    const Damage rows[] = {
        {"count far past the entries", 16, 0x7fffffffull, 8},
        {"negative count", 16, 0xffffffffffffffffull, 8},
        {"used size past the bytes", 8, 1ull << 40, 8},
        {"total size past the bytes", 0, 1ull << 62, 8},
        {"entry size far past the block", 24, 1ull << 63, 8},
        {"entry size wrapping 32 bits", 24, (1ull << 32) + first, 8},
        {"entry size zero", 24, 0, 8},
        {"name length past the entry", 32, 1ull << 40, 8},
        {"name without its end", 24 + 24 + 2, 'x', 1},
    };
    for (const Damage& row : rows) {
        SCOPED_TRACE(row.what);
        // Starts from the undamaged block again, so the damage of different rows does not add up.
        ParamBlockBytes block = good;
        PutLE(block.data() + row.at, row.value, row.width);
        ParameterStore loaded;
        loaded.LoadParams(&block, true);
        EXPECT_LE(loaded.GetParamCount(), 3);
    }
    // The header still promises the full size and three entries, but half of the bytes are gone.
    // At most two parameters may come out.
    ParamBlockBytes cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    ParameterStore loaded;
    loaded.LoadParams(&cut, false);
    EXPECT_LE(loaded.GetParamCount(), 2);
}

// A set is written under keys made of the filter, the set name in brackets and the full parameter
// name. Handles, values below a handle and parameters of other filters are skipped, so of the four
// parameters just "F.x" is written.
TEST(PellowParameterStore, SetsKeepTheFiltersValuesButNoControlPoints) {
    ParameterStore store;
    store.SetIntParam("F.x", 3L, false);
    store.SetDoubleParam("F.Handle[0].Structure", 0.5, false);
    const lumoVelmHandle handle = HandleAt(1);
    store.SetVelmHandleParam("F.Handle[0]", &handle, false);
    store.SetIntParam("G.y", 1L, false);
    wxFileConfig config("t", "t", "", "", 0);
    store.StoreParams("F", wxString("S"), &config);
    EXPECT_EQ(Keys(config), std::vector<wxString>{"F[S].F.x"});

    // Adds two keys that are not parameter values. Loading must take 8 for "F.x" and must not turn
    // the ".fixmode" or ".values" keys into parameters, which the count of 1 checks.
    config.Write("F[S].F.x", "8");
    config.Write("F[S].F.x.fixmode", "1");
    config.Write("F[S].values", "1");
    ParameterStore loaded;
    loaded.SetIntParam("F.x", 0L, false);
    loaded.LoadParams("F", wxString("S"), &config);
    EXPECT_EQ(loaded.GetIntParam("F.x"), 8);
    EXPECT_EQ(loaded.GetParamCount(), 1);
}

// Loading normally fills parameters that exist. A key without one is turned into a new parameter
// when an ancestor with a control is held: "F.A" is, so "F.A.P" and "F.A.N" are made, while
// "F.Q.R" is dropped. The kind follows from the text: "(3,4)" becomes a point and "7" an integer.
TEST(PellowParameterStore, SetEntriesBelowABoundAncestorAreMade) {
    ParameterStore store;
    RecordingControl control;
    store.SetIntParam("F.A", 1L, false);
    store.SetParamControl("F.A", &control, false);
    wxFileConfig config("t", "t", "", "", 0);
    config.Write("F[S].F.A.P", "(3,4)");
    config.Write("F[S].F.A.N", "7");
    config.Write("F[S].F.Q.R", "7");
    store.LoadParams("F", wxString("S"), &config);
    EXPECT_EQ(store.GetPointParam("F.A.P"), wxPoint(3, 4));
    EXPECT_EQ(store.GetIntParam("F.A.N"), 7);
    // The new parameter takes over the control of its ancestor, and that control is told about
    // both new values.
    EXPECT_EQ(store.GetParamControl("F.A.N"), &control);
    EXPECT_EQ(store.GetParamCount(), 3) << "no ancestor of F.Q.R is held";
    std::vector<std::string> names;
    for (const auto& call : control.calls) {
        names.push_back(call.name);
    }
    // Sorted because the order of the notifications is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"F.A.N", "F.A.P"}));
}

// Deleting goes by the parameters the store holds, not by the keys found under the set. "F.x" and
// "F.y" go; "F.z" stays because the store does not hold it. "F.SliderBaseEffect" stays although it
// is held, and so do the ".fixmode" and ".values" keys.
TEST(PellowParameterStore, DeletingASetSparesWhatItDoesNotHold) {
    ParameterStore store;
    store.SetIntParam("F.x", 1L, false);
    store.SetIntParam("F.y", 1L, false);
    store.SetIntParam("F.SliderBaseEffect", 1L, false);
    wxFileConfig config("t", "t", "", "", 0);
    for (const char* key : {"F[S].F.x", "F[S].F.y", "F[S].F.z", "F[S].F.SliderBaseEffect",
                            "F[S].F.x.fixmode", "F[S].values"}) {
        config.Write(key, "1");
    }
    store.DeleteParams("F", wxString("S"), &config);
    EXPECT_EQ(Keys(config), (std::vector<wxString>{"F[S].F.SliderBaseEffect", "F[S].F.x.fixmode",
                                                   "F[S].F.z", "F[S].values"}));

    // Leaves a set with no parameter values, just its two extra keys. Even with a held parameter
    // named "F.x.fixmode", both keys survive the deletion.
    wxFileConfig onlyMarks("t", "t", "", "", 0);
    onlyMarks.Write("F[S].F.x.fixmode", "1");
    onlyMarks.Write("F[S].F.x", "1");
    onlyMarks.DeleteEntry("F[S].F.x");
    onlyMarks.Write("F[S].values", "1");
    store.SetIntParam("F.x.fixmode", 1L, false);
    store.DeleteParams("F", wxString("S"), &onlyMarks);
    EXPECT_EQ(Keys(onlyMarks).size(), 2u);
}

// Covers handles as parameters: binding them, reaching them by reference, and using names that are
// missing or belong to another kind.
TEST(PellowParameterStore, HandlesBindNotifyAndMissingNamesGetTheirOwnRecord) {
    ParameterStore store;
    RecordingControl control;
    const lumoVelmHandle first = HandleAt(1);
    const lumoVelmHandle second = HandleAt(2);
    store.SetVelmHandleParam("F.Handle[0]", &first, true, &control, false);
    EXPECT_TRUE(control.calls.empty()) << "a new handle tells nobody";
    // The handle exists now, so this change is reported, with type 21. The backup taken at binding
    // still has x=1, which is what EndDialog(false) brings back.
    store.SetVelmHandleParam("F.Handle[0]", &second, true, &control, false);
    ASSERT_EQ(control.calls.size(), 1u);
    EXPECT_EQ(control.calls[0].name, "F.Handle[0]");
    EXPECT_EQ(control.calls[0].type, 21);
    store.EndDialog(false);
    EXPECT_EQ(store.GetVelmHandleParam("F.Handle[0]").handle.x, 1) << "backed up at binding";

    // The reference gives access to the stored handle itself, so a write through it shows up in
    // the next read.
    pellow::VelmHandleRef held = store.GetVelmHandleParamPtr("F.Handle[0]");
    held->handle.x = 9;
    EXPECT_EQ(store.GetVelmHandleParam("F.Handle[0]").handle.x, 9);

    pellow::VelmHandleRef missing = store.GetVelmHandleParamPtr("F.Handle[5]");
    EXPECT_FALSE(missing.held());
    EXPECT_EQ(missing->kind, 0u);
    missing->kind = 3;
    missing->handle.x = 77;
    pellow::VelmHandleRef again = store.GetVelmHandleParamPtr("F.Handle[6]");
    EXPECT_EQ(again->kind, 0u);
    EXPECT_EQ(again->handle.x, 0);

    // A handle or a histogram does not replace a parameter of another kind. The integer keeps its
    // 4, and the failing getter leaves the caller's record as it was.
    store.SetIntParam("F.n", 4L, false);
    store.SetVelmHandleParam("F.n", &first, true);
    store.SetHistogramParam("F.n", nullptr);
    EXPECT_EQ(store.GetIntParam("F.n"), 4);
    lumoVelmHandle untouched = HandleAt(3);
    EXPECT_FALSE(store.GetVelmHandleParam("F.n", &untouched));
    EXPECT_EQ(untouched.handle.x, 3);
    // The last part of this text is not a number, and the handle then reads with kind 0 instead of
    // the 5 at the front.
    store.SetVelmHandleParam("F.t", wxString("(5,1,1,2,bad)"));
    EXPECT_EQ(store.GetVelmHandleParam("F.t").kind, 0u);
}

TEST(PellowParameterStore, HistogramsAreCopiedAndShown) {
    ParameterStore store;
    std::vector<double> bins[3];
    for (auto& channel : bins) {
        channel.assign(256, 0.5);
    }
    _lumoHistogram histogram{
        3, 256, {bins[0].data(), bins[1].data(), bins[2].data(), nullptr}, nullptr};
    store.SetHistogramParam("F.hist", &histogram);
    // Changed after the store was given the histogram. The copy read back must still have 0.5
    // here, so the caller's arrays may change or go away afterwards.
    bins[1][10] = 9;
    std::vector<std::vector<double>> copy;
    ASSERT_TRUE(store.GetHistogramParam("F.hist", &copy));
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(copy[1][10], 0.5);

    RecordingControl control;
    store.SetParamControl("F.hist", &control, false);
    // A null histogram clears the bins and is reported to the control as a change of type 12. The
    // parameter remains: the getter still succeeds, with no channels.
    store.SetHistogramParam("F.hist", nullptr);
    ASSERT_EQ(control.calls.size(), 1u);
    EXPECT_EQ(control.calls[0].type, 12);
    ASSERT_TRUE(store.GetHistogramParam("F.hist", &copy));
    EXPECT_TRUE(copy.empty());
}

}  // namespace
