// Control-point handles: entry sizes by kind, the text form and the carried fields.
#include <gtest/gtest.h>

#include <vector>

#include "classic/params/ByteOrder.h"
#include "plugin/pellow/src/app/VelmHandleParam.h"
#include "plugin/pellow/src/app/tests/RecordingControl.h"

namespace {

// Fills the thirteen handle values with non-zero numbers whatever the kind, so a test can tell a
// field that was left alone from one that was cleared.
lumoVelmHandle Handle(uint32_t kind) {
    lumoVelmHandle handle{};
    handle.kind = kind;
    handle.active = 1;
    handle.handle = {10, 20, 30.5f, 1, 2, 3, 4, 5, 6, 7, 8, 99, 1};
    return handle;
}

// Sizes the buffer from GetParamEntrySpace first, because WriteParamEntry is given no length and
// relies on the caller for room.
std::vector<unsigned char> EntryOf(const VelmHandleParam& param, const wxString& name) {
    std::vector<unsigned char> bytes(static_cast<size_t>(param.GetParamEntrySpace(name)));
    EXPECT_EQ(param.WriteParamEntry(reinterpret_cast<_ParamEntry*>(bytes.data()), name), 0);
    return bytes;
}

TEST(PellowVelmHandle, EntrySizeFollowsTheKind) {
    // An entry has 43 bytes before the kind's own values. Kind 5 adds x, y and size at four bytes
    // each, 43 + 12 = 55; kind 2 adds all thirteen values, 43 + 52 = 95. Kinds 0 and 9 add nothing
    // and stay at 43.
    const struct {
        uint32_t kind;
        long size;
    } rows[] = {{5, 55}, {7, 75}, {2, 95}, {0, 43}, {9, 43}};
    for (const auto& row : rows) {
        const lumoVelmHandle handle = Handle(row.kind);
        const VelmHandleParam param(&handle);
        EXPECT_EQ(param.GetParamEntrySpace("Handle[0]"), row.size) << row.kind;
        const std::vector<unsigned char> bytes = EntryOf(param, "Handle[0]");
        // The entry repeats its own length in its first eight bytes, little-endian; byte 16 holds
        // the type, 21, and the kind starts at offset 35.
        EXPECT_EQ(GetLE(bytes.data(), 8), static_cast<uint64_t>(row.size));
        EXPECT_EQ(bytes[16], 21);
        EXPECT_EQ(GetLE32(bytes.data() + 35), static_cast<int32_t>(row.kind));
    }
    EXPECT_EQ(VelmHandleParam().WriteParamEntry(nullptr, "n"), -50);
}

TEST(PellowVelmHandle, ReadingAnEntrySetsOnlyItsKindsFields) {
    const lumoVelmHandle small{5, 0, {100, 200, 12.f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    const std::vector<unsigned char> bytes = EntryOf(VelmHandleParam(&small), "h");
    const lumoVelmHandle full = Handle(2);
    VelmHandleParam param(&full);
    // The kind 5 entry replaces x, y and size, while hue and inking keep the 1 that Handle gave
    // them. The handle it was written from had 0 in both, which would show here if they were
    // copied.
    ASSERT_EQ(param.SetValue(reinterpret_cast<const _ParamEntry*>(bytes.data())), 0);
    const lumoColorHandle& read = param.GetValue()->handle;
    EXPECT_EQ(param.GetValue()->kind, 5u);
    EXPECT_EQ(param.GetValue()->active, 0);
    EXPECT_EQ(read.x, 100);
    EXPECT_EQ(read.y, 200);
    EXPECT_EQ(read.size, 12.f);
    EXPECT_EQ(read.hue, 1.f) << "hue to inking stay";
    EXPECT_EQ(read.inking, 1);

    // An entry that ends before its kind's fields changes nothing.
    std::vector<unsigned char> cut = EntryOf(VelmHandleParam(&full), "h");
    // The length written in the entry shrinks from 95 to 91 while the buffer stays whole, so the
    // refusal comes from checking that length against what kind 2 needs.
    PutLE(cut.data(), cut.size() - 4, 8);
    VelmHandleParam untouched(&small);
    EXPECT_EQ(untouched.SetValue(reinterpret_cast<const _ParamEntry*>(cut.data())), -1);
    EXPECT_EQ(untouched.GetValue()->kind, 5u);
}

TEST(PellowVelmHandle, TextParsesWholeForItsKind) {
    VelmHandleParam param;
    EXPECT_EQ(param.SetValue(wxString("(5,1,100,200,30.5)"), false), 0);
    EXPECT_EQ(param.GetValue()->kind, 5u);
    EXPECT_EQ(param.GetValue()->active, 1);
    EXPECT_EQ(param.GetValue()->handle.x, 100);
    EXPECT_EQ(param.GetValue()->handle.y, 200);
    EXPECT_EQ(param.GetValue()->handle.size, 30.5f);
    VelmHandleParam bare;
    EXPECT_EQ(bare.SetValue(wxString("5,1,100,200,30.5"), false), 0);
    EXPECT_TRUE(VelmHandleParam::Same(*bare.GetValue(), *param.GetValue()));

    // In order: one number too few, one too many, nothing after active, a kind this count does not
    // suit, a stray letter inside a number, and a number too large for a float. The x of 100
    // parsed earlier must survive each refusal.
    for (const char* bad : {"(5,1,100,200)", "(5,1,100,200,30.5,7)", "(5,1)", "(9,1,2,3,4)",
                            "(5,1,100,2x0,30.5)", "(5,1,100,200,1e999)"}) {
        EXPECT_EQ(param.SetValue(wxString(bad), false), -1) << bad;
        EXPECT_EQ(param.GetValue()->handle.x, 100) << bad;
    }

    // Kinds 1 to 4 list their sliders in their own order.
    ASSERT_EQ(param.SetValue(wxString("(1,1,3,4,50,11,12,13,14,15,16,17,18,7,0)"), false), 0);
    const lumoColorHandle& h = param.GetValue()->handle;
    EXPECT_EQ(h.size, 50.f);
    EXPECT_EQ(h.brightness, 11.f);
    EXPECT_EQ(h.contrast, 12.f);
    EXPECT_EQ(h.saturation, 13.f);
    EXPECT_EQ(h.red, 14.f);
    EXPECT_EQ(h.blue, 16.f);
    EXPECT_EQ(h.hue, 17.f);
    EXPECT_EQ(h.warmth, 18.f);
    EXPECT_EQ(h.unused, 7);
    EXPECT_EQ(VelmHandleParam(wxString("junk")).GetValue()->kind, 0u);
}

TEST(PellowVelmHandle, BackupRestoreAndNotification) {
    lumoVelmHandle handle = Handle(2);
    VelmHandleParam param(&handle);
    param.BackupVal();
    lumoVelmHandle other = Handle(2);
    other.handle.x = -1;
    other.handle.warmth = -50;
    param.SetValue(&other);
    param.RestoreVal();
    EXPECT_TRUE(VelmHandleParam::Same(*param.GetValue(), handle));
    // No new BackupVal comes before this second round, so RestoreVal has nothing to put back and
    // the -1 in x stays.
    param.SetValue(&other);
    param.RestoreVal();
    EXPECT_EQ(param.GetValue()->handle.x, -1) << "the backup is used once";

    pellow_app_test::RecordingControl control;
    param.SetControl(&control, false);
    param.SetValue(wxString("(5,1,1,2,3)"), false);
    EXPECT_TRUE(control.calls.empty());
    // The text is the one already stored, so this single call follows from the true flag and not
    // from a changed value.
    param.SetValue(wxString("(5,1,1,2,3)"), true);
    ASSERT_EQ(control.calls.size(), 1u);
    EXPECT_EQ(control.calls[0].name, "");
    EXPECT_EQ(control.calls[0].type, 21);
    EXPECT_EQ(control.calls[0].value, param.GetValue());
}

TEST(PellowVelmHandle, CopiesCompareByTheCarriedFields) {
    lumoVelmHandle handle = Handle(5);
    const VelmHandleParam param(&handle);
    std::unique_ptr<ParamObject> copy(param.Copy());
    EXPECT_TRUE(param.Equals(copy.get()));
    handle.handle.hue = 77;  // not carried by kind 5
    EXPECT_TRUE(param.Equals(std::unique_ptr<ParamObject>(VelmHandleParam(&handle).Copy()).get()));
    // Kind 5 does carry size, so 1 against 30.5 makes the two differ. It also shows that param
    // took its own copy of handle: sharing it would have kept both sides equal.
    handle.handle.size = 1;
    EXPECT_FALSE(param.Equals(std::unique_ptr<ParamObject>(VelmHandleParam(&handle).Copy()).get()));
}

}  // namespace
