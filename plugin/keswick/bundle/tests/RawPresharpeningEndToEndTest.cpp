// Keswick 3 Raw Presharpening handed a photo by `orvane-host edit`, its save pressed with the
// real pointer: the rewritten file holds the raw pre-sharpening run of the application's
// defaults, sample for sample.
#include <gtest/gtest.h>

#include <string>

#include "plugin/keswick/bundle/tests/KeswickEditRun.h"
#include "plugin/keswick/host_dialog/QuickSaveSlotFile.h"
#include "plugin/keswick/rawpresharpening/KSW3RawPresharpeningProduct.h"

namespace {

using keswick_edit_testing::Photo;
using keswick_edit_testing::ProcessInProcess;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;

class RawPresharpeningEndToEnd : public keswick_edit_testing::EditRun {
protected:
    int EditAndSave(const std::string& in, const std::string& out, const std::string& shot) {
        return EditRun::EditAndSave(KESWICK_RAW_PRESHARPENING_APP, in, out, shot);
    }
};

// An output-sharpening preset stored for the other application is no concern of this one:
// the default run is the raw pre-sharpening result, not the output sharpening's.
TEST_F(RawPresharpeningEndToEnd, TheDefaultRunHoldsTheRawPresharpeningResult) {
    {
        const wxString filter = "KSW_3_0.OutputSharpening";
        DynamicParametersHostZUZ preset;
        preset.SetIntParam(filter + ".MasterStrength", 240, false);
        QuickSaveSlotFile(wxString::FromUTF8(_folder.path()) +
                              "/data/com.corvia.ksw3os.app/KSW_3_0.OutputSharpening.qss",
                          filter)
            .Add("strong", 1, preset);
    }
    const ImageFile photo = Photo(300, 200);
    const std::string in = _folder.path() + "/photo.tif";
    const std::string reference = _folder.path() + "/reference.tif";
    const std::string output = _folder.path() + "/output.tif";
    const std::string out = _folder.path() + "/sharp.tif";
    for (const std::string& path : {in, reference, output}) {
        orvane::imagefile::writeImageFile(photo, path);
    }
    ProcessInProcess(kRawPresharpeningProduct, _folder.path(), reference);
    ProcessInProcess(kOutputSharpeningProduct, _folder.path(), output);

    ASSERT_EQ(EditAndSave(in, out, "KeswickRawPresharpening"), 0);
    const ImageFile result = orvane::imagefile::readImageFile(out);
    EXPECT_EQ(result.type, FileType::Tiff);
    EXPECT_EQ(result.bitsPerSample, 16);
    EXPECT_NE(result.samples, photo.samples);  // it was sharpened
    EXPECT_TRUE(result.samples == orvane::imagefile::readImageFile(reference).samples);
    EXPECT_FALSE(result.samples == orvane::imagefile::readImageFile(output).samples);
    EXPECT_EQ(orvane::imagefile::readImageFile(in).samples, photo.samples);
}

}  // namespace
