// The program of the stand-alone application.
#include <wx/app.h>

#include "plugin/keswick/app/KSW3App.h"

wxIMPLEMENT_APP_NO_MAIN(KSW3App);

int main(int argc, char** argv) {
    return wxEntry(argc, argv);
}
