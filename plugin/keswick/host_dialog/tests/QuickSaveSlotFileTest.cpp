// The quick-save slot file: entries as stored, positions kept without gaps, ids reused, damaged
// files, and two running copies of the application adding presets at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include <wx/fileconf.h>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"

namespace {

// Drives the slot file through a fixture that builds a new QuickSaveSlotFile for each call, so a
// result read back has gone through the file on disk and not through an object kept from before.
// Add puts a strength into the shared parameter set and saves that set as a preset; Applied loads
// a preset into a store of its own. Some tests also open the same path as a plain wxFileConfig, or
// write raw lines into it, to pin the stored form. The last test forks, so that two processes
// share nothing but the file.
const wxString kPresetFilter = "KSW_3_0.OutputSharpening";
const wxString kPresetStrength = "KSW_3_0.OutputSharpening.MasterStrength";

class QuickSaveSlotFileTest : public ::testing::Test {
protected:
    QuickSaveSlotFileTest() { _params.SetIntParam(kPresetStrength, 100, false); }
    wxString Path() const { return wxString::FromUTF8(_folder.path() + "/slots/" + "F.qss"); }
    // Leaves the strength set in _params, so a later Delete is handed the strength of the last
    // preset added. The result is the id the file granted, which can differ from the proposed one.
    long Add(const wxString& name, long proposed, long strength) {
        _params.SetIntParam(kPresetStrength, strength, false);
        return QuickSaveSlotFile(Path(), kPresetFilter).Add(name, proposed, _params);
    }
    std::vector<QuickSaveSlotFile::Preset> Presets() {
        return QuickSaveSlotFile(Path(), kPresetFilter).Presets();
    }
    long Applied(long id) {
        DynamicParametersHostZUZ store;
        // No test here saves a strength of -1, so a preset that applies nothing cannot pass for a
        // stored one.
        store.SetIntParam(kPresetStrength, -1, false);
        QuickSaveSlotFile(Path(), kPresetFilter).Apply(id, store);
        long value = 0;
        store.GetIntParam(kPresetStrength, &value);
        return value;
    }

    TempFolder _folder;
    DynamicParametersHostZUZ _params;
};

TEST_F(QuickSaveSlotFileTest, TheFirstPresetOfANewFileAndItsEntries) {
    EXPECT_TRUE(Presets().empty());
    EXPECT_EQ(Add("Matte A3", 1, 140), 1);
    wxFileConfig raw("KSW3", "Corvia", Path(), Path(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(raw.Read("__SLOTNAME1"), "Matte A3");
    // The position in the key counts from 0 and is padded with spaces to three characters; the
    // value is the preset's id.
    EXPECT_EQ(raw.Read("KSW_3_0.OutputSharpening.PresetID.  0"), "1");
    // The number in brackets is the id, not the position, so a preset's parameters need not move
    // when its position does.
    EXPECT_EQ(raw.Read("KSW_3_0.OutputSharpening[1].KSW_3_0.OutputSharpening.MasterStrength"),
              "140");
    EXPECT_EQ(Applied(1), 140);
}

TEST_F(QuickSaveSlotFileTest, DeletingClosesTheGapAndFreesTheId) {
    Add("one", 1, 110);
    Add("two", 2, 120);
    Add("two", 3, 130);  // names may repeat
    // Positions 0, 1 and 2 hold ids 1, 2 and 3. Deleting id 2 moves id 3 down to position 1 and
    // removes position 2.
    QuickSaveSlotFile(Path(), kPresetFilter).Delete(2, _params);
    {
        wxFileConfig raw("KSW3", "Corvia", Path(), Path(), wxCONFIG_USE_LOCAL_FILE);
        EXPECT_FALSE(raw.HasEntry("__SLOTNAME2"));
        EXPECT_FALSE(
            raw.HasEntry("KSW_3_0.OutputSharpening[2].KSW_3_0.OutputSharpening.MasterStrength"));
        EXPECT_EQ(raw.Read("KSW_3_0.OutputSharpening.PresetID.  1"), "3");
        EXPECT_FALSE(raw.HasEntry("KSW_3_0.OutputSharpening.PresetID.  2"));
    }
    QuickSaveSlotFile(Path(), kPresetFilter).Delete(1, _params);
    // Only id 3 is left, at position 0, so the proposed id 1 is free again. The new preset goes
    // behind it, and the list is ordered by position, not by id.
    EXPECT_EQ(Add("again", 1, 150), 1);
    const auto presets = Presets();
    ASSERT_EQ(presets.size(), 2u);
    EXPECT_EQ(presets[0].id, 3);
    EXPECT_EQ(presets[1].id, 1);
    EXPECT_EQ(presets[1].name, "again");
    EXPECT_EQ(Applied(3), 130);
    EXPECT_EQ(Applied(1), 150);
}

TEST_F(QuickSaveSlotFileTest, DamagedEntriesAndFilesAreSkipped) {
    Add("kept", 1, 110);
    {
        // The inner block closes the stream, so the added lines are on disk before Presets reads
        // them.
        std::ofstream file(Path().ToStdString(), std::ios::app);
        file << "this line has no equals sign\n[unclosed\n"
             << "KSW_3_0.OutputSharpening.PresetID.  7=nonsense\n"
             << "KSW_3_0.OutputSharpening.PresetID.  8=-4\n"
             << "KSW_3_0.OutputSharpening.PresetID.abc=2\n";
    }
    const auto presets = Presets();
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0].name, "kept");
    // A file that is not a configuration at all gives no preset and takes new ones.
    std::ofstream(Path().ToStdString(), std::ios::binary) << std::string("\0\xff\xfe=\n\x01", 6);
    // Opening the stream without append mode emptied the file first, so "kept" is gone and id 1
    // can be given out again below.
    EXPECT_TRUE(Presets().empty());
    EXPECT_EQ(Add("new", 1, 120), 1);
    EXPECT_EQ(Applied(1), 120);
}

// Without the lock and the read under it, the copy that closes last would write back its
// old view of the file and drop the other's presets.
TEST_F(QuickSaveSlotFileTest, TwoRunningCopiesAddingAtOnceKeepEveryPreset) {
    Add("first", 1, 100);
    // The child gets its own copy of the fixture and of _params; both processes go on from a file
    // that already holds id 1.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const wxString who = child == 0 ? "child" : "parent";
    for (int i = 0; i < 15; ++i) {
        // Both propose the id their own list would give: the file decides.
        Add(who, 2 + i, 100 + i);
    }
    // _exit skips the destructors, so the child does not clean up the temporary folder that the
    // parent still uses, and it does not go on to run the checks below.
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const auto presets = Presets();
    // One preset from before the fork and 15 from each process make 31. As many distinct ids show
    // that no id was given out twice.
    ASSERT_EQ(presets.size(), 31u);
    std::set<long> ids;
    int byChild = 0;
    for (const auto& preset : presets) {
        ids.insert(preset.id);
        byChild += preset.name == "child";
    }
    EXPECT_EQ(ids.size(), 31u);
    EXPECT_EQ(byChild, 15);
}

}  // namespace
