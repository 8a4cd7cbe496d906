// The main of a window test program: wxWidgets is started once, every case
// runs inside it on the GUI thread, and it is shut down after the last one.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

namespace {

// A failed wxWidgets assertion fails the running case instead of opening a dialog.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wxWidgets assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data()
        << " " << msg.utf8_str().data();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "wxWidgets could not be started (no display?)\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    // Logged messages go to the output, not to a message box nobody answers.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxTheApp->OnInit();
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    // Pango's default font map holds fontconfig's patterns for the whole process:
    // release both, so the leak checker sees only what our code kept.
    pango_cairo_font_map_set_default(nullptr);
    FcFini();
    return result;
}
