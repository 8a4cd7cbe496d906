/*
 * Runs the update agent's package installer and registration tool through Commands, and builds
 * shell text for an update script. The outcome of each privileged command goes into the shared
 * member succ, which recordSucc then writes to the log. Active users are reported through files
 * alone, without a command.
 */
#include "installer/agent/Driftway.h"

#include <filesystem>
#include <fstream>

#include "installer/commands/Commands.h"
#include "installer/log/Log.h"
#include "installer/update/Updater.h"

namespace orvane::installer {

namespace fs = std::filesystem;

// Without a log the entry is dropped, so the callers need no check of their own.
void Driftway::record(const std::string& function, const std::string& variable,
                      const std::string& type, const std::string& value) {
    if (log) {
        log->writeToLog("Driftway", function, variable, type, value);
    }
}

// Logs whatever succ holds at the moment, so it must follow the assignment it reports and precede
// the next one.
void Driftway::recordSucc(const std::string& function) {
    record(function, "succ", "bool", succ ? "OK" : "FAIL");
}

std::string Driftway::agentBundle() const {
    return places.system("/Library/Corvia/DriftwayAgent/DriftwayAgent.bundle");
}

std::string Driftway::registrationTool() const {
    return agentBundle() + "/Contents/MacOS/dwadmin";
}

bool Driftway::installDriftwayFor(const std::string& productID, const std::string& version,
                                  const std::string& path, const std::string& updaterPath) {
    record("installDriftwayFor");
    record("installDriftwayFor", "productID", "string", productID);
    record("installDriftwayFor", "version", "string", version);
    record("installDriftwayFor", "path", "string", path);
    record("installDriftwayFor", "updaterPath", "string", updaterPath);
    std::error_code ignored;
    // With the error code, a path that cannot be examined counts as missing instead of throwing,
    // and the package is then installed.
    if (!fs::exists(agentBundle(), ignored)) {
        succ = com->callAuthCommand(
            packageInstaller(),
            {"-pkg", updaterPath + "/Driftway Agent.pkg", "-target", places.root}, true);
        recordSucc("installDriftwayFor");
    }
    // Runs whether or not the agent was already there, and replaces the result of the package
    // installation in succ.
    succ = com->callAuthCommandUninst(
        registrationTool(),
        {"-S", "-r", "-P", productID, "-v", version, "-x", path, "-u", updateServer, "-g", ""});
    recordSucc("installDriftwayFor");
    return true;
}

bool Driftway::reportActiveUser(const std::string& productID, const std::string& userPath,
                                const std::string& configPath) {
    record("reportActiveUser");
    record("reportActiveUser", "productID", "string", productID);
    record("reportActiveUser", "userPath", "string", userPath);
    record("reportActiveUser", "configPath", "string", configPath);
    const std::string active = userPath + "/Library/Corvia/DriftwayAgent/Actives/" + productID;
    const std::string marker = configPath + "/" + productID;
    std::error_code ignored;
    // The link itself is examined, so a dangling link counts as an existing marker. So does a
    // status error other than "not found"; in both cases nothing is written.
    if (fs::symlink_status(marker, ignored).type() != fs::file_type::not_found) {
        return true;
    }
    // Append mode creates a missing file and keeps the content of an existing one. The unnamed
    // streams close at once.
    std::ofstream{active, std::ios::app};
    std::ofstream{marker, std::ios::app};
    return true;
}

std::string Driftway::getUpdateCommand(const std::string& productID, const std::string& version,
                                       const std::string& path) {
    record("getUpdateCommand");
    record("getUpdateCommand", "productid", "string", productID);
    record("getUpdateCommand", "version", "string", version);
    record("getUpdateCommand", "path", "string", path);
    const std::string tool = shellWord(registrationTool());
    // The shell runs the part after "||" only if the first command fails; that part adds -r, the
    // path and the server. Each variable value passes through shellWord to remain a single
    // argument.
    return "sudo " + tool + " -S -P " + shellWord(productID) + " -v " + shellWord(version) +
           " || sudo " + tool + " -S -r -P " + shellWord(productID) + " -v " + shellWord(version) +
           " -x " + shellWord(path) + " -u " + shellWord(updateServer);
}

bool Driftway::removeDriftwayFor(const std::string& productID) {
    record("removeDriftwayFor");
    record("removeDriftwayFor", "productID", "string", productID);
    succ = com->callAuthCommandUninst(registrationTool(), {"-S", "-d", "-P", productID});
    recordSucc("removeDriftwayFor");
    return succ;
}

}  // namespace orvane::installer
