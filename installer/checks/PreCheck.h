#pragma once

#include <string>
#include <vector>

namespace orvane::installer {

class Values;

// A running application as the process list shows it.
struct RunningApplication {
    std::string name;        // the bundle's name, else the program's file name
    std::string identifier;  // the bundle identifier; empty outside a bundle
    std::string path;        // the bundle folder, else the program
};

// The system's version: VERSION_ID of an os-release file (the first line that sets it, quotes
// removed); empty when it cannot be read.
std::string readSystemVersion(const std::string& osRelease = "/etc/os-release");

// True when the version is older than the requirement: major, then minor, each the value of
// its leading digits (0 without), further parts ignored.
bool isOlderThan(const std::string& version, const std::string& required);

// The running applications: each process whose program lies in an ".app" bundle appears as
// that bundle, any other process under its program's file name.
std::vector<RunningApplication> runningApplications();

// Whether a running application keeps the installation from going on (a host application,
// a product, the suite or another installer).
bool conflicts(const RunningApplication& application, Values& v, const std::string& ownIdentifier);

// The display name of an application path: its last part less the extension.
std::string displayNameOf(const std::string& path);

// The icon file of an application bundle (CFBundleIconFile in its resources); empty without.
std::string iconFileOf(const std::string& path);

}  // namespace orvane::installer
