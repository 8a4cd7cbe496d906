#include <gtest/gtest.h>

#include <filesystem>

#include "installer/commands/Authorization.h"
#include "installer/commands/Commands.h"
#include "installer/log/Log.h"
#include "installer/tests/LogRecords.h"
#include "platform/testing/TestFolder.h"

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;
using testing::hasRecord;
using testing::logLines;
using testing::recordOf;

struct CommandsFixture : ::testing::Test {
    orvane_testing::TestFolder prefix{"installer"};
    orvane_testing::TestFolder outside{"outside"};
    Log log{outside.file("log.txt")};
    Authorization authorization{prefix.path()};
    Commands com{&authorization, &log};
    std::vector<std::string> lines() const { return logLines(log.getFileName()); }
};

TEST_F(CommandsFixture, PrivilegedStepsWorkInsideThePrefixAndAreRefusedOutside) {
    EXPECT_TRUE(com.createFolderAuth(prefix.file("Library/Preferences/Corvia"), "775"));
    EXPECT_EQ(fs::status(prefix.file("Library/Preferences/Corvia")).permissions() & fs::perms::all,
              static_cast<fs::perms>(0775));
    prefix.write("a.cfg", "x");
    EXPECT_TRUE(com.copyObjectAuth(prefix.file("a.cfg"), prefix.file("Library/b.cfg")));
    EXPECT_EQ(prefix.read("Library/b.cfg"), "x");
    EXPECT_TRUE(com.chmodAuth(prefix.file("Library/b.cfg"), "666"));
    EXPECT_TRUE(com.removeObjectAuthFrom(prefix.file("Library")));
    EXPECT_FALSE(prefix.has("Library"));

    outside.write("keep", "k");
    // Outside by name, by "..", and through a link inside the prefix.
    fs::create_directory_symlink(outside.path(), prefix.file("link"));
    for (const std::string& target :
         {outside.file("keep"),
          prefix.path() + "/../" + fs::path(outside.path()).filename().string() + "/keep",
          prefix.file("link/keep")}) {
        SCOPED_TRACE(target);
        EXPECT_FALSE(com.removeObjectAuthFrom(target));
        EXPECT_NE(com.lastFailure().find("needs administrator rights"), std::string::npos);
        EXPECT_FALSE(com.copyObjectAuth(prefix.file("a.cfg"), target));
    }
    EXPECT_EQ(outside.read("keep"), "k");
    EXPECT_FALSE(com.createFolderAuth(outside.file("new")));
    EXPECT_FALSE(outside.has("new"));
    // Removing the link itself stays inside.
    EXPECT_TRUE(com.removeObjectAuthFrom(prefix.file("link")));
    EXPECT_EQ(outside.read("keep"), "k");
}

TEST_F(CommandsFixture, ToolFailureIsReportedWithItsExitStatus) {
    EXPECT_FALSE(com.copyObjectAuth(prefix.file("missing"), prefix.file("to")));
    EXPECT_NE(com.lastFailure().find("exit status 1"), std::string::npos) << com.lastFailure();
    const auto l = lines();
    EXPECT_TRUE(hasRecord(
        l, recordOf("Commands", "copyObjectAuth", "object", "string", prefix.file("missing"))));
    EXPECT_TRUE(hasRecord(l, recordOf("Commands", "logAuthCommand", "command", "char", "/bin/cp")));
    EXPECT_TRUE(hasRecord(l, recordOf("Commands", "logAuthCommand", "err", "int", "1")));
    EXPECT_FALSE(com.callAuthCommand(prefix.file("no-such-tool"), {"x"}));
    EXPECT_TRUE(hasRecord(lines(), recordOf("Commands", "logAuthCommand", "err", "int", "0")));
}

TEST_F(CommandsFixture, WithoutAuthorizationNothingRunsAndNothingIsLogged) {
    Commands plain;
    EXPECT_FALSE(plain.createFolderAuth(prefix.file("x")));
    EXPECT_FALSE(prefix.has("x"));
    Commands unauthorised(nullptr, &log);
    EXPECT_FALSE(unauthorised.callAuthCommandUninst("/bin/true", {"-a", "b"}));
    const auto l = lines();
    EXPECT_TRUE(
        hasRecord(l, recordOf("Commands", "logAuthCommandUninst", "command", "char", "/bin/true")));
    EXPECT_TRUE(
        hasRecord(l, recordOf("Commands", "logAuthCommandUninst", "args", "string", "-a b")));
    EXPECT_TRUE(hasRecord(l, recordOf("Commands", "logAuthCommandUninst", "err", "int", "0")));
}

TEST_F(CommandsFixture, OutputLoggingKeepsTheFirst4095Bytes) {
    EXPECT_TRUE(
        com.callAuthCommand("/bin/sh", {"-c", "head -c 5000 /dev/zero | tr '\\0' a"}, true));
    const std::string pipe =
        recordOf("Commands", "logAuthCommand", "pipe", "FILE*", std::string(4095, 'a')) + " ";
    EXPECT_TRUE(hasRecord(lines(), pipe));
}

