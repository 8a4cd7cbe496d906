// Keswick 3 Output Sharpening handed a photo by `orvane-host edit`, its save pressed with the
// real pointer (xdotool through XTEST): the rewritten file holds the final processing's result
// for the application's parameters, sample for sample.
#include <gtest/gtest.h>

#include <string>

#include "plugin/keswick/bundle/tests/KeswickEditRun.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"

namespace {

using keswick_edit_testing::Photo;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;

const wxString kOutputFilter = "KSW_3_0.OutputSharpening";

class OutputSharpeningEndToEnd : public keswick_edit_testing::EditRun {
protected:
    int EditAndSave(const std::string& in, const std::string& out, const std::string& shot) {
        return EditRun::EditAndSave(KESWICK_OUTPUT_SHARPENING_APP, in, out, shot);
    }
    void ProcessInProcess(const std::string& path, const wxString& slots = wxString()) {
        keswick_edit_testing::ProcessInProcess(kOutputSharpeningProduct, _folder.path(), path,
                                               slots, kOutputFilter);
    }
};

TEST_F(OutputSharpeningEndToEnd, TheSavedFileHoldsTheFinalProcessingsResult) {
    const ImageFile photo = Photo(300, 200);
    const std::string in = _folder.path() + "/photo.tif";
    const std::string reference = _folder.path() + "/reference.tif";
    const std::string out = _folder.path() + "/sharp.tif";
    orvane::imagefile::writeImageFile(photo, in);
    orvane::imagefile::writeImageFile(photo, reference);
    ProcessInProcess(reference);

    ASSERT_EQ(EditAndSave(in, out, "KeswickOutputSharpening"), 0);
    const ImageFile result = orvane::imagefile::readImageFile(out);
    const ImageFile expected = orvane::imagefile::readImageFile(reference);
    EXPECT_EQ(result.type, FileType::Tiff);
    EXPECT_EQ(result.bitsPerSample, 16);
    EXPECT_NE(result.samples, photo.samples);  // it was sharpened
    EXPECT_TRUE(result.samples == expected.samples);
    EXPECT_EQ(orvane::imagefile::readImageFile(in).samples, photo.samples);
}

// The run's settings stored as the last quick-save preset: the window starts with them and
// the saved file holds their result, not the defaults'.
TEST_F(OutputSharpeningEndToEnd, TheLastQuickSavePresetIsAppliedAtStart) {
    const wxString slots = wxString::FromUTF8(_folder.path()) +
                           "/data/com.corvia.ksw3os.app/KSW_3_0.OutputSharpening.qss";
    {
        // A set of the two parameters the test changes, each inside its slider's range (the
        // window's sliders clamp what a preset brings, as a preset saved there never exceeds).
        DynamicParametersHostZUZ preset;
        preset.SetIntParam(kOutputFilter + ".MasterStrength", 180, false);
        preset.SetIntParam(kOutputFilter + ".StrengthSlider.DisplayPanel", 95, false);
        QuickSaveSlotFile file(slots, kOutputFilter);
        file.Add("soft", 1, preset);
        preset.SetIntParam(kOutputFilter + ".MasterStrength", 190, false);
        file.Add("strong", 2, preset);
    }
    const ImageFile photo = Photo(240, 160);
    const std::string in = _folder.path() + "/photo.tif";
    const std::string reference = _folder.path() + "/reference.tif";
    const std::string defaults = _folder.path() + "/defaults.tif";
    const std::string out = _folder.path() + "/sharp.tif";
    for (const std::string& path : {in, reference, defaults}) {
        orvane::imagefile::writeImageFile(photo, path);
    }
    ProcessInProcess(reference, slots);
    ProcessInProcess(defaults);

    ASSERT_EQ(EditAndSave(in, out, "KeswickOutputSharpeningPreset"), 0);
    const ImageFile result = orvane::imagefile::readImageFile(out);
    EXPECT_TRUE(result.samples == orvane::imagefile::readImageFile(reference).samples);
    EXPECT_FALSE(result.samples == orvane::imagefile::readImageFile(defaults).samples);
}

}  // namespace
