#include <cstdio>
#include <fstream>

#include "installer/commands/Lines.h"
#include "installer/config/XML.h"
#include "installer/log/Log.h"
#include "installer/previous/PreviousLumo.h"
#include "installer/state/Values.h"

namespace orvane::installer {

namespace {

// Replaces the file by the text through a file beside it, so that it is never half written.
bool writeAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".orvane-new";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool PreviousLumo::rmr2profiles(const std::string& path) {
    record("rmr2profiles", "", "", "");
    record("rmr2profiles", "file", "string", path);
    std::vector<std::string> lines;
    // A file that is not UTF-8 text has no lines to rewrite and stays as it is.
    if (!XML::getFileContent(path, &lines) || lines.empty()) {
        return true;
    }
    std::string text;
    readFile(path, &text);
    lines = splitAt(text, "\n");
    const std::string home = v.getPlaces().home;
    const std::string o = home + "/Library/Application Support/Lumo Software/Rinmoor2/Profiles";
    const std::string n = home + "/Library/Application Support/Corvia/Rinmoor2/Profiles";
    bool inSection = false;
    for (std::string& line : lines) {
        const std::vector<std::string> parts = splitAt(line, "=");
        if (inSection) {
            if (parts.size() >= 2 && parts[1].size() > o.size() && parts[1].rfind(o, 0) == 0) {
                line = parts[0] + "=" + n + "/" + parts[1].substr(o.size() + 1);
            }
        } else {
            inSection = line == "[Profiles]";
            if (parts.size() >= 2 && parts[0] == "ProfilesPath" && parts[1] == o) {
                line = "ProfilesPath=" + n;
            }
        }
    }
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        joined += (i ? "\n" : "") + lines[i];
    }
    writeAtomically(path, joined);
    return true;
}

void PreviousLumo::carryOverStandAloneList(const std::string& path) {
    std::string text;
    if (!readFile(path, &text)) {
        return;
    }
    const std::size_t key = text.find("<key>NSNavLastRootDirectory</key>");
    if (key == std::string::npos) {
        return;
    }
    const std::size_t afterKey = key + std::string("<key>NSNavLastRootDirectory</key>").size();
    const std::size_t start = text.find_first_not_of(" \t\r\n", afterKey);
    if (start == std::string::npos || text.compare(start, 8, "<string>") != 0) {
        return;
    }
    const std::size_t end = text.find("</string>", start);
    if (end == std::string::npos) {
        return;
    }
    std::string value = text.substr(start, end - start);
    for (std::size_t at = value.find("Lumo Software"); at != std::string::npos;
         at = value.find("Lumo Software", at)) {
        value.replace(at, 13, "Corvia");
    }
    writeAtomically(path, text.substr(0, start) + value + text.substr(end));
}

}  // namespace orvane::installer
