// The build constants a product links into its bundle, for a stand-in product.
#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"

namespace {
using String = lumo::text::FastString<char>;
}

String PLUGINNAME() {
    return "Test Product";
}
// Unlike PLUGINNAME this one has no space.
String PLUGINNAMEINTERN() {
    return "TestProduct";
}
String BUILDNUMBER() {
    return "1";
}
String BUILDNUMBERSPLASH() {
    return "(1)";
}
String VERSION() {
    return "1.0";
}
String WINTITLE() {
    return "Test Product";
}
String HOSTAPPLICATION() {
    return "ps";
}
bool isDezoraza() {
    return false;
}
// The two Photoshop answers are true and those for the other hosts false; keep them consistent
// with each other when changing the host this product claims.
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