TEST_F(CommandsFixture, RemovingAListRunsOneCommandPerPath) {
    EXPECT_FALSE(com.removeObjectsWithAuth({}, "/bin/rm", "-rf"));
    fs::create_directories(prefix.file("a/b"));
    prefix.write("a/f", "");
    EXPECT_TRUE(com.removeObjectsWithAuth({prefix.file("a/f")}, "/bin/rm", "-rf"));
    EXPECT_FALSE(prefix.has("a/f"));
    // rmdir leaves a folder that still holds something, and says so.
    EXPECT_FALSE(
        com.removeObjectsWithAuth({prefix.file("a"), prefix.file("a/b")}, "/bin/rmdir", ""));
    EXPECT_TRUE(prefix.has("a"));
    EXPECT_FALSE(prefix.has("a/b"));
}

TEST_F(CommandsFixture, UserOperationsReportTheirOutcome) {
    EXPECT_TRUE(com.removeObjectFrom(prefix.file("missing")));
    EXPECT_TRUE(hasRecord(
        lines(), recordOf("Commands", "removeObjectFrom", "fileExistsAtPath", "bool", "false")));
    EXPECT_TRUE(com.createFolder(prefix.file("f/g")));
    EXPECT_TRUE(com.createFolder(prefix.file("f/g")));
    EXPECT_TRUE(hasRecord(
        lines(), recordOf("Commands", "createFolder", "fileExistsAtPath", "bool", "true")));
    EXPECT_TRUE(com.createFile(prefix.file("f/g/x"), "one"));
    EXPECT_FALSE(com.copyObject(prefix.file("f/g/x"), prefix.file("f/g/x")));
    EXPECT_TRUE(com.copyObject(prefix.file("f"), prefix.file("h")));
    EXPECT_EQ(prefix.read("h/g/x"), "one");
    EXPECT_FALSE(com.createFile(prefix.file("none/x"), "one"));
    EXPECT_TRUE(com.changeAttributesOf(prefix.file("h"), 0755));
    EXPECT_EQ(fs::status(prefix.file("h/g/x")).permissions() & fs::perms::all,
              static_cast<fs::perms>(0755));
    EXPECT_FALSE(com.extractArchive(prefix.file("none.tar.gz"), prefix.path()));
    EXPECT_TRUE(com.removeObjectFrom(prefix.file("h")));
    EXPECT_FALSE(prefix.has("h"));
}

TEST_F(CommandsFixture, UpdateListAppliesItsLinesInsideTheFolders) {
    fs::create_directories(prefix.file("src/Sub"));
    fs::create_directories(prefix.file("dst/Old"));
    prefix.write("src/Sub/new.dat", "new");
    prefix.write("src/top.dat", "top");
    outside.write("victim", "v");
    prefix.write("keep.dat", "k");
    fs::create_directory_symlink(outside.path(), prefix.file("dst/out"));
    const std::string escape = "../../" + fs::path(outside.path()).filename().string() + "/victim";
    prefix.write("list.sh",
                 "#!/bin/sh\n"
                 "sudo mkdir -p \"$2/Sub\"\r\n"
                 "sudo cp -Rf \"$1/Sub/new.dat\" \"$2/Sub/new.dat\"\n"
                 "\n"
                 "sudo rm -Rf \"$2/Old\"\n"
                 "sudo chown x \"$2/top.dat\"\n"
                 "nowords\"$2/top.dat\"\n"
                 "sudo rm \"$2\"\n"
                 "sudo rm -Rf \"$2/" +
                     escape +
                     "\"\n"
                     "sudo rm -Rf \"$2//etc/passwd\"\n"
                     "sudo rm -Rf \"$2/out/victim\"\n"
                     "sudo rm -Rf \"$2/../keep.dat\"\n"
                     "sudo cp -Rf \"$1/top.dat\" \"$2/top.dat\"\n");
    EXPECT_FALSE(com.executeDeltaUpdateScript(prefix.file("list.sh"), prefix.file("src"),
                                              prefix.file("dst")));
    EXPECT_EQ(prefix.read("dst/Sub/new.dat"), "new");
    EXPECT_EQ(prefix.read("dst/top.dat"), "top");  // later lines still run
    EXPECT_FALSE(prefix.has("dst/Old"));
    EXPECT_EQ(outside.read("victim"), "v");
    EXPECT_TRUE(prefix.has("keep.dat"));
    EXPECT_NE(com.lastFailure().find("line "), std::string::npos);

    prefix.write("first-only.sh", "sudo rm -Rf \"$2/top.dat\"");
    EXPECT_TRUE(com.executeDeltaUpdateScript(prefix.file("first-only.sh"), prefix.file("src"),
                                             prefix.file("dst")));
    EXPECT_TRUE(prefix.has("dst/top.dat"));
}

}  // namespace
}  // namespace orvane::installer
