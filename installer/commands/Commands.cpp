#include "installer/commands/Commands.h"

#include <filesystem>
#include <fstream>

#include "installer/commands/Authorization.h"
#include "installer/commands/Tool.h"
#include "installer/log/Log.h"

namespace orvane::installer {

namespace fs = std::filesystem;

namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& w : words) {
        text += (text.empty() ? "" : " ") + w;
    }
    return text;
}

}  // namespace

void Commands::record(const std::string& function, const std::string& variable,
                      const std::string& type, const std::string& value) {
    if (log) {
        log->writeToLog("Commands", function, variable, type, value);
    }
}

bool Commands::fail(const std::string& function, const std::string& why) {
    failure = why;
    record(function, "error", "string", why);
    return false;
}

bool Commands::privileged(const std::string& tool, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& targets, bool logOutput,
                          const std::string& failureFunction) {
    const auto failed = [&](const std::string& status, const std::string& why) {
        if (log) {
            record(failureFunction, "command", "char", tool);
            record(failureFunction, "args", "string", joined(arguments));
            record(failureFunction, "err", "int", status);
        }
        failure = why;
        record(failureFunction, "error", "string", why);
        return false;
    };
    if (!authorizationRef) {
        return failed("0", tool + ": no administrator authorisation");
    }
    for (const std::string& target : targets) {
        std::string why;
        if (!authorizationRef->allows(target, &why)) {
            return failed("0", why);
        }
    }
    const ToolRun run = runTool(tool, arguments);
    if (!run.started) {
        return failed("0", run.error);
    }
    if (logOutput) {
        record("logAuthCommand", "command", "char", tool);
        record("logAuthCommand", "args", "string", joined(arguments));
        record("logAuthCommand", "pipe", "FILE*", run.output);
    }
    if (run.status != 0) {
        return failed(std::to_string(run.status),
                      tool + " " + joined(arguments) + ": exit status " +
                          std::to_string(run.status) + (run.error.empty() ? "" : ": " + run.error));
    }
    return true;
}

bool Commands::callAuthCommand(const std::string& tool, const std::vector<std::string>& arguments,
                               bool logOutput) {
    return privileged(tool, arguments, {}, logOutput, "logAuthCommand");
}

bool Commands::callAuthCommandUninst(const std::string& tool,
                                     const std::vector<std::string>& arguments) {
    return privileged(tool, arguments, {}, false, "logAuthCommandUninst");
}

bool Commands::createFolderAuth(const std::string& path) {
    record("createFolderAuth", "folder", "string", path);
    return privileged("/bin/mkdir", {"-p", path}, {path}, false, "logAuthCommand");
}

bool Commands::createFolderAuth(const std::string& path, const std::string& mode) {
    record("createFolderAuth", "folder", "string", path);
    record("createFolderAuth", "mode", "string", mode);
    return privileged("/bin/mkdir", {"-m", mode, "-p", path}, {path}, false, "logAuthCommand");
}

bool Commands::removeObjectAuthFrom(const std::string& path) {
    record("removeObjectAuthFrom", "object", "string", path);
    return privileged("/bin/rm", {"-rf", path}, {path}, false, "logAuthCommand");
}

bool Commands::copyObjectAuth(const std::string& source, const std::string& destination) {
    record("copyObjectAuth", "object", "string", source);
    record("copyObjectAuth", "path", "string", destination);
    return privileged("/bin/cp", {"-Rf", source, destination}, {destination}, false,
                      "logAuthCommand");
}

bool Commands::chmodAuth(const std::string& path, const std::string& mode) {
    record("chmodAuth", "object", "string", path);
    record("chmodAuth", "mode", "string", mode);
    return privileged("/bin/chmod", {mode, path}, {path}, false, "logAuthCommand");
}

bool Commands::executeScript(const std::string& folder) {
    record("executeScript", "", "", "");
    record("executeScript", "scriptPath", "string", folder);
    return privileged("/bin/sh", {folder + "/repair.sh"}, {}, false, "logAuthCommand");
}

bool Commands::removeObjectsWithAuth(const std::vector<std::string>& paths, const std::string& tool,
                                     const std::string& option) {
    if (paths.empty()) {
        return false;
    }
    bool all = true;
    for (const std::string& path : paths) {
        record("removeObjectsWithAuth", "object", "string", path);
        all = privileged(tool, {option, path}, {path}, false, "logAuthCommand") && all;
    }
    return all;
}

bool Commands::createFolder(const std::string& path) {
    record("createFolder", "folder", "string", path);
    std::error_code error;
    if (fs::is_directory(path, error)) {
        record("createFolder", "fileExistsAtPath", "bool", "true");
        return true;
    }
    if (!fs::create_directories(path, error) && !fs::is_directory(path)) {
        return fail("createFolder", path + ": " + error.message());
    }
    return true;
}

bool Commands::removeObjectFrom(const std::string& path) {
    record("removeObjectFrom", "object", "string", path);
    std::error_code error;
    const bool exists =
        fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
    record("removeObjectFrom", "fileExistsAtPath", "bool", exists ? "true" : "false");
    if (!exists) {
        return true;
    }
    fs::remove_all(path, error);
    if (error) {
        return fail("removeObjectFrom", path + ": " + error.message());
    }
    return true;
}

bool Commands::copyObject(const std::string& source, const std::string& destination) {
    record("copyObject", "object", "string", source);
    record("copyObject", "path", "string", destination);
    std::error_code error;
    if (fs::symlink_status(destination, error).type() != fs::file_type::not_found) {
        return fail("copyObject", destination + ": something exists at the destination");
    }
    fs::copy(source, destination, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             error);
    if (error) {
        // Nothing was at the destination: leave no half copy there.
        std::error_code ignored;
        fs::remove_all(destination, ignored);
        return fail("copyObject", source + " -> " + destination + ": " + error.message());
    }
    return true;
}

bool Commands::createFile(const std::string& path, const std::string& content) {
    record("createFile", "file", "string", path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        return fail("createFile", path + ": cannot be written");
    }
    return true;
}

bool Commands::changeAttributesOf(const std::string& path, mode_t permissions) {
    record("changeAttributesOf", "object", "string", path);
    bool all = true;
    const auto apply = [&](const fs::path& item) {
        std::error_code error;
        fs::permissions(item, static_cast<fs::perms>(permissions), error);
        if (error) {
            all = fail("changeAttributesOf", item.string() + ": " + error.message());
        }
    };
    apply(path);
    std::error_code error;
    if (fs::is_directory(path, error)) {
        for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
             it.increment(error)) {
            apply(it->path());
        }
        if (error) {
            all = fail("changeAttributesOf", path + ": " + error.message());
        }
    }
    return all;
}

bool Commands::extractArchive(const std::string& archive, const std::string& folder) {
    record("extractArchive", "file", "string", archive);
    record("extractArchive", "path", "string", folder);
    const ToolRun run = runTool("/usr/bin/tar", {"-zxf", archive, "-C", folder});
    if (!run.succeeded()) {
        return fail(
            "extractArchive",
            archive + ": " +
                (run.started ? "tar exit status " + std::to_string(run.status) + ": " + run.error
                             : run.error));
    }
    return true;
}

}  // namespace orvane::installer
