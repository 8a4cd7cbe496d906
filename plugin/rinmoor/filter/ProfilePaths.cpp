/*
 * Builds two paths under one product folder in the user's application data; neither function
 * checks or creates what it names.
 */
#include "plugin/rinmoor/filter/ProfilePaths.h"

#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"

namespace {

wxString ProductFolder() {
    return wxString::FromUTF8(lumo::eos::SpecialFolders::myApplicationData().str().c_str()) +
           "/com.corvia.rinmoor2";
}

}  // namespace

wxString getLastProfilePath() {
    return ProductFolder() + "/LastProfile.rinmoor";
}

wxString getDefaultProfilesPath() {
    return ProductFolder() + "/Profiles";
}
