// The final processing dialog runs modally over every image and cannot be cancelled.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/DezorazaProgressBar.h"
#include "plugin/keswick/app/ParameterTable.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"

namespace {

using orvane::imagefile::ColorMode;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;

ImageFile Checkers(int width, int height) {
    ImageFile image;
    image.type = FileType::Png;
    image.mode = ColorMode::RGB;
    image.width = width;
    image.height = height;
    image.samples.resize(image.rowBytes() * size_t(height));
    // Three samples share one pixel, so the squares are grey, three pixels wide and high. Pixel 3
    // of the first row gives 1 + 0, which is odd, so 200; pixel 0 gives 40. The hard edges give
    // the sharpening something to change. The index arithmetic needs 8-bit rows without padding.
    for (size_t i = 0; i < image.samples.size(); ++i) {
        const size_t pixel = i / 3;
        image.samples[i] =
            ((pixel % size_t(width)) / 3 + (pixel / size_t(width)) / 3) % 2 ? 200 : 40;
    }
    return image;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DezorazaProgressBar, RunsEveryImageToTheEndAndIgnoresCancel) {
    TempFolder folder;
    KSW3Host host(wxString::FromUTF8(folder.path() + "/work"));
    DynamicParametersHostZUZ params;
    // The store needs its defaults before the filter that reads it is built.
    initParameters(host.Record(), &params);
    keswick::TileCache cache(512);
    cache.open();
    KSW3FilterObjectPreview filter(&cache, &params, wxSize(0, 0), wxRect(0, 0, 0, 0), 1);
    std::vector<std::string> paths, before;
    wxArrayString list;
    for (const char* name : {"one.png", "two.png"}) {
        paths.push_back(folder.path() + "/" + name);
        orvane::imagefile::writeImageFile(Checkers(1100, 40), paths.back());
        // Processing writes over the source files, so their bytes must be taken now for the
        // comparison at the end.
        before.push_back(FileBytes(paths.back()));
        list.Add(wxString::FromUTF8(paths.back()));
    }
    host.MacOpenFiles(list);
    host.enableImages();

    int selection = 0;
    auto* dialog = new DezorazaProgressBar(nullptr, host.Callbacks(), 2, host.Record(), &filter,
                                           &params, host.Images(), &selection, 1);
    EXPECT_EQ(dialog->GetSize(), wxSize(330, 102));
    bool cancelled = false;
    // ShowModal blocks, so the cancel is queued beforehand and delivered once the dialog's own
    // event loop is running.
    dialog->CallAfter([&] {
        wxCommandEvent cancel(wxEVT_COMMAND_BUTTON_CLICKED, wxID_CANCEL);
        dialog->GetEventHandler()->ProcessEvent(cancel);
        cancelled = true;
    });
    EXPECT_EQ(dialog->ShowModal(), wxID_OK);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(dialog->Label(), "Progress");  // "Processing Image %c of %t" without texts
    EXPECT_EQ(dialog->ErrorState(), 0);
    // The label and error state are read from the dialog, so it is deleted only after those
    // checks, and while the host, filter and parameters it was given still exist.
    delete dialog;
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_NE(FileBytes(paths[i]), before[i]) << paths[i];
        // Different bytes alone could also mean a damaged file; reading it back shows that it
        // still decodes at full width.
        const ImageFile after = orvane::imagefile::readImageFile(paths[i]);
        EXPECT_EQ(after.width, 1100);
    }
}

}  // namespace
