/*
 * Drives the console of a LoggerImpl over its real socket, with one ConsoleClient for each
 * request. ConsoleHome writes the settings file and fills in the logger's settings, which a test
 * must adjust before it makes the logger. The tests cover the replies, the read timeout, the check
 * of the peer's user, the reloading of rules, and when a socket is made or removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>

#include "common/libs/stdlib/debug/LoggerImpl.h"
#include "common/libs/stdlib/filesystem/Directory.h"
#include "common/libs/stdlib/filesystem/File.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/tests/debug/ConsoleClient.h"

namespace {

// A trace log that listens, over a temporary home and runtime folder; its console gives up on a
// silent peer quickly.
class ConsoleHome {
public:
    // The default text asks for the console and enables channels that start with x. The name host
    // is shared by host.ini, host.log and host.console.
    explicit ConsoleHome(const std::string& settingsText = "$listen\nx*\n") {
        lumo::filesystem::createPath(home.file("log"));
        home.write("log/host.ini", settingsText);
        settings.folder = home.file("log");
        settings.name = "host";
        settings.socketFolder = home.path();
        settings.consoleReadTimeoutSeconds = 0.2;
    }

    std::string logText() const { return home.read("log/host.log"); }

    TempFolder home;
    LoggerImpl::Settings settings;
};

// Atomic because the handler that sets them may run on another thread than the test that reads
// them.
std::atomic<int> s_psetA{0};
std::atomic<int> s_psetB{0};

// The prefix in the output tells whether the third argument was 0, and a = 0 makes the handler
// fail, so the reply shows both.
bool psetHandler(std::string& output, int a, int b, double value) {
    s_psetA = a;
    s_psetB = b;
    output = value == 0.0 ? "set " : "odd ";
    return a != 0;
}

// Turns down every peer, so the refusal can be tested without a second user account.
bool foreignUser(const struct ucred&) {
    return false;
}

}  // namespace

TEST(DebugConsole, AnswersItsCommandsOnAPrivateSocket) {
    ConsoleHome home;
    LoggerImpl logger(home.settings);
    ASSERT_EQ(logger.consoleSocket(), home.home.file("host.console"));
    struct stat info;
    // lstat does not follow links, so the entry itself must be the socket.
    ASSERT_EQ(lstat(logger.consoleSocket().c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // No handler is set yet, so pset finds nothing active. A print without text succeeds, an empty
    // request is unknown, and 5000 characters still get an ordinary reply.
    const struct {
        std::string request;
        const char* reply;
    } cases[] = {
        {"hello", "unknown command\n"},
        {"print   text  ", "ok\n"},
        {"print\n", "ok\n"},
        {"pset 1 2", "no active FC\n"},
        {"", "unknown command\n"},
        {std::string(5000, 'x'), "unknown command\n"},
        {"reload\r\n", "ok\n"},
    };
    for (const auto& c : cases) {
        ConsoleClient client(logger.consoleSocket());
        ASSERT_TRUE(client.connected());
        EXPECT_EQ(client.ask(c.request), c.reply) << c.request.substr(0, 20);
    }
    const std::string stars(60, '*');
    // The spaces around the printed text are gone: it stands alone between two rows of 60 stars.
    EXPECT_NE(home.logText().find(stars + "\ntext\n" + stars + "\n"), std::string::npos);

    logger.setPsetHandler(&psetHandler);
    ConsoleClient set(logger.consoleSocket());
    // Reading stops at x7: a is 12, b is 0, and the 9 is not passed on either, since a value other
    // than 0 would answer with odd.
    EXPECT_EQ(set.ask("pset  12   x7 9"), "set ok\n");
    EXPECT_EQ(s_psetA, 12);
    EXPECT_EQ(s_psetB, 0);
    ConsoleClient failing(logger.consoleSocket());
    EXPECT_EQ(failing.ask("pset"), "set \n");  // the handler fails for a = 0
}

TEST(DebugConsole, ASilentPeerTimesOutAndTheNextIsServed) {
    ConsoleHome home;
    LoggerImpl logger(home.settings);
    ConsoleClient silent(logger.consoleSocket());
    ASSERT_TRUE(silent.connected());
    silent.send("pri");  // never finished
    // Connects while the first peer still holds its connection open, so its reply depends on the
    // console giving up on that one.
    ConsoleClient next(logger.consoleSocket());
    // The 0.2 second limit ends the wait, and the three letters received are then answered like a
    // whole request.
    EXPECT_EQ(silent.reply(), "unknown command\n");
    EXPECT_EQ(next.ask("print after"), "ok\n");
}

TEST(DebugConsole, RefusesAPeerOfAnotherUser) {
    ConsoleHome home;
    home.settings.peerCheck = &foreignUser;
    LoggerImpl logger(home.settings);
    ConsoleClient client(logger.consoleSocket());
    // The connection itself succeeds; the refusal shows only in the empty reply and in the log,
    // which lacks the text.
    ASSERT_TRUE(client.connected());
    EXPECT_EQ(client.ask("print secret"), "");
    EXPECT_EQ(home.logText().find("secret"), std::string::npos);
}

TEST(DebugConsole, ReloadReadsTheSettingsAgain) {
    ConsoleHome home;
    LoggerImpl logger(home.settings);
    EXPECT_TRUE(logger.isEnabled("x.y"));
    EXPECT_FALSE(logger.isEnabled("z"));
    // The new text also drops the line that asked for the console, yet the reload request still
    // gets its reply.
    home.home.write("log/host.ini", "z");
    ConsoleClient client(logger.consoleSocket());
    EXPECT_EQ(client.ask("reload"), "ok\n");
    EXPECT_FALSE(logger.isEnabled("x.y"));
    EXPECT_TRUE(logger.isEnabled("z"));
}

TEST(DebugConsole, ListensOnlyWhenAskedAndWhereItMay) {
    {
        ConsoleHome home("x*\n");
        LoggerImpl logger(home.settings);
        // The log works without the listen line; it just has no socket.
        EXPECT_TRUE(logger.active());
        EXPECT_TRUE(logger.consoleSocket().empty());
    }
    {
        ConsoleHome home;
        home.settings.socketFolder.clear();
        EXPECT_TRUE(LoggerImpl(home.settings).consoleSocket().empty());
    }
    // A file that is not a socket is never replaced; a stale socket is, and goes at the end.
    ConsoleHome home;
    home.home.write("host.console", "mine");
    EXPECT_TRUE(LoggerImpl(home.settings).consoleSocket().empty());
    EXPECT_EQ(home.home.read("host.console"), "mine");
    unlink(home.home.file("host.console").c_str());
    {
        LoggerImpl first(home.settings);
        ASSERT_FALSE(first.consoleSocket().empty());
    }
    // The first logger was destroyed at the end of its scope and must have removed its socket.
    EXPECT_FALSE(lumo::filesystem::File::exists(home.home.file("host.console").c_str()));
}
