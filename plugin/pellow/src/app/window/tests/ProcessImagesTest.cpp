// The final processing dialog runs every image, reports the one it could not render, and is
// closed with the mouse.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "classic/controls/testing/GuiTesting.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/DezorazaProgressBar.h"
#include "plugin/pellow/src/app/ParameterTable.h"
#include "plugin/pellow/src/app/ProcessImages.h"

namespace {

using orvane::imagefile::ColorMode;
using orvane::imagefile::FileType;
using orvane::imagefile::ImageFile;

// The channels and width are set before rowBytes is asked, since the length of a row depends on
// them. Samples step by 7 modulo 251, so sample 35 is 245 and sample 36 is 252 - 251 = 1; the
// varied content gives the filter something to change.
ImageFile Picture(ColorMode mode, int width, int height) {
    ImageFile image;
    image.type = FileType::Tiff;
    image.mode = mode;
    image.colorChannels = mode == ColorMode::Grey ? 1 : 3;
    image.width = width;
    image.height = height;
    image.samples.resize(image.rowBytes() * size_t(height));
    for (size_t i = 0; i < image.samples.size(); ++i) {
        image.samples[i] = uint8_t((i * 7) % 251);
    }
    return image;
}

// Reads in binary so that two results can be compared byte for byte; a file that cannot be opened
// gives an empty string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ProcessImages creates its dialog itself, so a test has to find it by type among the open
// top-level windows. Null means it is not open, and callers poll until it is.
DezorazaProgressBar* OpenDialog() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<DezorazaProgressBar*>(window)) {
            return dialog;
        }
    }
    return nullptr;
}

TEST(PellowProcessImages, AFailedImageIsReportedAndTheRunEndsUnsuccessful) {
    TempFolder folder;
    KSW3Host host(wxString::FromUTF8(folder.path() + "/work"), "LumoSoftPLW");
    host.SetPlanarSamples(true);
    pellow::ParameterStore store;
    pellow::initParameters(&store);
    store.SetStringParam("SelectedFilter", pellow::kVelmFilter, false);
    VUZUzazDLLHandler binding(host.Record(), &store, wxSize(0, 0), wxRect(0, 0, 0, 0), 1);
    ASSERT_EQ(binding.LoadZUZ("", true), 0);

    const std::string gone = folder.path() + "/gone.tif";
    const std::string colour = folder.path() + "/colour.tif";
    orvane::imagefile::writeImageFile(Picture(ColorMode::RGB, 40, 30), gone);
    orvane::imagefile::writeImageFile(Picture(ColorMode::RGB, 40, 30), colour);
    const std::string colourBefore = FileBytes(colour);
    wxArrayString files;
    files.Add(wxString::FromUTF8(gone));
    files.Add(wxString::FromUTF8(colour));
    host.MacOpenFiles(files);
    host.enableImages();
    // The first file and its working copy vanish before the run can read them.
    ::unlink(gone.c_str());
    ::unlink(host.Images()->front()->tmpPath.utf8_str());

    bool clicked = false;
    // Queued before ProcessImages is called, because that call does not return until the dialog is
    // closed; the lambda runs from the event loop in between.
    wxTheApp->CallAfter([&] {
        DezorazaProgressBar* dialog = nullptr;
        lumo::guitest::WaitFor([&] {
            dialog = OpenDialog();
            return dialog && dialog->ErrorState() == 2;
        });
        // A failed ASSERT leaves just this lambda and not the test, so clicked is set on the last
        // line and checked after the run.
        ASSERT_NE(dialog, nullptr);
        const wxRect screen = dialog->GetScreenRect();
        EXPECT_TRUE(wxRect(0, 0, 1280, 800).Contains(screen));
        wxWindow* ok = wxWindow::FindWindowById(wxID_OK, dialog);
        ASSERT_NE(ok, nullptr);
        ASSERT_TRUE(ok->IsShown());
        wxUIActionSimulator mouse;
        // Aims at the button's centre in screen coordinates, position plus half the size: a button
        // of 80 by 24 at (500, 400) gives (540, 412).
        mouse.MouseMove(ok->GetScreenRect().GetPosition() + ok->GetSize() / 2);
        // The condition is never met, so this is a fixed pause that lets the pointer's move be
        // handled before the click.
        lumo::guitest::WaitFor([] { return false; }, 0.2);
        mouse.MouseClick();
        clicked = true;
    });
    // Starts as true so that the false checked below must come from the run. The return value is
    // wxID_OK even with a failed image; success carries the outcome.
    bool success = true;
    EXPECT_EQ(pellow::ProcessImages(nullptr, &host, &binding, &store, &success), wxID_OK);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(success);
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(gone))) << "nothing is written for it";
    // The second image is still rendered after the first one fails, and its result is written over
    // the opened file.
    EXPECT_NE(FileBytes(colour), colourBefore);
}

// Pellow names the status line of a single image by a key of its own. Without a catalogue a
// text reads as its key's last part, so the line shows which key the dialog asked for.
TEST(PellowProcessImages, OneImageShowsPellowsOwnStatusLine) {
    TempFolder folder;
    KSW3Host host(wxString::FromUTF8(folder.path() + "/work"), "LumoSoftPLW");
    host.SetPlanarSamples(true);
    pellow::ParameterStore store;
    pellow::initParameters(&store);
    store.SetStringParam("SelectedFilter", pellow::kVelmFilter, false);
    VUZUzazDLLHandler binding(host.Record(), &store, wxSize(0, 0), wxRect(0, 0, 0, 0), 1);
    ASSERT_EQ(binding.LoadZUZ("", true), 0);
    const std::string colour = folder.path() + "/colour.tif";
    orvane::imagefile::writeImageFile(Picture(ColorMode::RGB, 40, 30), colour);
    host.MacOpenFile(wxString::FromUTF8(colour));
    host.enableImages();

    wxString shown;
    wxTheApp->CallAfter([&] {
        // Keeps a copy of the first label that is not empty, since the dialog may be gone when the
        // text is checked. Nothing is clicked in this test: a run without errors closes its dialog
        // by itself.
        lumo::guitest::WaitFor([&] {
            DezorazaProgressBar* dialog = OpenDialog();
            if (dialog && !dialog->Label().empty()) {
                shown = dialog->Label();
            }
            return !shown.empty();
        });
    });
    bool success = false;
    EXPECT_EQ(pellow::ProcessImages(nullptr, &host, &binding, &store, &success), wxID_OK);
    EXPECT_TRUE(success);
    EXPECT_EQ(shown, "Progress") << "the key \"@VUZUzaz.Processing.SingleImage.Progress\"";
}

}  // namespace
