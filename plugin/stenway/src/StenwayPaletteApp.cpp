#include "plugin/stenway/src/StenwayPaletteApp.h"

bool StenwayPaletteApp::OnInit() {
    SetAppName("Stenway");
    SetVendorName("Corvia");
    return true;
}
