#pragma once

#include <string>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::eos {

class Module;

// This machine's standard folders behind `SpecialFolders`: the preferences folder is
// $XDG_CONFIG_HOME (default ~/.config), application data and support are $XDG_DATA_HOME
// (default ~/.local/share), the machine's preferences the first of $XDG_CONFIG_DIRS (default
// /etc/xdg), the media folders those of user-dirs.dirs (default the home's "/Pictures",
// "/Documents", "/Music", "/Movies"), the temporary folder $TMPDIR (default /tmp).
class SpecialFoldersMac {
public:
    // A module's bundle folder: "NAME.plugin" or "NAME.app" with its "Contents", or a plain
    // folder, which is then its own resource folder.
    static std::string bundlePath(Module* module);
    static std::string resourcePathOf(const std::string& bundle);
    static std::string frameworksPathOf(const std::string& bundle);

    // Every folder the platform gives passes through here before its suffix is appended.
    static text::FastString<char> normalized(const std::string& path);
};

}  // namespace lumo::eos
