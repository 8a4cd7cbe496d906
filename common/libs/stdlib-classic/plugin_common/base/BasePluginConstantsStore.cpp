/*
 * Answers the product's constants from three sources: the host layer's global functions, the
 * replaceable ProductValues, and strings held here. The object has no state of its own, so stores
 * made at different times give the same answers. A product sets its project word and values at
 * start-up; create then makes and registers the store.
 */
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"

#include "common/libs/stdlib-classic/plugin_common/base/HostServices.h"

namespace {

using String = lumo::text::FastString<char>;

// Shared by every unit of the product.
const String kOrveFilePath("/Corvia/Orvane/");
const String kOrveConfigFileName("Orvane.cfg");
const String kLanguage("en");

const BasePluginConstantsStore::ProductValues& productValues() {
    return BasePluginConstantsStore::Values();
}

// Being local to the function, the word is built on first use, so SetProjectName works even when
// another unit calls it during static initialization.
String& projectName() {
    static String word("rinmoor");
    return word;
}

}  // namespace

lumo::util::SharedPtr<lumo::plugin_common::PluginConstantsStore>
BasePluginConstantsStore::create() {
    lumo::util::SharedPtr<lumo::plugin_common::PluginConstantsStore> store(
        new BasePluginConstantsStore());
    // Registration keeps just a weak reference. The caller must hold the returned pointer, or the
    // store is destroyed and getInstance turns empty.
    storeInstance(store);
    return store;
}

String BasePluginConstantsStore::PLUGINNAME() const {
    // The leading :: is needed here and in the methods like it: without it the name would find the
    // member itself and recurse without end.
    return ::PLUGINNAME();
}
String BasePluginConstantsStore::PLUGINEDITIONNAME() const {
    // The edition name is the plug-in name; there is no separate host constant for it.
    return ::PLUGINNAME();
}
String BasePluginConstantsStore::PLUGINNAMEINTERN() const {
    return ::PLUGINNAMEINTERN();
}
void BasePluginConstantsStore::SetProjectName(const String& word) {
    // Nothing locks the word, so set it before other threads can read it.
    projectName() = word;
}

String BasePluginConstantsStore::PLUGINPROJECTNAME() const {
    return projectName();
}
String BasePluginConstantsStore::PLUGIN_NAME_ABBREVIATION() const {
    // Looked up at each call, so values set after the store was made still take effect.
    return productValues().abbreviation;
}
String BasePluginConstantsStore::VERSION() const {
    return ::VERSION();
}
String BasePluginConstantsStore::ORVEFILEPATH() const {
    return kOrveFilePath;
}
String BasePluginConstantsStore::ORVECONFIGFILENAME() const {
    return kOrveConfigFileName;
}
String BasePluginConstantsStore::PLUGINUSERFILESPATH() const {
    return productValues().userFilesPath;
}
String BasePluginConstantsStore::WINTITLE() const {
    return ::WINTITLE();
}
String BasePluginConstantsStore::MAINCONFIGFILENAME() const {
    return productValues().mainConfigFile;
}
String BasePluginConstantsStore::BUILDNUMBER() const {
    return ::BUILDNUMBER();
}
String BasePluginConstantsStore::BUILDNUMBERSPLASH() const {
    return ::BUILDNUMBERSPLASH();
}
String BasePluginConstantsStore::LANGUAGE() const {
    return kLanguage;
}
String BasePluginConstantsStore::HOSTAPPLICATION() const {
    return ::HOSTAPPLICATION();
}
bool BasePluginConstantsStore::isDezoraza() const {
    return ::isDezoraza();
}
bool BasePluginConstantsStore::isPhotoshop() const {
    return ::isPhotoshop();
}
bool BasePluginConstantsStore::isPhotoshopWithActionSupport() const {
    return ::isPhotoshopWithActionSupport();
}
bool BasePluginConstantsStore::isLightroom() const {
    return ::isLightroom();
}
bool BasePluginConstantsStore::isStandalone() const {
    return ::isStandalone();
}
String BasePluginConstantsStore::GetStatsreportID() const {
    return productValues().statsreportId;
}
