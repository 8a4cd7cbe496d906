#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/libs/stdlib/testing/TempFolder.h"

namespace lumo::gui::testing {

// Puts a stand-in desktop opener first in PATH while it lives; the opener writes each
// argument it is started with on its own line.
class StandInOpener {
public:
    StandInOpener() {
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        std::ofstream script(folder.path() + "/xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record()
               << "'; done\n";
        script.close();
        chmod((folder.path() + "/xdg-open").c_str(), 0755);
        setenv("PATH", (folder.path() + ":" + _oldPath).c_str(), 1);
    }
    ~StandInOpener() { setenv("PATH", _oldPath.c_str(), 1); }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // The arguments recorded since the last call, one a line.
    std::string takeArguments() {
        std::ifstream in(record());
        std::stringstream text;
        text << in.rdbuf();
        std::remove(record().c_str());
        return text.str();
    }

    TempFolder folder;

private:
    std::string record() const { return folder.path() + "/arguments"; }

    std::string _oldPath;
};

}  // namespace lumo::gui::testing
