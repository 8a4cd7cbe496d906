#pragma once

#include <string>

namespace orvane::machine {

// The real user's entry in the password database; false when there is none.
// Either out-parameter may be null.
bool passwordEntry(std::string* name, std::string* home);

// The environment's home: $HOME, else the password database's.
std::string environmentHome();

// Chooses the user's real home: the password database's home (null when the
// user has no entry) unless it cannot be read and written; without an entry,
// the part of the environment's home before a last "/Library/" with something
// after it (a sandbox container).
std::string chooseHome(const std::string& environmentHome, const char* passwordHome,
                       bool (*canAccessRW)(const std::string&));

// The user's real home: chooseHome over the environment's home and the password
// database's, where a folder counts when it can be read and written.
std::string userHome();

// The value of an XDG folder variable when it holds an absolute path, else empty.
std::string xdgFolder(const char* name);

// $XDG_CONFIG_HOME, else userHome() followed by "/.config".
std::string userConfigFolder();
// $XDG_DATA_HOME, else userHome() followed by "/.local/share".
std::string userDataFolder();

// The first folder of $XDG_CONFIG_DIRS when absolute, else "/etc/xdg".
std::string systemConfigFolder();

// A media folder from user-dirs.dirs (XDG_PICTURES_DIR="$HOME/Pictures") of the
// configuration folder ($XDG_CONFIG_HOME, else the environment's home followed by
// "/.config"); the environment's home followed by `fallback` when the file names none.
std::string userDirsFolder(const char* key, const char* fallback);

// $TMPDIR, else "/tmp", with one trailing separator.
std::string temporaryFolder();

}  // namespace orvane::machine
