/*
 * Exercises, with real sockets and child processes, how a program claims an identifier, how
 * another process notices and activates the holder, and how the program starts itself again. The
 * fixture points XDG_RUNTIME_DIR at a fresh folder before each of its tests, so a claim never
 * meets a socket from an earlier one. The race test coordinates parent and children through pipes
 * alone, without sleeps. The relaunch test recognises its own second copy by an environment
 * variable, and the last test resolves bundle identifiers to paths.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/filesystem/operations.hpp>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Mac/ModuleMac.h"
#include "eos/src/Mac/UniqueAppInstance.h"

namespace unique_app_instance_test {

using lumo::eos::InstanceClaim;

// A socket's path must fit `sockaddr_un` (108 bytes), which a folder deep in a build tree may
// not; like a real $XDG_RUNTIME_DIR, the tests' runtime folder is a short one of their own.
class ShortRuntimeFolder {
public:
    ShortRuntimeFolder() {
        // mkdtemp replaces the X characters in place, so this must be a writable array. On failure
        // the path stays empty, which SetUp checks.
        char pattern[] = "/tmp/orvane-run-XXXXXX";
        if (mkdtemp(pattern)) {
            _path = pattern;
        }
    }
    ~ShortRuntimeFolder() {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the folder in its destructor while the other object still uses it.
    ShortRuntimeFolder(const ShortRuntimeFolder&) = delete;
    ShortRuntimeFolder& operator=(const ShortRuntimeFolder&) = delete;
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

class UniqueAppInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against the
        // user's own runtime folder.
        ASSERT_FALSE(runtime.path().empty());
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
    // Lives as long as the fixture, so claims local to a test body are released before their
    // folder is removed.
    ShortRuntimeFolder runtime;
};

TEST_F(UniqueAppInstanceTest, TheClaimingProcessIsUniqueAndASecondClaimFails) {
    EXPECT_TRUE(lumo::eos::isUniqueInstance("com.orvane.test"));
    std::unique_ptr<InstanceClaim> claim = InstanceClaim::claim("com.orvane.test", nullptr);
    ASSERT_TRUE(claim);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the path begins with the runtime folder.
    EXPECT_EQ(claim->socketPath().rfind(runtime.path(), 0), 0u);
    // The holder's own claim does not count as another instance, so it still sees itself as unique
    // and has nobody to activate. A second claim fails all the same, even within one process.
    EXPECT_TRUE(lumo::eos::isUniqueInstance("com.orvane.test"));
    EXPECT_FALSE(lumo::eos::activateOtherInstance("com.orvane.test"));
    EXPECT_FALSE(InstanceClaim::claim("com.orvane.test", nullptr));
    // Claims are kept per identifier. This temporary one is released at the end of the statement.
    EXPECT_TRUE(InstanceClaim::claim("com.orvane.other", nullptr));
    claim.reset();
    EXPECT_TRUE(InstanceClaim::claim("com.orvane.test", nullptr));
}

// A claim that cannot be made is told apart from one another instance holds.
TEST_F(UniqueAppInstanceTest, TheOutcomeTellsAnotherInstanceFromNoClaimPossible) {
    // Starts at a value other than the expected one, so the check below proves that claim wrote
    // it. The loop further down does the same with Claimed.
    InstanceClaim::Outcome outcome = InstanceClaim::Outcome::Unavailable;
    const std::unique_ptr<InstanceClaim> first =
        InstanceClaim::claim("com.orvane.outcome", nullptr, &outcome);
    ASSERT_TRUE(first);
    EXPECT_EQ(outcome, InstanceClaim::Outcome::Claimed);
    EXPECT_FALSE(InstanceClaim::claim("com.orvane.outcome", nullptr, &outcome));
    EXPECT_EQ(outcome, InstanceClaim::Outcome::OtherInstance);

    // A runtime folder whose socket name does not fit a socket address, and one that is gone.
    const std::string deep = runtime.path() + "/" + std::string(120, 'd');
    // A name of 120 characters is legal for a folder but already exceeds the 108 bytes of a socket
    // address. The folder has to exist, so that length is the sole reason for the failure.
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
    for (const std::string& folder : {deep, runtime.path() + "/gone"}) {
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        outcome = InstanceClaim::Outcome::Claimed;
        EXPECT_FALSE(InstanceClaim::claim("com.orvane.outcome", nullptr, &outcome)) << folder;
        EXPECT_EQ(outcome, InstanceClaim::Outcome::Unavailable) << folder;
    }
}

TEST_F(UniqueAppInstanceTest, ASocketLeftByACrashedInstanceIsTakenOver) {
    const std::string path = lumo::eos::instanceSocketPath("com.orvane.crashed");
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zeroed and the copy stops one byte short, so the path is terminated whatever
    // its length.
    strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding creates the socket file, and closing the descriptor does not remove it. This leaves
    // what a killed process would leave.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);  // the file stays, nobody listens
    EXPECT_TRUE(lumo::eos::isUniqueInstance("com.orvane.crashed"));
    EXPECT_TRUE(InstanceClaim::claim("com.orvane.crashed", nullptr));
}

// Three pipes steer the race: each child reports its outcome through results, waits on release,
// and the winner's callback writes to activated. Either child may win, so the parent accepts both
// process ids later on.
TEST_F(UniqueAppInstanceTest, OfTwoRacingProcessesOneWinsAndCanBeActivated) {
    int results[2];
    int release[2];
    int activated[2];
    ASSERT_EQ(pipe(results), 0);
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(activated), 0);
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // The child must drop its inherited write end, or its own copy would keep the read
            // below from ever seeing the end of the pipe.
            close(release[1]);
            const int activatedFd = activated[1];
            // The parent activates the winner while this thread is blocked in the read below, so
            // the callback has to run without its help.
            std::unique_ptr<InstanceClaim> claim = InstanceClaim::claim(
                "com.orvane.race", [activatedFd] { (void)!write(activatedFd, "a", 1); });
            const char won = claim ? '1' : '0';
            (void)!write(results[1], &won, 1);
            char c;
            (void)!read(release[0], &c, 1);  // returns when the parent closes its end
            // _exit runs no destructors of local objects, so the claim is released by hand. _exit
            // also keeps the child from going on with the parent's remaining tests.
            claim.reset();
            _exit(0);
        }
    }
    close(release[0]);
    // With the parent's copy closed, the read of the activation byte returns 0 if both children
    // end without writing, instead of blocking forever.
    close(activated[1]);
    char outcome[2];
    // The two reads wait until both children have tried. Neither can exit before release is
    // closed, so the winner still holds its claim during the checks that follow.
    ASSERT_EQ(read(results[0], &outcome[0], 1), 1);
    ASSERT_EQ(read(results[0], &outcome[1], 1), 1);
    EXPECT_EQ((outcome[0] == '1') + (outcome[1] == '1'), 1);

    std::string description;
    EXPECT_TRUE(lumo::eos::findOtherInstance("com.orvane.race", &description));
    EXPECT_TRUE(description == "pid " + std::to_string(children[0]) ||
                description == "pid " + std::to_string(children[1]))
        << description;
    EXPECT_FALSE(lumo::eos::isUniqueInstance("com.orvane.race"));
    EXPECT_TRUE(lumo::eos::activateOtherInstance("com.orvane.race"));
    char c = 0;
    EXPECT_EQ(read(activated[0], &c, 1), 1);
    EXPECT_EQ(c, 'a');

    // Closes the last write end, which wakes both children. They must be waited for before the
    // final check, since until then the winner may still hold the claim.
    close(release[1]);
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_TRUE(lumo::eos::isUniqueInstance("com.orvane.race"));
}

TEST(RelaunchTest, ARequestedRelaunchRunsThisVeryProgramAgain) {
    // The relaunched copy of this program runs this test again and only leaves its mark.
    if (const char* mark = getenv("ORVANE_RELAUNCH_MARK")) {
        // The temporary stream is closed at the end of the statement, so the mark is on disk
        // before the copy exits. Returning here also keeps the copy from requesting a relaunch of
        // its own.
        std::ofstream(mark) << "relaunched";
        return;
    }
    EXPECT_EQ(lumo::eos::relaunchIfRequested(), 0);
    TempFolder folder;
    const std::string mark = folder.file("mark");
    setenv("ORVANE_RELAUNCH_MARK", mark.c_str(), 1);
    lumo::eos::setRelaunchRequested(true);
    const int child = lumo::eos::relaunchIfRequested();
    // Both settings are process-wide. They are undone before the assertions, because a failing
    // ASSERT leaves the function and would pass them on to later tests.
    lumo::eos::setRelaunchRequested(false);
    unsetenv("ORVANE_RELAUNCH_MARK");
    ASSERT_GT(child, 0);
    int status = 0;
    // Succeeds only for a direct child, and ensures that the copy has finished before its mark is
    // read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(folder.read("mark"), "relaunched");
}

TEST(ModuleMacTest, AnUnknownIdentifierGivesTheMainBundleAndKeepsTheIdentifier) {
    lumo::eos::ModuleMac::registerLoadedBundle({"/bundles/Known.plugin", "com.orvane.known"});
    lumo::eos::ModuleMac known(lumo::text::FastString<char>(std::string("com.orvane.known")));
    EXPECT_STREQ(known.getPath().c_str(), "/bundles/Known.plugin");
    lumo::eos::ModuleMac unknown(lumo::text::FastString<char>(std::string("com.orvane.none")));
    EXPECT_EQ(std::string(unknown.getPath().c_str()), lumo::eos::ModuleMac::mainBundle().path);
    EXPECT_STREQ(unknown.getID().c_str(), "com.orvane.none");
    lumo::eos::ModuleMac::Bundle anonymous{"/somewhere", ""};
    EXPECT_STREQ(lumo::eos::ModuleMac(&anonymous).getID().c_str(), "");
}

}  // namespace unique_app_instance_test
