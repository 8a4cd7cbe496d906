// The program of Pellow 2. Its editing window is not built yet, so no window maker is
// registered and the program says so and ends.
#include <wx/app.h>

#include "plugin/pellow/src/app/PellowApp.h"

wxIMPLEMENT_APP_NO_MAIN(PellowApp);

int main(int argc, char** argv) {
    return wxEntry(argc, argv);
}
