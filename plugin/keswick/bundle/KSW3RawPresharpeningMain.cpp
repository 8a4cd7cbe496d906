// The program of the raw pre-sharpening application.
#include <wx/app.h>

#include "plugin/keswick/app/KSW3App.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/rawpresharpening/KSW3RawPresharpeningProduct.h"

wxIMPLEMENT_APP_NO_MAIN(KSW3App);

int main(int argc, char** argv) {
    // Selects the product before wxEntry, which creates the KSW3App object and runs it; later
    // would be too late for its start.
    UseRawPresharpeningApplication();
    KSW3App::SetHostWindowMaker(&VUZUzazDialog::MakeHostWindow);
    return wxEntry(argc, argv);
}
