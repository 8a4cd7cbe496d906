/*
 * Drives the real installer, and then the uninstaller it has put in place, through their windows
 * with xdotool, inside a prepared folder tree that takes the place of the disk. A snapshot of the
 * tree is taken after the setup and before the first launch, the installed files and records are
 * checked between the two runs, and a last snapshot must match the first apart from the logs. Both
 * programs get the same environment, which points them at the tree and at a local TLS server. The
 * steps rest on fixed pauses and on polling for windows, files and log text.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "installer/commands/Tool.h"
#include "installer/descriptors/ProductPlugin.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/style/Styler.h"
#include "installer/tests/AgentTree.h"
#include "installer/tests/InstallTree.h"
#include "platform/https/testing/TlsTestServer.h"
#include "platform/machine/UserFolders.h"

extern char** environ;

namespace orvane::installer {
namespace {

namespace fs = std::filesystem;

// A program started with extra environment variables, ended when the object goes.
class Program {
public:
    Program(const std::string& path, const std::vector<std::string>& variables) {
        // The added variables go in front of the inherited ones, so a lookup that takes the first
        // match finds the test's LANGUAGE or TMPDIR even when the caller's environment has one
        // too.
        std::vector<std::string> environment = variables;
        for (char** e = environ; *e; ++e) {
            environment.push_back(*e);
        }
        std::vector<char*> envp, argv = {const_cast<char*>(path.c_str()), nullptr};
        // Pointers are taken only once the vector is complete, because another push_back could
        // move the strings and leave the pointers dangling. Both arrays must end in a null
        // pointer.
        for (std::string& e : environment) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        // posix_spawn returns its error number. After a failure pid is set back to -1, so the
        // destructor has nothing to kill.
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            pid = -1;
        }
    }
    ~Program() {
        // A child that wait() has reaped must not be signalled, since the system may have given
        // its pid to another process. SIGKILL cannot be caught, so the blocking waitpid ends soon
        // and leaves no zombie. This also cleans up when a failed ASSERT leaves the test early.
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // Waits up to `seconds` for the program to end; its exit status, -1 when it did not.
    int wait(double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // With WNOHANG, waitpid returns 0 at once while the child still runs, which lets the
            // loop keep to its deadline.
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                // Death by a signal maps to a value above 128, for example 128 + 11 = 139 for
                // SIGSEGV, so a crash cannot pass for exit status 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return -1;
    }

private:
    pid_t pid = -1;
    bool exited = false;
};

// Polls every 200 ms and stops at the first true, so a lambda that stores what it found, as the
// ones filling `at` do, keeps the value of the successful call.
bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // One last look after the deadline catches a condition that came true during the final sleep,
    // and gives a limit of 0 seconds one check.
    return done();
}

// A file that cannot be opened gives an empty string instead of an error, so a search in it ends
// in npos and the expectation on it fails.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The top-left corner of the first window with this title on the screen.
std::optional<std::pair<int, int>> windowAt(const std::string& title) {
    const ToolRun search = runTool("/usr/bin/xdotool", {"search", "--name", title});
    std::istringstream ids(search.output);
    for (std::string id; ids >> id;) {
        const ToolRun geometry = runTool("/usr/bin/xdotool", {"getwindowgeometry", "--shell", id});
        // These defaults cannot pass the check below, so a window that closed after the search and
        // prints no geometry is skipped.
        int x = -1, y = -1, width = 0;
        std::istringstream lines(geometry.output);
        for (std::string line; std::getline(lines, line);) {
            // rfind at position 0 is a prefix test: for the line X=120 it matches, and substr(2)
            // leaves 120 for stoi.
            if (line.rfind("X=", 0) == 0) {
                x = std::stoi(line.substr(2));
            }
            if (line.rfind("Y=", 0) == 0) {
                y = std::stoi(line.substr(2));
            }
            if (line.rfind("WIDTH=", 0) == 0) {
                width = std::stoi(line.substr(6));
            }
        }
        // The frame itself, not a child window of the same name.
        if (x >= 0 && width >= 370) {
            return std::make_pair(x, y);
        }
    }
    return std::nullopt;
}

// Clicks the middle of a rectangle given in the coordinates of a view of height `height`
// whose top-left corner lies at (left, top) on the screen.
void click(int left, int top, double height, const Rect& rect) {
    // Rectangles count y upwards from the bottom of the view, the screen counts it downwards. For
    // {490, 12, 110, 30} in a view 418 high, the click lands 490 + 55 = 545 right of left and 418
    // - 12 - 15 = 391 below top.
    const int x = left + static_cast<int>(rect.x + rect.width / 2);
    const int y = top + static_cast<int>(height - rect.y - rect.height / 2);
    runTool("/usr/bin/xdotool", {"mousemove", "--sync", std::to_string(x), std::to_string(y)});
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    runTool("/usr/bin/xdotool", {"click", "1"});
    // Leaves the program time to react, since callers take a screenshot or click again right after
    // this returns.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
}

// Takes the whole screen, dialogs included. The tool's result is not looked at, as no check
// depends on the pictures.
void screenshot(const std::string& file) {
    runTool("/usr/bin/import", {"-window", "root", file});
}

// Members are built in the order they are declared, and that order matters: the server needs the
// tree's folder, and home needs root and user. On the way out the server goes before the folder it
// was given.
struct EndToEnd : ::testing::Test {
    testing::HostTree tree;
    https::testing::TlsTestServer server{tree.folder.path()};
    std::string root = tree.places.root;
    // The installer's home in the prefix is its user's.
    std::string user = loginName();
    std::string home = root + "/Users/" + user;
    Styler styler;

    static std::string loginName() {
        std::string name;
        machine::passwordEntry(&name, nullptr);
        // The fallback keeps home from ending in an empty folder name when the password entry
        // yields none.
        return name.empty() ? "user" : name;
    }

    // Two Photoshop versions, one Elements, Bridge, Lightroom and the Dezoraza folder.
    void hostTree() {
        for (const char* version : {"CS6", "CC 2014"}) {
            const std::string folder = std::string("/Applications/Adobe Photoshop ") + version;
            const std::string plugins = tree.mkdir(folder + "/Plug-ins");
            // The second letter picks the version: 'S' in CS6 gives 13.0, 'C' in CC 2014 gives
            // 15.2. The 13.0 comes back in the metric that the test looks for in the statistics
            // request.
            tree.app(folder + "/Adobe Photoshop " + version + ".app",
                     {{"CFBundleShortVersionString", version[1] == 'S' ? "13.0" : "15.2"}});
            preference(std::string("Adobe Photoshop ") + version + " Paths", plugins + "/");
        }
        tree.app("/Applications/Adobe Photoshop Elements 12 Editor.app");
        tree.mkdir("/Users/" + user +
                   "/Library/Containers/com.adobe.pse12editor/Data/Library/Application "
                   "Support/Adobe/Adobe Photoshop Elements 12 Editor/Plug-ins");
        preference("com.adobe.bridge5.plist");
        tree.app("/Applications/Adobe Bridge CS6.app", {{"CFBundleShortVersionString", "5.0"}});
        tree.mkdir("/Users/" + user +
                   "/Library/Application Support/Adobe/Bridge CS6/Startup Scripts");
        preference("com.adobe.Lightroom5.plist");
        tree.app("/Applications/Adobe Photoshop Lightroom 5.app", {{"CFBundleVersion", "5.7"}});
        tree.mkdir("/Users/" + user + "/Library/Application Support/Adobe/Lightroom");
        tree.mkdir("/Library/Application Support/Dezoraza/Plug-Ins");
        tree.mkdir("/Library/Preferences");
        tree.mkdir("/Custom/Plug-ins");
        testing::installAgent(tree);
        // Another product's entry is there before the first snapshot, so the installer meets a
        // file already in use and has to add its own line to it.
        tree.put("/Library/Corvia/DriftwayAgent/Registrations.txt",
                 "com.other.product\t1.0\t/Applications/Other\thttps://update.other\n");
    }
    void preference(const std::string& name, const std::string& content = "") const {
        tree.put("/Users/" + user + "/Library/Preferences/" + name, content);
    }
    // Shared by both runs, so the uninstaller looks in the same prefix the installer wrote to.
    // LANGUAGE=en is what the later checks for the language "en" rely on. Leak detection is off
    // because a leak report would change the exit status, which must be 0.
    std::vector<std::string> environment() const {
        return {"ORVANE_INSTALL_PREFIX=" + root,
                "ORVANE_STATISTICS_HOST=" + server.hostAndPort(),
                "ORVANE_STATISTICS_CA_FILE=" + server.caFile(),
                "TMPDIR=" + tree.folder.file("tmp"),
                "LANGUAGE=en",
                "ASAN_OPTIONS=detect_leaks=0"};
    }
    // Joins the text of the regular files whose path contains "Installer Logs". It is polled while
    // the installer is writing, so the walk uses the error_code overloads: a missing folder or a
    // failed step ends the loop, and what was read so far is returned.
    std::string logText() const {
        std::string all;
        std::error_code error;
        for (fs::recursive_directory_iterator it(home + "/Library/Preferences", error), end;
             !error && it != end; it.increment(error)) {
            if (it->path().string().find("Installer Logs") != std::string::npos &&
                it->is_regular_file()) {
                all += read(it->path());
            }
        }
        return all;
    }
};

TEST_F(EndToEnd, InstallsIntoThePrefixAndTheUninstallerLeavesTheTreeAsItWas) {
    hostTree();
    // TMPDIR names this folder, so it has to exist before the first launch.
    fs::create_directories(tree.folder.file("tmp"));
    fs::create_directories(home + "/Library/Preferences");
    // Taken after the whole setup, so that what differs at the end comes from the two programs and
    // not from the test's own preparations.
    const auto before = testing::snapshot(root);
    // The screenshots of the walk stay in the test's folder.
    const std::string shots = fs::current_path().string() + "/screenshots/";
    fs::create_directories(shots);
    const double page = 418;        // the content view's height
    const double pageTop = 22 + 1;  // title bar, and the page's place in the content view
    {
        Program installer(ORVANE_INSTALLER, environment());
        // Filled by the lambda below and read once; the clicks that follow count on the window
        // staying where it was found.
        std::optional<std::pair<int, int>> at;
        ASSERT_TRUE(waitFor([&] { return (at = windowAt("Install \"Orvane\"")).has_value(); }, 60));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        // The page starts 181 to the right of the window's corner and 22 + 1 = 23 below it. Its
        // height is one less than the content view's, so both end at the same line: 23 + 417 = 22
        // + 418 = 440.
        const int left = at->first + 181, top = at->second + int(pageTop);
        const double height = page - 1;
        screenshot(shots + "installer-welcome.png");
        click(left, top, height, styler.getButtonPos1Rect());  // Continue
        screenshot(shots + "installer-terms.png");
        click(left, top, height, styler.getButtonPos3Rect());  // Accept, the consent box on
        // A custom folder through the folder chooser: its path typed, then OK.
        click(left, top, height,
              {styler.getButtonPos5Rect().x, styler.getButtonPos5Rect().y, 20,
               styler.getButtonPos5Rect().height});  // "+"
        ASSERT_TRUE(waitFor([&] { return windowAt("Choose a folder").has_value(); }, 30));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        screenshot(shots + "installer-folder-chooser.png");
        // Keys go to whatever has the focus, hence the pause after the chooser appears. Selecting
        // everything first makes the typed path replace the text already in the field.
        runTool("/usr/bin/xdotool", {"key", "ctrl+a"});
        runTool("/usr/bin/xdotool", {"type", "--delay", "10", root + "/Custom/Plug-ins"});
        runTool("/usr/bin/xdotool", {"key", "Return"});
        // The chooser must be gone before the next click, which is aimed at the page behind it.
        ASSERT_TRUE(waitFor([&] { return !windowAt("Choose a folder").has_value(); }, 30));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        screenshot(shots + "installer-hosts.png");
        click(left, top, height, styler.getButtonPos1Rect());  // Continue
        screenshot(shots + "installer-destination.png");
        click(left, top, height, styler.getButtonPos1Rect());  // Install
        // The log entry is the sign that the installation is over. The tree starts without
        // installer logs, so an earlier run cannot satisfy this.
        ASSERT_TRUE(waitFor(
            [&] { return logText().find("function=\"installFinished\"") != std::string::npos; },
            120));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        screenshot(shots + "installer-summary.png");
        click(left, top, height, styler.getButtonPos1Rect());  // Close
        // Closing the window must end the process by itself; a timeout gives -1 and fails here,
        // and the destructor then kills the process.
        EXPECT_EQ(installer.wait(30), 0);
    }
    const std::string install = root + "/Applications/Orvane";
    const std::string cs6 = root + "/Applications/Adobe Photoshop CS6/Plug-ins";
    const std::string cc = root + "/Applications/Adobe Photoshop CC 2014/Plug-ins";
    EXPECT_TRUE(fs::exists(install + "/Uninstaller.app/Contents/MacOS/Uninstaller"));
    // The folder typed into the chooser must receive the same plug-ins as the two Photoshop
    // folders found in the tree.
    for (const std::string& host : {cs6, cc, root + "/Custom/Plug-ins"}) {
        EXPECT_TRUE(fs::exists(host + "/Corvia/Rinmoor 2/Rinmoor2.plugin/Contents/Info.plist"));
        EXPECT_TRUE(fs::exists(host + "/Corvia/Stenway/StenwayPalette.plugin/Contents/Info.plist"));
    }
    const SuitePreferenceList list =
        SuitePreferenceList::load(root + "/Library/Preferences/Orvane.plist");
    EXPECT_EQ(list.value("Version"), "1.2.11");
    EXPECT_EQ(list.value("InstDir"), install);
    EXPECT_EQ(list.value("Language"), "en");
    EXPECT_EQ(list.value("usercount"), "1");
    EXPECT_GE(list.integer("count"), 6);
    // Name and folder must match in the same entry, and its place in the list does not matter.
    bool custom = false;
    for (const auto& [name, folder] : list.hosts()) {
        custom =
            custom || (name == "Adobe Photoshop Custom 1" && folder == root + "/Custom/Plug-ins");
    }
    EXPECT_TRUE(custom);
    const std::string suite = read(root + "/Library/Preferences/Corvia/Orvane/Orvane.cfg");
    // The value 1 follows from accepting the terms with the consent box left on.
    EXPECT_NE(suite.find("name=\"AllowSending\" type=\"bool\" value=\"1\""), std::string::npos);
    EXPECT_NE(suite.find("name=\"ClientID\""), std::string::npos);
    EXPECT_NE(read(home + "/Library/Preferences/Corvia/Rinmoor 2/Rinmoor2.cfg")
                  .find("name=\"Language\" type=\"string\" value=\"en\""),
              std::string::npos);
    const std::string lightroom = home + "/Library/Application Support/Adobe/Lightroom";
    EXPECT_TRUE(fs::exists(lightroom + "/External Editor Presets/Rinmoor2.lrtemplate"));
    // An ASSERT, because front() below must not be called on an empty list.
    ASSERT_TRUE(server.awaitRequests(1));
    for (const char* metric :
         {"INST_HOST_Mac_Photoshop_13.0:c=1", "INST_HOST_Mac_Photoshop_Custom:c=1"}) {
        EXPECT_NE(server.requests().front().body.find(metric), std::string::npos) << metric;
    }
    // The fields are separated by tabs: identifier, version, install folder.
    EXPECT_NE(testing::registrations(tree).find("com.corvia.orvane\t1.2.11\t" + install),
              std::string::npos);

    {
        // Runs the copy that the installer placed in the prefix, so this also proves that the
        // installed program starts.
        Program uninstaller(install + "/Uninstaller.app/Contents/MacOS/Uninstaller", environment());
        std::optional<std::pair<int, int>> at;
        ASSERT_TRUE(
            waitFor([&] { return (at = windowAt("\"Orvane\" Uninstaller")).has_value(); }, 60));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        screenshot(shots + "uninstaller.png");
        // The button's left edge is at 620 - 130 = 490 and its middle at 545. Close, further down,
        // starts at 620 - 250 = 370 with its middle at 425, at the same height.
        click(at->first, at->second, page, {620 - 130, 12, 110, 30});  // Uninstall
        // The vanished preference list serves as the sign of progress; the extra second leaves
        // time for the rest before Close is clicked.
        ASSERT_TRUE(
            waitFor([&] { return !fs::exists(root + "/Library/Preferences/Orvane.plist"); }, 60));
        std::this_thread::sleep_for(std::chrono::seconds(1));
        screenshot(shots + "uninstaller-done.png");
        click(at->first, at->second, page, {620 - 250, 12, 110, 30});  // Close
        EXPECT_EQ(uninstaller.wait(30), 0);
    }
    // The log folder stays, and with it the maker's folder that holds it.
    std::vector<std::string> left = testing::differences(before, testing::snapshot(root));
    const std::string maker = home + "/Library/Preferences/Corvia";
    // The maker's folder is forgiven only when the log folder is its single entry. Anything else
    // left in it keeps the "new: " line, whose path is relative to root, and the test fails.
    if (fs::is_directory(maker) &&
        std::distance(fs::directory_iterator(maker), fs::directory_iterator()) == 1 &&
        fs::exists(maker + "/Orvane Installer Logs")) {
        left.erase(std::remove(left.begin(), left.end(), "new: " + maker.substr(root.size())),
                   left.end());
    }
    // Comparing with an empty vector, instead of asking for empty(), makes a failure print the
    // paths that differ.
    EXPECT_EQ(left, std::vector<std::string>{});
}

}  // namespace
}  // namespace orvane::installer
