#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "installer/agent/Driftway.h"
#include "installer/commands/Authorization.h"
#include "installer/commands/Commands.h"
#include "installer/commands/Tool.h"
#include "installer/log/Log.h"
#include "installer/tests/AgentTree.h"
#include "installer/tests/LogRecords.h"

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;
using testing::hasRecord;
using testing::logLines;
using testing::recordOf;

struct Agent : ::testing::Test {
    testing::HostTree tree;
    Log log{tree.folder.file("log.txt")};
    Authorization authorization{tree.places.root};
    Commands com{&authorization, &log};
    Driftway driftway{&com, &log, tree.places};
    std::string destination = tree.mkdir("/Applications/Orvane Suite");

    void packageInstaller() const {
        // Installs the agent as its package would, and leaves a trace of its run.
        const std::string script = tree.put(
            "/usr/sbin/installer",
            "#!/bin/sh\ntouch \"$4/installer-ran\"\n"
            "mkdir -p \"$4/Library/Corvia/DriftwayAgent/DriftwayAgent.bundle/Contents/MacOS\"\n"
            "cp '" ORVANE_DWADMIN
            "' \"$4/Library/Corvia/DriftwayAgent/DriftwayAgent.bundle/Contents/MacOS/dwadmin\"\n");
        fs::permissions(script, fs::perms(0755));
    }
    int succRecords(const char* value) const {
        int n = 0;
        for (const std::string& line : logLines(log.getFileName())) {
            n += line.rfind(recordOf("Driftway", "installDriftwayFor", "succ", "bool", value), 0) ==
                 0;
        }
        return n;
    }
};

TEST_F(Agent, InstallsAMissingAgentThenRegisters) {
    packageInstaller();
    EXPECT_TRUE(driftway.installDriftwayFor("com.corvia.orvane", "1.2.11", destination,
                                            tree.places.resources));
    EXPECT_TRUE(fs::exists(tree.places.system("/installer-ran")));
    EXPECT_EQ(succRecords("OK"), 2);
    EXPECT_EQ(testing::registrations(tree), "com.corvia.orvane\t1.2.11\t" + destination +
                                                "\thttps://update.corvia.com/service/update2\n");
    EXPECT_TRUE(hasRecord(logLines(log.getFileName()),
                          recordOf("Commands", "logAuthCommand", "args", "string",
                                   "-pkg " + tree.places.resources +
                                       "/Driftway Agent.pkg -target " + tree.places.root)));
}

TEST_F(Agent, APresentAgentIsOnlyRegistered) {
    packageInstaller();
    testing::installAgent(tree);
    EXPECT_TRUE(driftway.installDriftwayFor("com.corvia.orvane", "1.2.11", destination,
                                            tree.places.resources));
    EXPECT_FALSE(fs::exists(tree.places.system("/installer-ran")));
    EXPECT_EQ(succRecords("OK"), 1);
    EXPECT_TRUE(driftway.removeDriftwayFor("com.corvia.orvane"));
    EXPECT_EQ(testing::registrations(tree), "");
}

TEST_F(Agent, AFailedPackageIsRecordedAndRegistrationStillTried) {
    EXPECT_TRUE(driftway.installDriftwayFor("com.corvia.orvane", "1.2.11", destination,
                                            tree.places.resources));
    EXPECT_EQ(succRecords("FAIL"), 2);
    EXPECT_FALSE(driftway.removeDriftwayFor("com.corvia.orvane"));
}

TEST_F(Agent, EachUserIsReportedOnce) {
    const std::string config = tree.mkdir("/Users/ann/Library/Preferences/Corvia/Orvane");
    tree.mkdir("/Users/ann/Library/Corvia/DriftwayAgent/Actives");
    const std::string active =
        tree.places.home + "/Library/Corvia/DriftwayAgent/Actives/com.corvia.orvane";
    EXPECT_TRUE(driftway.reportActiveUser("com.corvia.orvane", tree.places.home, config));
    EXPECT_TRUE(fs::exists(active));
    EXPECT_TRUE(fs::exists(config + "/com.corvia.orvane"));
    fs::remove(active);
    EXPECT_TRUE(driftway.reportActiveUser("com.corvia.orvane", tree.places.home, config));
    EXPECT_FALSE(fs::exists(active));
    // Without the suite's preference folder no marker is left, so the next call reports again.
    const std::string missing = tree.folder.file("missing");
    EXPECT_TRUE(driftway.reportActiveUser("com.corvia.orvane", tree.places.home, missing));
    EXPECT_TRUE(fs::exists(active));
    fs::remove(active);
    EXPECT_TRUE(driftway.reportActiveUser("com.corvia.orvane", tree.places.home, missing));
    EXPECT_TRUE(fs::exists(active));
}

TEST_F(Agent, UpdateCommandKeepsTheFolderOneWord) {
    testing::installAgent(tree);
    const std::string awkward = tree.mkdir("/Applications/It's \"$HOME\" `x` ; rm -rf");
    const std::string line = driftway.getUpdateCommand("com.corvia.orvane", "1.2.11", awkward);
    const std::string path = testing::sudoFolder(tree) + ":" + std::getenv("PATH");
    const ToolRun run = runTool("/usr/bin/env", {"PATH=" + path, "/bin/sh", "-c", line});
    EXPECT_EQ(run.status, 0) << run.error;
    EXPECT_EQ(testing::registrations(tree), "com.corvia.orvane\t1.2.11\t" + awkward +
                                                "\thttps://update.corvia.com/service/update2\n");
    // Registered: the first command renews and the second does not run.
    const ToolRun again = runTool(
        "/usr/bin/env", {"PATH=" + path, "/bin/sh", "-c",
                         driftway.getUpdateCommand("com.corvia.orvane", "1.3", "/elsewhere")});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(testing::registrations(tree), "com.corvia.orvane\t1.3\t" + awkward +
                                                "\thttps://update.corvia.com/service/update2\n");
}

}  // namespace
}  // namespace orvane::installer
