/*
 * Sets the application and vendor names before the base start-up runs.
 */
#include "plugin/rinmoor/src/brush/HiddenFilterApp.h"

bool HiddenFilterApp::OnInit() {
    SetAppName("Rinmoor2");
    SetVendorName("Corvia");
    return lumoApp::OnInit();
}
