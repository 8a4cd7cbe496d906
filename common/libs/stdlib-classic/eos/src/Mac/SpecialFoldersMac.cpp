#include "common/libs/stdlib-classic/eos/src/Mac/SpecialFoldersMac.h"

#include "common/libs/stdlib-classic/eos/src/Mac/Bundle.h"
#include "common/libs/stdlib-classic/eos/src/Mac/DirHelperMac.h"
#include "common/libs/stdlib-classic/eos/src/Mac/ModuleMac.h"
#include "platform/machine/UserFolders.h"

namespace lumo {
namespace eos {

namespace {

using String = text::FastString<char>;

String normalized(const std::string& path) {
    return String(DirHelperMac::normalizePath(path));
}

const Bundle* bundleOf(const Module* module) {
    const auto* mac = dynamic_cast<const ModuleMac*>(module);
    return mac != nullptr ? mac->getBundle() : Bundle::mainBundle();
}

}  // namespace

String SpecialFoldersMac::home() {
    return normalized(orvane::machine::userHome());
}

String SpecialFoldersMac::myPreferences() {
    return normalized(orvane::machine::userConfigFolder());
}

String SpecialFoldersMac::globalPreferences() {
    return normalized(orvane::machine::systemConfigFolder());
}

String SpecialFoldersMac::myApplicationData() {
    return normalized(orvane::machine::userDataFolder());
}

String SpecialFoldersMac::applicationSupportPath() {
    return myApplicationData();
}

String SpecialFoldersMac::myPictures() {
    return normalized(orvane::machine::userDirsFolder("XDG_PICTURES_DIR", "/Pictures"));
}

String SpecialFoldersMac::myDocuments() {
    return normalized(orvane::machine::userDirsFolder("XDG_DOCUMENTS_DIR", "/Documents"));
}

String SpecialFoldersMac::myMusic() {
    return normalized(orvane::machine::userDirsFolder("XDG_MUSIC_DIR", "/Music"));
}

String SpecialFoldersMac::myMovies() {
    return normalized(orvane::machine::userDirsFolder("XDG_VIDEOS_DIR", "/Movies"));
}

String SpecialFoldersMac::tempPath() {
    return normalized(orvane::machine::temporaryFolder());
}

String SpecialFoldersMac::myApplicationExecutionPath(const Module* module) {
    const std::string& path = bundleOf(module)->path();
    const std::size_t slash = path.rfind('/');
    return normalized(slash == std::string::npos || slash == 0 ? std::string("/")
                                                               : path.substr(0, slash));
}

String SpecialFoldersMac::myApplicationResourcePath(const Module* module) {
    return normalized(bundleOf(module)->resourcePath());
}

String SpecialFoldersMac::myApplicationFrameworkPath(const Module* module) {
    return normalized(bundleOf(module)->privateFrameworksPath());
}

String SpecialFoldersMac::myProfilesPath(const Module* module) {
    return myApplicationFrameworkPath(module) + String("/Profiles");
}

}  // namespace eos
}  // namespace lumo
