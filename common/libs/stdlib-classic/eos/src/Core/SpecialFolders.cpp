#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"

#include "common/libs/stdlib-classic/eos/src/Mac/SpecialFoldersMac.h"

namespace lumo {
namespace eos {

using String = text::FastString<char>;

String SpecialFolders::home() {
    return SpecialFoldersMac::home();
}
String SpecialFolders::myPreferences() {
    return SpecialFoldersMac::myPreferences();
}
String SpecialFolders::globalPreferences() {
    return SpecialFoldersMac::globalPreferences();
}
String SpecialFolders::myApplicationData() {
    return SpecialFoldersMac::myApplicationData();
}
String SpecialFolders::myApplicationSupportPath() {
    return SpecialFoldersMac::applicationSupportPath();
}
String SpecialFolders::myPictures() {
    return SpecialFoldersMac::myPictures();
}
String SpecialFolders::myDocuments() {
    return SpecialFoldersMac::myDocuments();
}
String SpecialFolders::myMusic() {
    return SpecialFoldersMac::myMusic();
}
String SpecialFolders::myMovies() {
    return SpecialFoldersMac::myMovies();
}
String SpecialFolders::tempPath() {
    return SpecialFoldersMac::tempPath();
}
String SpecialFolders::myApplicationExecutionPath(const Module* module) {
    return SpecialFoldersMac::myApplicationExecutionPath(module);
}
String SpecialFolders::myApplicationResourcePath(const Module* module) {
    return SpecialFoldersMac::myApplicationResourcePath(module);
}
String SpecialFolders::myApplicationFrameworkPath(const Module* module) {
    return SpecialFoldersMac::myApplicationFrameworkPath(module);
}
String SpecialFolders::myProfilesPath(const Module* module) {
    return SpecialFoldersMac::myProfilesPath(module);
}

}  // namespace eos
}  // namespace lumo
