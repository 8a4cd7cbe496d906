#include "installer/config/XML.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "installer/commands/Commands.h"
#include "installer/commands/Lines.h"
#include "installer/plist/SuitePreferenceList.h"

namespace orvane::installer {

namespace fs = std::filesystem;

namespace {

bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string keyElement(const std::string& key, const std::string& type, const std::string& value) {
    return "<key name=\"" + escapeXml(key) + "\" type=\"" + escapeXml(type) + "\" value=\"" +
           escapeXml(value) + "\"/>";
}

void appendGroup(std::vector<std::string>& lines, const std::string& group, const std::string& key,
                 const std::string& type, const std::string& value) {
    lines.push_back("\t<group name=\"" + escapeXml(group) + "\">");
    lines.push_back("\t\t" + keyElement(key, type, value));
    lines.push_back("\t</group>");
}

void appendNewFile(std::vector<std::string>& lines, const std::string& group,
                   const std::string& key, const std::string& type, const std::string& value) {
    lines.push_back("<configuration>");
    appendGroup(lines, group, key, type, value);
    lines.push_back("</configuration>");
}

}  // namespace

XML::XML(Commands* com, std::string folder)
    : com(com), temporaryFolder(folder.empty() ? "/tmp" : std::move(folder)) {}

XML::~XML() {
    if (!privateFolder.empty()) {
        std::error_code ignored;
        fs::remove_all(privateFolder, ignored);
    }
}

bool XML::getFileContent(const std::string& path, std::vector<std::string>* lines) {
    lines->clear();
    std::error_code error;
    if (!fs::exists(path, error)) {
        return !error;
    }
    std::string text;
    if (!readFile(path, &text) || !validUtf8(text)) {
        return false;
    }
    *lines = splitLines(text);
    return true;
}

bool XML::writeToContent(const std::vector<std::string>& lines, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    out.close();
    return static_cast<bool>(out);
}

std::vector<std::string> XML::getArrayFor(const std::vector<std::string>& lines,
                                          const std::string& group, const std::string& key,
                                          const std::string& type, const std::string& value) {
    std::vector<std::string> result;
    if (lines.empty()) {
        appendNewFile(result, group, key, type, value);
        return result;
    }
    const std::string groupStart = "<group name=\"" + escapeXml(group) + "\">";
    const std::string keyMarker = "<key name=\"" + escapeXml(key) + "\"";
    bool inGroup = false, written = false, copyRest = false;
    for (const std::string& line : lines) {
        if (copyRest) {
            result.push_back(line);
            continue;
        }
        if (isString("<configuration/>", line)) {
            appendNewFile(result, group, key, type, value);
            return result;
        }
        if (isString(groupStart, line)) {
            inGroup = true;
        }
        bool wroteHere = false, replaced = false;
        if (isString(keyMarker, line) && inGroup) {
            result.push_back(line.substr(0, line.find('<')) + keyElement(key, type, value));
            wroteHere = replaced = true;
        } else if (isString("</group>", line) && inGroup && !written) {
            result.push_back("\t\t" + keyElement(key, type, value));
            wroteHere = true;
        } else if (isString("</configuration>", line) && !inGroup) {
            appendGroup(result, group, key, type, value);
            wroteHere = true;
        }
        if (!replaced) {
            result.push_back(line);
        }
        if (wroteHere) {
            written = copyRest = true;
        }
    }
    if (!written) {
        appendNewFile(result, group, key, type, value);
    }
    return result;
}

bool XML::writeTemporary(const std::vector<std::string>& lines) {
    if (!privateFolder.empty()) {
        std::error_code ignored;
        fs::remove_all(privateFolder, ignored);
        privateFolder.clear();
        tempfile.clear();
    }
    std::string pattern = temporaryFolder + "/orvane-config-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        return false;  // made with mode 0700
    }
    privateFolder = pattern;
    tempfile = privateFolder + "/tmp.cfg";
    const int fd =
        open(tempfile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    bool ok = true;
    for (std::size_t done = 0; ok && done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        ok = wrote > 0;
        if (ok) {
            done += static_cast<std::size_t>(wrote);
        }
    }
    return close(fd) == 0 && ok;
}

bool XML::add(const std::string& path, const std::string& group, const std::string& key,
              const std::string& type, const std::string& value, bool admin) {
    std::vector<std::string> lines;
    if (!getFileContent(path, &lines)) {
        return false;
    }
    const std::vector<std::string> result = getArrayFor(lines, group, key, type, value);
    if (!admin) {
        return writeToContent(result, path);
    }
    if (!com) {
        return false;
    }
    const bool ok = writeTemporary(result) && com->copyObjectAuth(tempfile, path);
    std::error_code ignored;
    if (!privateFolder.empty()) {
        fs::remove_all(privateFolder, ignored);
    }
    privateFolder.clear();
    tempfile.clear();
    return ok;
}

bool XML::update(const std::string& path, const std::vector<std::vector<std::string>>& entries) {
    std::vector<std::string> lines;
    if (!getFileContent(path, &lines)) {
        return false;
    }
    for (const std::vector<std::string>& entry : entries) {
        if (entry.size() == 4) {
            lines = getArrayFor(lines, entry[0], entry[1], entry[2], entry[3]);
        }
    }
    return writeTemporary(lines);
}

}  // namespace orvane::installer
