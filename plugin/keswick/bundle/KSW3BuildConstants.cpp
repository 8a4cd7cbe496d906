// The build constants and host flags of the stand-alone Keswick 3.
#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"

namespace {
using String = lumo::text::FastString<char>;
}

String PLUGINNAME() {
    return "Keswick 3";
}
String PLUGINNAMEINTERN() {
    return "Keswick3";
}
// The same 10 stands in BUILDNUMBERSPLASH and at the end of VERSION; change the three together.
String BUILDNUMBER() {
    return "10";
}
String BUILDNUMBERSPLASH() {
    return "(10)";
}
String VERSION() {
    return "3.1.21.10";
}
String WINTITLE() {
    return "Keswick 3";
}
String HOSTAPPLICATION() {
    return "lr";
}
bool isDezoraza() {
    return false;
}
bool isPhotoshop() {
    return false;
}
bool isPhotoshopWithActionSupport() {
    return false;
}
// True together with isStandalone, so the two flags do not exclude each other; HOSTAPPLICATION's
// "lr" goes with this one.
bool isLightroom() {
    return true;
}
bool isStandalone() {
    return true;
}
