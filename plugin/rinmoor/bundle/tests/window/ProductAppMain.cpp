// The main of the window program: wxWidgets is started once with the product's
// own application object, every case runs inside it, and it is shut down after
// the last one.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "plugin/rinmoor/bundle/Rinmoor2App.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new Rinmoor2App());
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "wxWidgets could not be started (no display?)\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    if (!wxTheApp->CallOnInit()) {
        fprintf(stderr, "the application object did not start\n");
        return 1;
    }
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
