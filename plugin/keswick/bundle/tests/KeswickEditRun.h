#pragma once

#include <sys/types.h>

#include <string>

#include <gtest/gtest.h>
#include <wx/string.h>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/keswick/app/KSW3Product.h"

// What the end-to-end tests of the sharpening applications share: a photo to sharpen, the
// in-process run of the final processing the applications' save performs, and a fixture that
// has `orvane-host edit` start an application bundle and presses its save.
namespace keswick_edit_testing {

// A checkered 16-bit RGB photo with noise, so that sharpening changes it.
orvane::imagefile::ImageFile Photo(int width, int height);

// What the application `product` writes on save: the final processing over the file at
// `path` with the product's defaults and, over them, the last preset of the quick-save file
// `slots` of `filter` when given. `folder` holds the run's working copies.
void ProcessInProcess(const KSW3Product& product, const std::string& folder,
                      const std::string& path, const wxString& slots = wxString(),
                      const wxString& filter = wxString());

// The standard output of a shell command.
std::string Shell(const std::string& command);

class EditRun : public ::testing::Test {
protected:
    void SetUp() override;

    // Edits `in` into `out` in the bundle `app` and presses its save; the exit status (-1 when
    // it did not end in time). A screenshot is kept when the window does not show or the run
    // fails, named after `shot`.
    int EditAndSave(const std::string& app, const std::string& in, const std::string& out,
                    const std::string& shot);

    TempFolder _folder;

private:
    pid_t StartEdit(const std::string& app, const std::string& in, const std::string& out);
    static int Wait(pid_t pid, int seconds);
    static void KeepScreenshot(const std::string& name);
};

}  // namespace keswick_edit_testing
