#include "plugin/rinmoor/bundle/PreferenceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include <wx/arrstr.h>
#include <wx/convauto.h>

namespace {

bool IsBlank(wxUniChar c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// A name as wxFileConfig keeps it: each backslash escapes the character after it.
wxString Unescaped(const wxString& name) {
    wxString out;
    for (size_t i = 0; i < name.length(); ++i) {
        if (name[i] == '\\') {
            if (++i == name.length()) {
                break;
            }
        }
        out += name[i];
    }
    return out;
}

// The group a header names, as wxFileConfig finds it again: its path below the root with
// "." and ".." resolved, compared without regard to case.
wxString GroupOf(const wxString& header) {
    std::vector<wxString> parts;
    for (const wxString& part : wxSplit(Unescaped(header), '/', '\0')) {
        if (part.empty() || part == ".") {
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(part.Lower());
    }
    wxString path;
    for (const wxString& part : parts) {
        path += "/" + part;
    }
    return path;
}

// The header between '[' and the first ']' that no backslash escapes; false when none
// closes it.
bool HeaderOf(const wxString& line, wxString* header) {
    for (size_t i = 1; i < line.length(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == ']') {
            *header = line.substr(1, i - 1);
            return true;
        }
    }
    return false;
}

// The key before the first '=' that no backslash escapes, trimmed at its end as
// wxFileConfig trims it; false for a line with no '='.
bool KeyOf(const wxString& line, wxString* key) {
    for (size_t i = 0; i < line.length(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '=') {
            size_t end = i;
            while (end > 0 && IsBlank(line[end - 1])) {
                --end;
            }
            *key = Unescaped(line.substr(0, end));
            return true;
        }
    }
    return false;
}

// The lines as wxWidgets' text files split them: at "\n", "\r\n" or a lone "\r".
std::vector<wxString> LinesOf(const wxString& text) {
    std::vector<wxString> lines(1);
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

wxString AtLine(size_t number, const wxString& why) {
    return wxString::Format("line %zu: ", number) + why;
}

}  // namespace

wxString PreferenceTextProblem(const wxString& text) {
    const std::vector<wxString> lines = LinesOf(text);
    if (lines.size() > kMaxPreferenceLines) {
        return wxString::Format("it has more than %zu lines", kMaxPreferenceLines);
    }
    std::set<wxString> groups;
    for (size_t n = 0; n < lines.size(); ++n) {
        // wxFileConfig reads a line as a C string: up to a zero byte.
        const wxString raw = lines[n].substr(0, lines[n].find(wxUniChar(0)));
        size_t first = 0;
        while (first < raw.length() && IsBlank(raw[first])) {
            ++first;
        }
        const wxString line = raw.substr(first);
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }
        wxString name;
        if (line[0] == '[') {
            if (HeaderOf(line, &name)) {
                const wxString group = GroupOf(name);
                if (!group.empty() && !groups.insert(group).second) {
                    return AtLine(n + 1, "the group [" + name + "] is named a second time");
                }
            }
        } else if (KeyOf(line, &name) && name.empty()) {
            return AtLine(n + 1, "the key before \"=\" is empty");
        }
    }
    return wxString();
}

wxString PreferenceFileProblem(const wxString& path) {
    const std::string native(path.utf8_str());
    struct stat info {};
    if (::stat(native.c_str(), &info) != 0) {
        return errno == ENOENT ? wxString() : wxString::FromUTF8(std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return "it is not a regular file";
    }
    if (static_cast<std::uint64_t>(info.st_size) > kMaxPreferenceBytes) {
        return wxString::Format("it is larger than %zu KiB", kMaxPreferenceBytes >> 10);
    }
    const int fd = ::open(native.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return wxString::FromUTF8(std::strerror(errno));
    }
    std::string bytes;
    char buffer[65536];
    ssize_t got = 0;
    while (bytes.size() <= kMaxPreferenceBytes &&
           ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))) {
        bytes.append(buffer, static_cast<size_t>(std::max<ssize_t>(got, 0)));
    }
    const int readError = got < 0 ? errno : 0;
    ::close(fd);
    if (readError != 0) {
        return wxString::FromUTF8(std::strerror(readError));
    }
    if (bytes.size() > kMaxPreferenceBytes) {
        return wxString::Format("it is larger than %zu KiB", kMaxPreferenceBytes >> 10);
    }
    // Decoded as wxFileConfig decodes it, so that both see the same characters.
    const wxString text(bytes.data(), wxConvAuto(), bytes.size());
    return PreferenceTextProblem(text);
}
