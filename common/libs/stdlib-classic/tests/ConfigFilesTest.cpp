/*
 * Checks where the product's and the suite's preference files are looked up, created, set aside
 * and written back, on the real file system. The fixture points the XDG variables into a temporary
 * folder, with "user" for the per-user files and "machine" for the shared ones, before the
 * constants store is created. Configurations write their changes when they are destroyed, so the
 * cases hold them in inner blocks and look at the files after the block. One case depends on file
 * permissions and, when started by the superuser, runs itself again in a child process as another
 * user.
 */
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/io/GlobalConfiguration.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"
#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"
#include "common/libs/stdlib-classic/tests/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/filesystem/operations.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace lumo::plugin_common;
using lumo::util::SharedPtr;
using String = lumo::text::FastString<char>;

namespace {

// A path that stat cannot reach for another reason, such as a closed parent folder, also counts as
// missing.
bool exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

std::string contents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs one test of this program as the user nobody, from a copy in a folder of
// the system's temporary folder (the checkout and its build folder may be closed
// to other users), with its temporary files below that folder (both
// temporary-folder variables point there); expects it to pass, not to skip.
void runAsNobody(const std::string& test) {
    std::string pattern = (boost::filesystem::temp_directory_path() / "clbase-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the real folder name can be taken from
    // pattern only after this call.
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    const std::string folder = pattern;
    // A failed ASSERT returns early from this function, so the removal sits in a destructor. The
    // error_code overload keeps remove_all from throwing there.
    struct Removal {
        std::string path;
        ~Removal() {
            boost::system::error_code ignored;
            boost::filesystem::remove_all(path, ignored);
        }
    } removal{folder};
    const std::string copy = folder + "/tests";
    const std::string temp = folder + "/nobody";
    ASSERT_TRUE(boost::filesystem::copy_file("/proc/self/exe", copy));
    // mkdtemp creates the folder for its owner alone; without this mode nobody could neither enter
    // it nor start the copy.
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(temp.c_str(), 0700), 0);
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "no user nobody";
    // The folder was made by the superuser with mode 0700, so nobody can use it only after
    // becoming its owner.
    ASSERT_EQ(chown(temp.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    // The variables stand before setpriv and are inherited by the test program. Clearing the
    // supplementary groups stops the caller's groups from granting extra access, and standard
    // error is merged so that failures show up in the output.
    const std::string command = "ORVANE_TEST_TMPDIR='" + temp + "' TMPDIR='" + temp +
                                "' setpriv --reuid=nobody --regid=nogroup --clear-groups '" + copy +
                                "' --gtest_filter=" + test + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // The pipe is read to its end before pclose, since a child that still has output to write
    // could otherwise be cut off and report a failure.
    for (size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;) {
        output.append(buffer, n);
    }
    const int status = pclose(pipe);
    // The exit status alone proves little: a skipped test ends with 0 as well, and so can a filter
    // that matches nothing. Hence the two checks on the output below.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

const char* const kSuite =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n"
    "\t<group name=\"Installer\">\n\t\t<key name=\"Version\" type=\"string\" value=\"4.1\"/>\n"
    "\t</group>\n\t<group name=\"Instrumentation\">\n"
    "\t\t<key name=\"AllowSending\" type=\"bool\" value=\"1\"/>\n\t</group>\n"
    "</configuration>\n";

// Preferences below a temporary folder and the product's constants store.
class ConfigFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The variables come before the store and before anything a case opens, so that no lookup
        // reaches the real preferences of the user running the tests.
        environment.set("XDG_CONFIG_HOME", folder.file("user"));
        environment.set("XDG_CONFIG_DIRS", folder.file("machine"));
        store = BasePluginConstantsStore::create();
    }

    std::string userFile(const char* name) const { return folder.file("user/Corvia/") + name; }
    std::string machineFile() const { return folder.file("machine/Corvia/Orvane/Orvane.cfg"); }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on without
    // the file.
    void writeMachineSuite(const char* text) const {
        ASSERT_EQ(system(("mkdir -p '" + folder.file("machine/Corvia/Orvane") + "'").c_str()), 0);
        std::ofstream(machineFile()) << text;
    }

    // Members are destroyed in reverse order: the store goes first, and the folder that the
    // environment points into goes last.
    TempFolder folder;
    ScopedEnvironment environment;
    SharedPtr<PluginConstantsStore> store;
};

}  // namespace

TEST_F(ConfigFilesTest, FirstStartCreatesTheProductFile) {
    // Instance hands out a weak reference, which is empty until Init has run, and isDeveloperBuild
    // answers false in that state.
    EXPECT_FALSE(GlobalConfiguration::Instance().lock());
    EXPECT_FALSE(GlobalConfiguration::isDeveloperBuild());
    {
        SharedPtr<Configuration> product = GlobalConfiguration::Init();
        EXPECT_EQ(GlobalConfiguration::Instance().lock().get(), product.get());
        EXPECT_TRUE(exists(userFile("Rinmoor 2/Rinmoor2.cfg")));
        EXPECT_FALSE(GlobalConfiguration::isDeveloperBuild());
        // The last argument allows the missing INTERN group to be created. The next check sees the
        // value at once, before anything is saved.
        product->setProperty(String("INTERN"), String("showDeveloperOptions"), true, true);
        EXPECT_TRUE(GlobalConfiguration::isDeveloperBuild());
    }
    EXPECT_FALSE(GlobalConfiguration::Instance().lock());
    // Written back when the last reference went.
    Configuration reread{String(userFile("Rinmoor 2/Rinmoor2.cfg"))};
    EXPECT_TRUE(reread.getPropertyAsBool("INTERN", "showDeveloperOptions", false));
    EXPECT_FALSE(exists(userFile("Rinmoor 2/Rinmoor2.cfg.tmp")));
}

TEST_F(ConfigFilesTest, UnreadableProductFileIsKeptAside) {
    ASSERT_EQ(system(("mkdir -p '" + folder.file("user/Corvia/Rinmoor 2") + "'").c_str()), 0);
    const std::string path = userFile("Rinmoor 2/Rinmoor2.cfg");
    // The unnamed stream is closed at the end of this statement, so the broken text is on disk
    // before Init reads it.
    std::ofstream(path) << "<configuration><group name=\"broken\">";
    CollectingLogWriter log;
    {
        SharedPtr<Configuration> product = GlobalConfiguration::Init();
        EXPECT_EQ(product->getPropertyAsString("broken", "x", String("default")).str(), "default");
    }
    // The broken bytes are kept unchanged under the ".bad" name, while the original path holds a
    // new file that parses.
    EXPECT_EQ(contents(path + ".bad"), "<configuration><group name=\"broken\">");
    Configuration fresh;
    EXPECT_TRUE(fresh.loadFromFile(String(path)));
}

TEST_F(ConfigFilesTest, SecondInitReplacesTheRegisteredInstance) {
    SharedPtr<Configuration> first = GlobalConfiguration::Init();
    SharedPtr<Configuration> second = GlobalConfiguration::Init();
    EXPECT_EQ(GlobalConfiguration::Instance().lock().get(), second.get());
    // The first instance is still alive here, but Instance does not fall back to it: only the
    // latest Init counts.
    second.reset();
    EXPECT_FALSE(GlobalConfiguration::Instance().lock());
}

TEST_F(ConfigFilesTest, ReadOnlyWithoutSuiteFileCreatesNothing) {
    {
        SharedConfigFile suite(SharedConfigFile::ReadOnly);
        // The two defaults differ, false here and true below, so a fixed answer in place of the
        // caller's default would fail one of them.
        EXPECT_FALSE(suite.getPropertyAsBool("Instrumentation", "AllowSending", false));
        EXPECT_TRUE(suite.getPropertyAsBool("Instrumentation", "ShowInstrumentationScreen", true));
    }
    EXPECT_FALSE(exists(folder.file("user")));
    EXPECT_FALSE(exists(folder.file("machine")));
    CollectingLogWriter log;
    // With no suite file the version is empty, and the failed condition is reported in the log
    // instead of being thrown.
    EXPECT_EQ(store->orvaneVersion().str(), "");
    EXPECT_TRUE(log.contains("!orvaneVersion.empty()"));
}

TEST_F(ConfigFilesTest, MachineFolderWithoutFileUsesTheUsersCopy) {
    ASSERT_EQ(system(("mkdir -p '" + folder.file("machine/Corvia/Orvane") + "'").c_str()), 0);
    {
        SharedConfigFile suite(SharedConfigFile::ReadWrite);
        // The user's file exists as soon as the object is constructed, before any property is set.
        EXPECT_TRUE(exists(userFile("Orvane/Orvane.cfg")));
        suite.setProperty(String("Instrumentation"), String("AllowSending"), true, true);
    }
    EXPECT_FALSE(exists(machineFile()));
    // A second, read-only object shows that the value reached the disk and that the user's copy is
    // found again.
    SharedConfigFile reread(SharedConfigFile::ReadOnly);
    EXPECT_TRUE(reread.getPropertyAsBool("Instrumentation", "AllowSending", false));
}

TEST_F(ConfigFilesTest, MachineSuiteFileIsReadAndWrittenBack) {
    writeMachineSuite(kSuite);
    // The store was created in SetUp, before this file existed, so the version has to be read when
    // it is asked for.
    EXPECT_EQ(store->orvaneVersion().str(), "4.1");
    {
        SharedConfigFile suite(SharedConfigFile::ReadWrite);
        EXPECT_TRUE(suite.getPropertyAsBool("Instrumentation", "AllowSending", false));
        suite.setProperty(String("Instrumentation"), String("ShowInstrumentationScreen"), false,
                          true);
    }
    EXPECT_FALSE(exists(folder.file("user")));
    EXPECT_FALSE(exists(machineFile() + ".tmp"));
    Configuration machine{String(machineFile())};
    // The default is the opposite of the stored value, so a lost key would fail. The version below
    // shows that a group nobody touched survives the rewrite.
    EXPECT_FALSE(machine.getPropertyAsBool("Instrumentation", "ShowInstrumentationScreen", true));
    EXPECT_EQ(machine.getPropertyAsString("Installer", "Version", String()).str(), "4.1");
}

TEST_F(ConfigFilesTest, UnreadableSuiteFileIsKeptAsideOnlyWhenWriting) {
    writeMachineSuite("not xml at all");
    {
        SharedConfigFile suite(SharedConfigFile::ReadOnly);
        EXPECT_EQ(suite.getPropertyAsString("Installer", "Version", String("none")).str(), "none");
    }
    // Opening for reading gives defaults but must leave the broken file where it is; only the
    // ReadWrite object below moves it to ".bad" and puts a loadable file in its place.
    EXPECT_EQ(contents(machineFile()), "not xml at all");
    { SharedConfigFile suite(SharedConfigFile::ReadWrite); }
    EXPECT_EQ(contents(machineFile() + ".bad"), "not xml at all");
    Configuration fresh;
    EXPECT_TRUE(fresh.loadFromFile(String(machineFile())));
}

TEST_F(ConfigFilesTest, ReadOnlyMachineFileIsNotUsed) {
    // Permission bits do not hold back the superuser. In the child geteuid is not 0, so it skips
    // this branch and runs the real case instead of starting another child.
    if (geteuid() == 0) {
        // The superuser may write every file: the case runs as nobody instead.
        runAsNobody("ConfigFilesTest.ReadOnlyMachineFileIsNotUsed");
        return;
    }
    writeMachineSuite(kSuite);
    // The file can still be read, yet even a ReadOnly object passes it over, so the version is the
    // empty default and not "4.1".
    ASSERT_EQ(chmod(machineFile().c_str(), 0444), 0);
    SharedConfigFile suite(SharedConfigFile::ReadOnly);
    EXPECT_EQ(suite.getPropertyAsString("Installer", "Version", String()).str(), "");
}
