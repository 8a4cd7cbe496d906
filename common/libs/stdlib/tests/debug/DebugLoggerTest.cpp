/*
 * Tests the trace log through real files in a temporary home: rules, record layout, numbered
 * dumps, text file helpers, the choice of log folder, and the log shared by the whole process.
 * LogHome writes host.ini and hands out settings for the same folder. A LoggerImpl takes up its
 * rules when it is made, so the settings text has to be written before that. The last test
 * redirects HOME and destroys the shared log so that a new one is made over the temporary folder.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

#include <stdexcept>

#include "common/libs/stdlib/debug/DebugLogger.h"
#include "common/libs/stdlib/debug/LogChannel.h"
#include "common/libs/stdlib/debug/LogRules.h"
#include "common/libs/stdlib/debug/LoggerImpl.h"
#include "common/libs/stdlib/debug/RemoveFiles.h"
#include "common/libs/stdlib/debug/TextFiles.h"
#include "common/libs/stdlib/filesystem/Directory.h"
#include "common/libs/stdlib/filesystem/DirectoryReader.h"
#include "common/libs/stdlib/filesystem/File.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/tests/util/ScopedEnv.h"

namespace fs = lumo::filesystem;

namespace {

// A home folder with its log folder, and a trace log made over it.
class LogHome {
public:
    LogHome() { fs::createPath(home.file("log")); }

    // Reaches only loggers made after this call.
    void settings(const std::string& text) { home.write("log/host.ini", text); }

    LoggerImpl::Settings loggerSettings() const {
        LoggerImpl::Settings s;
        s.folder = home.file("log");
        s.name = "host";
        return s;
    }

    std::string logText() const { return home.read("log/host.log"); }

    std::vector<std::string> files(const std::string& folder) const {
        std::vector<std::string> names;
        // Both result lists are the same vector, so files and folders come back mixed; sorting
        // makes the order independent of the file system.
        fs::listDirectory(home.file(folder).c_str(), &names, &names);
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder home;
};

// Turns every digit into 9 so that times and thread ids can be compared. Digits in the message
// change as well: n=5 becomes n=9.
std::string masked(std::string text) {
    for (char& c : text) {
        if (c >= '0' && c <= '9') {
            c = '9';
        }
    }
    return text;
}

}  // namespace

TEST(DebugLogger, WithoutSettingsNothingIsWrittenOrEnabled) {
    LogHome home;
    LoggerImpl logger(home.loggerSettings());
    EXPECT_FALSE(logger.active());
    EXPECT_FALSE(logger.hasRules());
    for (const char* name : {"x", "*", "$listen", "singleton.start"}) {
        EXPECT_FALSE(logger.isEnabled(name)) << name;
    }
    logger.log("x", "text %d", 1);
    logger.writeText("dump", "text");
    // Neither call may leave anything behind, not even an empty log.
    EXPECT_TRUE(home.files("log").empty());
    EXPECT_TRUE(logger.consoleSocket().empty());

    LoggerImpl::Settings noFolder = home.loggerSettings();
    noFolder.folder.clear();
    // A settings file now exists, so the empty folder name alone must keep the log inactive.
    home.settings("*\n");
    EXPECT_FALSE(LoggerImpl(noFolder).active());
}

TEST(DebugLogger, RulesFollowTheLastMatchingLine) {
    // Carriage returns alone, blank and comment lines, no line end after the last line.
    const std::vector<LogRule> rules = parseLogRules(
        "$listen\r\nsingleton.*\r!singleton.stop\n  # note \n\t \ngl.*\n!gl.shader\n"
        "!\n#x\n $no_flush ");
    // The seven are $listen, singleton.*, !singleton.stop, gl.*, !gl.shader, the bare mark and
    // $no_flush. Blank lines and the two comments give no rule, and spaces around a line are
    // dropped.
    ASSERT_EQ(rules.size(), 7u);  // the bare "!" is an off rule of the empty pattern
    // singleton.stop matches both singleton.* and the off rule after it, and the later one wins.
    // The name gl is not covered by gl.* because the dot belongs to the pattern.
    const struct {
        const char* name;
        bool enabled;
    } cases[] = {
        {"singleton.start", true},
        {"singleton.stop", false},
        {"gl.texture", true},
        {"gl.shader", false},
        {"gl", false},
        {"$listen", true},
        {"$no_flush", true},
        {"$log_no_thread_id", false},
        {"other", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(logRulesEnable(rules, c.name), c.enabled) << c.name;
    }
    // A null name is off even though rules are present.
    EXPECT_FALSE(logRulesEnable(rules, nullptr));

    const std::vector<LogRule> all = parseLogRules("*");
    EXPECT_TRUE(logRulesEnable(all, "anything"));
    // The star does not reach names that begin with a dollar sign, so enabling all channels does
    // not switch on options such as the console.
    EXPECT_FALSE(logRulesEnable(all, "$listen"));
    EXPECT_TRUE(parseLogRules("").empty());
    EXPECT_TRUE(parseLogRules("\r\n\n\r").empty());
}

TEST(DebugLogger, RecordsCarryTimeThreadAndAPaddedChannel) {
    LogHome home;
    home.settings("$log_no_thread_id\n");
    {
        // The scope destroys this logger before the test reads the file and before a second logger
        // opens the same one.
        LoggerImpl logger(home.loggerSettings());
        ASSERT_TRUE(logger.active());
        logger.log("abc", "n=%d", 5);
        logger.log(std::string(60, 'c').c_str(), "long");
        logger.log(nullptr, "none");
        const std::runtime_error error("boom");
        // The formatted text follows the exception's message directly, so the format brings its
        // own leading space. With a null exception only the formatted text is written.
        logger.logException("e", &error, " at %s", "load");
        logger.logException("e", nullptr, "plain");
    }
    // Digits masked: every record starts with "dd.mm.yyyy hh:mm:ss:mmm ".
    const std::string stamp = "99.99.9999 99:99:99:999 ";
    // The channel is padded to 50 characters: abc gets 47 spaces. The name of 60 characters is
    // kept whole, and a null channel leaves 50 spaces.
    EXPECT_EQ(masked(home.logText()), stamp + "abc" + std::string(47, ' ') + ": n=9\n" + stamp +
                                          std::string(60, 'c') + ": long\n" + stamp +
                                          std::string(50, ' ') + ": none\n" + stamp + "e" +
                                          std::string(49, ' ') + ": exception: boom at load\n" +
                                          stamp + "e" + std::string(49, ' ') + ": plain\n");

    home.settings("x\n");
    {
        LoggerImpl logger(home.loggerSettings());
        logger.log("x", "y");
    }
    // Without the option the thread id follows the time. This record is all the file holds, so a
    // new logger starts the log over instead of appending.
    EXPECT_EQ(masked(home.logText()), stamp + " 999 x" + std::string(49, ' ') + ": y\n");
}

TEST(DebugLogger, DumpsAreNumberedPerNameAndStayInTheFilesFolder) {
    LogHome home;
    home.settings("dump\n");
    fs::createPath(home.home.file("log/files/sub"));
    // 0001_old.txt and 12345_x.txt are to go, so more than four leading digits also count. Three
    // digits, another extension or a place in a subfolder keep a file.
    for (const char* name :
         {"files/0001_old.txt", "files/12345_x.txt", "files/keep.dat", "files/0001_x.log",
          "files/001_short.txt", "files/sub/0002_y.txt", "notes.txt"}) {
        home.home.write(std::string("log/") + name, "old");
    }
    // The old dumps are removed while the logger is made, before it writes its first one.
    LoggerImpl logger(home.loggerSettings());
    // Only the dumps of an earlier run go.
    EXPECT_EQ(home.files("log/files"),
              (std::vector<std::string>{"0001_x.log", "001_short.txt", "keep.dat", "sub"}));
    EXPECT_EQ(home.files("log/files/sub"), (std::vector<std::string>{"0002_y.txt"}));

    // The count belongs to the name: a second dump of the same name gets 0002, while other names
    // start at 0001. The slash becomes an underscore and the colon is dropped.
    logger.writeText("a/b:c", "one");
    logger.writeText("a/b:c", "two");
    // With its slashes replaced, the name can no longer climb out of the folder.
    logger.writeText("../../evil", "x");
    // Angle brackets become round ones, and the five characters after them leave two underscores.
    logger.writeText("<a>|\\\"?*", "y");
    EXPECT_EQ(home.home.read("log/files/0001_a_bc.txt"), "one");
    EXPECT_EQ(home.home.read("log/files/0002_a_bc.txt"), "two");
    EXPECT_EQ(home.home.read("log/files/0001_.._.._evil.txt"), "x");
    EXPECT_EQ(home.home.read("log/files/0001_(a)__.txt"), "y");
    // The home still holds nothing but the log folder, so no dump landed beside it.
    EXPECT_EQ(home.files(""), (std::vector<std::string>{"log"}));
    EXPECT_NE(
        home.logText().find("*** writing text to " + home.home.file("log/files/0002_a_bc.txt")),
        std::string::npos);

    EXPECT_TRUE(RemoveFiles::isDumpName("0001_a.txt"));
    EXPECT_FALSE(RemoveFiles::isDumpName("0001_.tx"));
    EXPECT_FALSE(RemoveFiles::isDumpName("abcd_a.txt"));
}

TEST(DebugLogger, TextFiles) {
    TempFolder folder;
    // The explicit length keeps the zero byte in the string. All five bytes are written, but
    // readTextFile returns just the two before the zero.
    writeTextFile(std::string("ab\0cd", 5), folder.file("t").c_str());
    EXPECT_EQ(folder.read("t"), std::string("ab\0cd", 5));
    EXPECT_EQ(readTextFile(folder.file("t").c_str()), "ab");
    EXPECT_EQ(readTextFile(folder.file("missing").c_str()), "");
    // Writing into a missing folder does nothing and does not create the folder.
    writeTextFile("x", folder.file("missing/t").c_str());
    EXPECT_FALSE(fs::File::exists(folder.file("missing").c_str()));
}

TEST(DebugLogger, LogFolderComesFromTheHome) {
    passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    // Copied at once, because a later getpwuid call may overwrite the entry.
    const std::string fromDatabase = std::string(entry->pw_dir) + "/log";
    {
        ScopedEnv home("HOME", "/somewhere");
        EXPECT_EQ(debugLogFolder(), "/somewhere/log");
    }
    {
        ScopedEnv home("HOME", nullptr);
        EXPECT_EQ(debugLogFolder(), fromDatabase);
    }
    // A relative HOME is passed over like an absent one, and the user database decides.
    ScopedEnv home("HOME", "relative");
    EXPECT_EQ(debugLogFolder(), fromDatabase);
}

TEST(DebugLogger, ProcessWideLogAndChannels) {
    TempFolder folder;
    ScopedEnv home("HOME", folder.path().c_str());
    char exe[PATH_MAX] = {};
    // readlink adds no terminator; the zeroed buffer and the size less one provide it.
    ASSERT_GT(readlink("/proc/self/exe", exe, sizeof(exe) - 1), 0);
    // The settings and log files of the shared log are named after the running program.
    const std::string name = fs::Directory::baseName(exe);
    fs::createPath(folder.file("log"));
    folder.write("log/" + name + ".ini", "singleton.*\n!singleton.stop\n");
    // A log made earlier would keep its old folder and rules; without it the next use starts from
    // the settings just written.
    destroyDebugLogger();
    {
        LogChannel start("singleton.start");
        LogChannel stop("singleton.stop");
        EXPECT_TRUE(start.enabled());
        EXPECT_FALSE(stop.enabled());
        consolePrintf("SingletonRegistry %s", "start");
        writeTextIfRules("kept", folder.file("out.txt").c_str());
        EXPECT_EQ(folder.read("out.txt"), "kept");

        EXPECT_NE(folder.read("log/" + name + ".log").find(": SingletonRegistry start\n"),
                  std::string::npos);
        // The new text reverses the answers for the two channels.
        folder.write("log/" + name + ".ini", "singleton.stop\n");
        destroyDebugLogger();
        debugLogger();
        refreshChannels();
        EXPECT_TRUE(start.enabled());  // the set went with the old log: no refresh reaches it
        // update asks the new log, so each channel's stored answer flips only now.
        start.update();
        stop.update();
        EXPECT_FALSE(start.enabled());
        EXPECT_TRUE(stop.enabled());
    }
    // Must run while the temporary folder and HOME are still in place, since both are undone when
    // the test returns.
    destroyDebugLogger();
}
