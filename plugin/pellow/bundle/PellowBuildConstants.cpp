// The build constants and host flags of Pellow 2.
#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"

namespace {
using String = lumo::text::FastString<char>;
}

String PLUGINNAME() {
    return "Pellow 2";
}
String PLUGINNAMEINTERN() {
    return "Pellow2";
}
// The same 10 is written out in BUILDNUMBERSPLASH and at the end of VERSION; none is derived from
// another, so a change has to be made in all three.
String BUILDNUMBER() {
    return "10";
}
String BUILDNUMBERSPLASH() {
    return "(0806-10)";
}
String VERSION() {
    return "2.1.21.10";
}
String WINTITLE() {
    return "Pellow 2";
}
String HOSTAPPLICATION() {
    return "sa";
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
// True together with isStandalone, so the two flags do not exclude each other.
bool isLightroom() {
    return true;
}
bool isStandalone() {
    return true;
}
