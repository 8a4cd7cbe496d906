#pragma once

#include <string>
#include <vector>

namespace orvane::installer {

class Commands;

// Sets single keys in configuration files (a root "configuration" holding "group" elements
// holding "key" elements, each tag on a line of its own) by editing their lines; it never
// parses the XML. Names, types and values are escaped as XML. A privileged write goes through
// a temporary file made exclusively in a private folder of the writer's own and copied into
// place by the command object.
class XML {
public:
    // `temporaryFolder` is where the private folder is made; "/tmp" when empty.
    explicit XML(Commands* com, std::string temporaryFolder = {});
    ~XML();
    XML(const XML&) = delete;
    XML& operator=(const XML&) = delete;

    static bool isString(const std::string& needle, const std::string& text) {
        return text.find(needle) != std::string::npos;
    }
    // The file's lines; none for a missing file. False when an existing file cannot be read or
    // is not UTF-8 text (it must not be replaced by a file holding only one key).
    static bool getFileContent(const std::string& path, std::vector<std::string>* lines);
    static bool writeToContent(const std::vector<std::string>& lines, const std::string& path);
    static std::vector<std::string> getArrayFor(const std::vector<std::string>& lines,
                                                const std::string& group, const std::string& key,
                                                const std::string& type, const std::string& value);
    // Sets one key; with `admin`, through the temporary file and a privileged copy (and not at
    // all without a command object). False when the key could not be written.
    bool add(const std::string& path, const std::string& group, const std::string& key,
             const std::string& type, const std::string& value, bool admin);
    // Applies (group, key, type, value) entries in order and writes the result to the
    // temporary file only (getTempFile()); the file itself is left alone.
    bool update(const std::string& path, const std::vector<std::vector<std::string>>& entries);

    // The temporary file; empty until a write needed it.
    const std::string& getTempFile() const { return tempfile; }

private:
    // Makes the private folder and the temporary file in it anew, exclusively.
    bool writeTemporary(const std::vector<std::string>& lines);

    Commands* com;
    std::string temporaryFolder;
    std::string privateFolder;
    std::string tempfile;
};

}  // namespace orvane::installer
