#pragma once

#include <string>

#include "installer/places/Places.h"

namespace orvane::installer {

class Commands;
class Log;

// The installer's contact with the software-update agent: installs the agent from its
// package when it is missing, registers the suite, reports users as active, and builds the
// registration line of the update script. The agent's places lie below the prefix.
class Driftway {
public:
    Driftway(Commands* com, Log* log, const Places& places) : com(com), log(log), places(places) {}

    bool installDriftwayFor(const std::string& productID, const std::string& version,
                            const std::string& path, const std::string& updaterPath);
    bool reportActiveUser(const std::string& productID, const std::string& userPath,
                          const std::string& configPath);
    std::string getUpdateCommand(const std::string& productID, const std::string& version,
                                 const std::string& path);
    bool removeDriftwayFor(const std::string& productID);

    std::string agentBundle() const;
    std::string registrationTool() const;
    std::string packageInstaller() const { return places.system("/usr/sbin/installer"); }
    static constexpr const char* updateServer = "https://update.corvia.com/service/update2";

private:
    void record(const std::string& function, const std::string& variable = {},
                const std::string& type = {}, const std::string& value = {});
    void recordSucc(const std::string& function);

    Commands* com;
    Log* log;
    const Places& places;
    bool succ = false;
};

}  // namespace orvane::installer
