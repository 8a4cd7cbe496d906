#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace eos {

class Module;

// Where the user's and the product's folders are. The preferences and data
// folders follow the XDG base directories, the media folders user-dirs.dirs;
// a null module means the main bundle.
class SpecialFoldersMac {
public:
    static text::FastString<char> home();
    // $XDG_CONFIG_HOME, else home() followed by "/.config".
    static text::FastString<char> myPreferences();
    // The first folder of $XDG_CONFIG_DIRS, else "/etc/xdg".
    static text::FastString<char> globalPreferences();
    // $XDG_DATA_HOME, else home() followed by "/.local/share".
    static text::FastString<char> myApplicationData();
    static text::FastString<char> applicationSupportPath();
    static text::FastString<char> myPictures();
    static text::FastString<char> myDocuments();
    static text::FastString<char> myMusic();
    static text::FastString<char> myMovies();
    // $TMPDIR, else "/tmp/", with a trailing separator.
    static text::FastString<char> tempPath();
    static text::FastString<char> myApplicationExecutionPath(const Module* module);
    static text::FastString<char> myApplicationResourcePath(const Module* module);
    static text::FastString<char> myApplicationFrameworkPath(const Module* module);
    static text::FastString<char> myProfilesPath(const Module* module);
};

}  // namespace eos
}  // namespace lumo
