// The program of the output-sharpening application.
#include <wx/app.h>

#include "plugin/keswick/app/KSW3App.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"

wxIMPLEMENT_APP_NO_MAIN(KSW3App);

int main(int argc, char** argv) {
    KSW3App::SetHostWindowMaker(&VUZUzazDialog::MakeHostWindow);
    return wxEntry(argc, argv);
}
