// The build constants and host flags of Rinmoor 2.
#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"

namespace {
using String = lumo::text::FastString<char>;
}

String PLUGINNAME() {
    return "Rinmoor 2";
}
String PLUGINNAMEINTERN() {
    return "Rinmoor2";
}
// The 10 is typed out again in the splash text and at the end of VERSION, so a new build number
// has to be changed in all three places.
String BUILDNUMBER() {
    return "10";
}
String BUILDNUMBERSPLASH() {
    return "(0806-10)";
}
String VERSION() {
    return "2.2.21.10";
}
String WINTITLE() {
    return "Rinmoor 2";
}
String HOSTAPPLICATION() {
    return "ps";
}
bool isDezoraza() {
    return false;
}
bool isPhotoshop() {
    return true;
}
bool isPhotoshopWithActionSupport() {
    return true;
}
bool isLightroom() {
    return false;
}
bool isStandalone() {
    return false;
}
