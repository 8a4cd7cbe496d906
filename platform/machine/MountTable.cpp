/*
 * Reads the kernel's mount list and finds the mount that a path belongs to. parseMountInfo splits
 * the text into entries in file order, and mountForPath relies on that order to let a later mount
 * win over an earlier one at the same place. If the file cannot be opened, the table is empty.
 */
#include "platform/machine/MountTable.h"

#include <fstream>
#include <sstream>

namespace orvane::machine {

namespace {

std::string unescape(const std::string& field) {
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A first digit of at most 3 keeps the value within one byte (\377 is 255). A backslash
        // that starts no such escape is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' &&
            field[i + 1] <= '3') {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.find_first_not_of("01234567") == std::string::npos) {
                result.push_back(static_cast<char>(std::stoi(digits, nullptr, 8)));
                i += 3;
                continue;
            }
        }
        result.push_back(field[i]);
    }
    return result;
}

// The character after the prefix must be a slash, so /home holds /home/a but not /homework.
bool isBelow(const std::string& path, const std::string& mountPoint) {
    if (mountPoint == "/") {
        return !path.empty() && path[0] == '/';
    }
    return path.compare(0, mountPoint.size(), mountPoint) == 0 &&
           (path.size() == mountPoint.size() || path[mountPoint.size()] == '/');
}

}  // namespace

std::vector<MountEntry> parseMountInfo(const std::string& text) {
    std::vector<MountEntry> table;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Split before decoding, since an escaped space inside a mount point must not separate
        // fields.
        std::istringstream words(line);
        std::vector<std::string> fields;
        std::string word;
        while (words >> word) {
            fields.push_back(word);
        }
        // id, parent, device, root, mount point, options, optional fields, "-", type, source.
        std::size_t dash = 6;
        // The number of optional fields varies, so the type and source are found from the dash. In
        // "40 25 8:3 / /data rw shared:2 - ext4 /dev/sda3 rw" it is field 7, the type field 8 and
        // the source field 9.
        while (dash < fields.size() && fields[dash] != "-") {
            ++dash;
        }
        if (fields.size() < 6 || dash + 2 >= fields.size()) {
            continue;
        }
        table.push_back(MountEntry{unescape(fields[4]), unescape(fields[dash + 1]),
                                   unescape(fields[dash + 2])});
    }
    return table;
}

std::vector<MountEntry> readMountTable() {
    std::ifstream file("/proc/self/mountinfo");
    std::ostringstream text;
    text << file.rdbuf();
    return parseMountInfo(text.str());
}

// The result points into the table and is valid only while the table lives unchanged.
const MountEntry* mountForPath(const std::vector<MountEntry>& table, const std::string& path) {
    const MountEntry* best = nullptr;
    for (const MountEntry& entry : table) {
        if (isBelow(path, entry.mountPoint) &&
            (best == nullptr || entry.mountPoint.size() >= best->mountPoint.size())) {
            best = &entry;
        }
    }
    return best;
}

}  // namespace orvane::machine
