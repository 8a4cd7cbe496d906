#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::eos {

class Module;

// The user's and the system's standard folders and the folders of a module. Each answer is
// a path as the platform gives it with its suffix appended; nothing is created. A null
// module means the main bundle. Defined by this machine's back end (`SpecialFoldersMac`).
class SpecialFolders {
public:
    static text::FastString<char> home();
    static text::FastString<char> myPictures();
    static text::FastString<char> myDocuments();
    static text::FastString<char> myMusic();
    static text::FastString<char> myMovies();
    // With a trailing separator.
    static text::FastString<char> tempPath();
    static text::FastString<char> myPreferences();
    static text::FastString<char> globalPreferences();
    static text::FastString<char> myApplicationData();
    static text::FastString<char> myApplicationSupportPath();
    // The folder that holds the module's bundle.
    static text::FastString<char> myApplicationExecutionPath(Module* module = nullptr);
    static text::FastString<char> myApplicationResourcePath(Module* module = nullptr);
    static text::FastString<char> myApplicationFrameworkPath(Module* module = nullptr);
    // The frameworks folder followed by "/Profiles".
    static text::FastString<char> myProfilesPath(Module* module = nullptr);
};

}  // namespace lumo::eos
