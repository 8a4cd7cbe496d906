#pragma once

#include <sys/stat.h>
#include <string>
#include <vector>

namespace orvane::installer {

class Log;
struct Authorization;

// Every change the installer makes on disk. The privileged family runs system tools with an
// argument vector (never a shell) under the authorisation; the unprivileged family uses the
// file system with the user's rights. Each operation logs its inputs and answers its real
// outcome: false when it could not be done (a tool that did not start or exited with another
// status than 0 included); lastFailure() then says why.
class Commands {
public:
    // Without authorisation and log: writes no records, and privileged runs fail to start.
    Commands() = default;
    Commands(const Authorization* authorization, Log* log)
        : authorizationRef(authorization), log(log) {}

    bool createFolderAuth(const std::string& path);
    bool createFolderAuth(const std::string& path, const std::string& mode);
    bool removeObjectAuthFrom(const std::string& path);
    bool copyObjectAuth(const std::string& source, const std::string& destination);
    bool chmodAuth(const std::string& path, const std::string& mode);
    // Runs the folder's "repair.sh" with /bin/sh.
    bool executeScript(const std::string& folder);
    // Runs `tool` with `option` and each path in turn; false at once for an empty list, and
    // false when any run failed (all are still tried).
    bool removeObjectsWithAuth(const std::vector<std::string>& paths, const std::string& tool,
                               const std::string& option);

    bool callAuthCommand(const std::string& tool, const std::vector<std::string>& arguments,
                         bool logOutput = false);
    bool callAuthCommandUninst(const std::string& tool, const std::vector<std::string>& arguments);

    bool createFolder(const std::string& path);
    bool removeObjectFrom(const std::string& path);
    // Fails when something exists at the destination.
    bool copyObject(const std::string& source, const std::string& destination);
    bool createFile(const std::string& path, const std::string& content);
    // Sets the permission bits on the path and, for a folder, everything below it.
    bool changeAttributesOf(const std::string& path, mode_t permissions);
    bool extractArchive(const std::string& archive, const std::string& folder);

    // Applies an update list: after its first line, each line names a command word ("rm",
    // "mkdir", "cp") and a quoted path whose first three characters are dropped. Paths that
    // are absolute or hold ".." are refused, as is anything that would leave the folders.
    bool executeDeltaUpdateScript(const std::string& list, const std::string& source,
                                  const std::string& target);

    const std::string& lastFailure() const { return failure; }

private:
    void record(const std::string& function, const std::string& variable, const std::string& type,
                const std::string& value);
    bool fail(const std::string& function, const std::string& why);
    // The privileged run: refuses `targets` outside the prefix, then starts the tool.
    bool privileged(const std::string& tool, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& targets, bool logOutput,
                    const std::string& failureFunction);

    const Authorization* authorizationRef = nullptr;
    Log* log = nullptr;
    std::string failure;
};

}  // namespace orvane::installer
