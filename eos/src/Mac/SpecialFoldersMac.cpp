/*
 * Answers where the user's, the system's and the application's folders are. User and system
 * folders come from the machine layer; the application's own are derived from a module's bundle
 * path, with a different layout for a real bundle than for a plain folder. Results pass through
 * one normalising step, which also converts them to the string type of the interface.
 */
#include "eos/src/Mac/SpecialFoldersMac.h"

#include <sys/stat.h>

#include "eos/src/Core/SpecialFolders.h"
#include "eos/src/Mac/ModuleMac.h"
#include "eos/src/Mac/NSPathUtil.h"
#include "platform/machine/UserFolders.h"

namespace lumo::eos {

namespace {

using String = text::FastString<char>;
using orvane::machine::userDirsFolder;

bool isBundleFolder(const std::string& path) {
    struct stat info;
    // A bundle is recognised by its "Contents" folder, not by its name ending; a missing path or a
    // plain file there counts as no bundle.
    return stat((path + "/Contents").c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string SpecialFoldersMac::bundlePath(Module* module) {
    // The cast yields null for a null module as well as for one of another class, so both get the
    // main bundle.
    if (auto* mac = dynamic_cast<ModuleMac*>(module)) {
        return mac->getBundle().path;
    }
    return ModuleMac::mainBundle().path;
}

std::string SpecialFoldersMac::resourcePathOf(const std::string& bundle) {
    // "/opt/A.app" with a "Contents" folder gives "/opt/A.app/Contents/Resources"; a plain
    // "/opt/tool" keeps its resources beside the executable and is returned as it is.
    return isBundleFolder(bundle) ? bundle + "/Contents/Resources" : bundle;
}

std::string SpecialFoldersMac::frameworksPathOf(const std::string& bundle) {
    // Unlike resources, frameworks have a subfolder in the plain layout too: "/opt/tool" gives
    // "/opt/tool/Frameworks".
    return bundle + (isBundleFolder(bundle) ? "/Contents/Frameworks" : "/Frameworks");
}

String SpecialFoldersMac::normalized(const std::string& path) {
    return NSPathUtilNameSpace::normalizeMacPathToRoot(String(path));
}

String SpecialFolders::home() {
    return SpecialFoldersMac::normalized(orvane::machine::userHome());
}

String SpecialFolders::myPictures() {
    return SpecialFoldersMac::normalized(userDirsFolder("XDG_PICTURES_DIR", "/Pictures"));
}

String SpecialFolders::myDocuments() {
    return SpecialFoldersMac::normalized(userDirsFolder("XDG_DOCUMENTS_DIR", "/Documents"));
}

String SpecialFolders::myMusic() {
    return SpecialFoldersMac::normalized(userDirsFolder("XDG_MUSIC_DIR", "/Music"));
}

String SpecialFolders::myMovies() {
    return SpecialFoldersMac::normalized(userDirsFolder("XDG_VIDEOS_DIR", "/Movies"));
}

String SpecialFolders::tempPath() {
    return SpecialFoldersMac::normalized(orvane::machine::temporaryFolder());
}

String SpecialFolders::myPreferences() {
    return SpecialFoldersMac::normalized(orvane::machine::userConfigFolder());
}

String SpecialFolders::globalPreferences() {
    return SpecialFoldersMac::normalized(orvane::machine::systemConfigFolder());
}

String SpecialFolders::myApplicationData() {
    return SpecialFoldersMac::normalized(orvane::machine::userDataFolder());
}

String SpecialFolders::myApplicationSupportPath() {
    // Both names lead to the same folder, so files stored through either must not clash.
    return myApplicationData();
}

String SpecialFolders::myApplicationExecutionPath(Module* module) {
    const std::string path = SpecialFoldersMac::bundlePath(module);
    // The answer is the folder that holds the bundle, not the bundle: "/opt/A.app" gives "/opt",
    // and "/A.app" gives "/" rather than an empty text.
    const std::size_t slash = path.rfind('/');
    return SpecialFoldersMac::normalized(
        slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash));
}

String SpecialFolders::myApplicationResourcePath(Module* module) {
    return SpecialFoldersMac::normalized(
        SpecialFoldersMac::resourcePathOf(SpecialFoldersMac::bundlePath(module)));
}

String SpecialFolders::myApplicationFrameworkPath(Module* module) {
    return SpecialFoldersMac::normalized(
        SpecialFoldersMac::frameworksPathOf(SpecialFoldersMac::bundlePath(module)));
}

String SpecialFolders::myProfilesPath(Module* module) {
    // Follows the framework folder in either layout, for example
    // "/opt/A.app/Contents/Frameworks/Profiles".
    return myApplicationFrameworkPath(module) + String("/Profiles");
}

}  // namespace lumo::eos
