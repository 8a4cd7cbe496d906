#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"

namespace lumo::gui::testing {

// Puts a stand-in desktop opener first in PATH while it lives. Each run of the opener
// writes the arguments it is started with, one a line, into a record file of its own once
// it has them all, and then stays until `release` while `holdOpen` is set, so a test sees
// whether its caller waited. A held run also ends once the folder is gone: the stand-in
// outlives nothing, or it would hold the test's output open for ever.
class StandInOpener {
public:
    StandInOpener() {
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        const std::string dir = folder.path();
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << dir
               << "/partial.'$$; done\n"
               << "mv '" << dir << "/partial.'$$ '" << dir << "/run.'$$\n"
               << "if [ -e '" << dir << "/hold' ]; then\n"
               << "  while [ ! -e '" << dir << "/release' ] && [ -d '" << dir
               << "' ]; do sleep 0.05; done\n"
               << "  touch '" << dir << "/ended' 2>/dev/null\nfi\n";
        script.close();
        chmod((dir + "/xdg-open").c_str(), 0755);
        setenv("PATH", (dir + ":" + _oldPath).c_str(), 1);
    }
    ~StandInOpener() {
        release();
        setenv("PATH", _oldPath.c_str(), 1);
    }
    StandInOpener(const StandInOpener&) = delete;
    StandInOpener& operator=(const StandInOpener&) = delete;

    // The arguments of the runs recorded since the last call, one a line; first waits (up to
    // a minute) until `runs` runs have recorded theirs, as the opener runs on its own.
    std::string takeArguments(int runs = 1) {
        std::vector<std::string> files = records();
        for (int i = 0; i < 6000 && int(files.size()) < runs; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            files = records();
        }
        std::string text;
        for (const std::string& file : files) {
            std::ifstream in(file);
            std::stringstream content;
            content << in.rdbuf();
            text += content.str();
            in.close();
            std::remove(file.c_str());
        }
        return text;
    }
    // Keeps the runs that follow from ending until `release`.
    void holdOpen() { std::ofstream(folder.path() + "/hold").close(); }
    void release() { std::ofstream(folder.path() + "/release").close(); }
    // Whether a held run has ended.
    bool ended() const { return std::filesystem::exists(folder.path() + "/ended"); }

    TempFolder folder;

private:
    std::vector<std::string> records() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().rfind("run.", 0) == 0) {
                files.push_back(entry.path().string());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    std::string _oldPath;
};

}  // namespace lumo::gui::testing
