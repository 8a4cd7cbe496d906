/*
 * Runs the crash reporting set-up against a made-up product bundle in a temporary folder. Each
 * test creates the reporter, looks at the log or the crash folder, and destroys it again. That
 * pairing matters because the set-up is shared by the whole process: a second create without a
 * destroy in between is refused. The last test lets a forked child crash and reads the report it
 * leaves behind.
 */
#include "common/libs/stdlib/debugext/FaultlineTest.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "platform/crash/Faultline.h"

using lumo::debugext::FaultlineTest;
typedef FaultlineTest::String String;

namespace {

// A product bundle whose information dictionary the set-up reads; the executable image itself
// need not exist.
class ProductBundle {
public:
    // Without helpers the set-up has to fall back to in-process reporting; with them it finds both
    // files, which may be empty for these tests.
    explicit ProductBundle(bool withHelpers = false) {
        lumo::filesystem::createDirectories(folder.at("Marlow2.plugin/Contents/MacOS"));
        folder.write("Marlow2.plugin/Contents/Info.plist",
                     "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>"
                     "<key>CFBundleIdentifier</key><string>com.corvia.marlow2</string>"
                     "<key>LSMinimumSystemVersion</key><string>10.9</string></dict></plist>");
        if (withHelpers) {
            lumo::filesystem::createDirectories(folder.at(
                "Marlow2.plugin/Contents/Helpers/crash_report_sender.app/Contents/MacOS"));
            folder.write("Marlow2.plugin/Contents/Helpers/Inspector", "");
            folder.write(
                "Marlow2.plugin/Contents/Helpers/crash_report_sender.app/Contents/MacOS/"
                "crash_report_sender",
                "");
        }
    }

    String image() const { return folder.at("Marlow2.plugin/Contents/MacOS/Marlow2"); }
    // Neither crash nor run1 exists at first, so the set-up has to make both levels unless a test
    // makes them beforehand.
    String crashFolder() const { return folder.at("crash/run1"); }

    void create() const {
        FaultlineTest::create(crashFolder(), String("Marlow2"), String("Marlow 2"),
                              String("2.0.12.10"), image());
    }

    TempFolder folder;
};

// Keeps the order of the log, so callers can compare whole sequences of one level without regard
// to lines of other levels between them.
std::vector<std::string> texts(const LogCapture& log, lumo::debug::LogLevel level) {
    std::vector<std::string> lines;
    for (const auto& line : log.lines) {
        if (line.level == level) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

}  // namespace

TEST(FaultlineTest, StartsTheFrameworkInProcessWhenItsHelpersAreMissing) {
    ProductBundle bundle;
    LogCapture log;
    bundle.create();
    // The helpers are searched for in the Contents folder, two levels above the image path.
    const std::string contents = bundle.folder.file("Marlow2.plugin/Contents");
    EXPECT_EQ(texts(log, lumo::debug::WARNING),
              (std::vector<std::string>{
                  "Didn't find Inspector in '" + contents + "/Helpers/Inspector'",
                  "Didn't find crash_report_sender in '" + contents +
                      "/Helpers/crash_report_sender.app/Contents/MacOS/crash_report_sender'"}));
    EXPECT_EQ(texts(log, lumo::debug::CRITICAL).size(), 2u);
    EXPECT_EQ(texts(log, lumo::debug::INFO),
              (std::vector<std::string>{
                  "Out-of-process Faultline initialization failed. Trying in-process.",
                  "Properly initialized Faultline."}));
    EXPECT_TRUE(lumo::filesystem::isDirectory(bundle.crashFolder()));

    // A second set-up is reported and changes nothing.
    log.lines.clear();
    // The reporter is still set up here, so this call may only log one line and must not make its
    // folder.
    FaultlineTest::create(bundle.folder.at("other"), String("x"), String("x"), String("1"),
                          bundle.image());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_FALSE(lumo::filesystem::exists(bundle.folder.at("other")));

    FaultlineTest::destroy();
    EXPECT_FALSE(lumo::filesystem::exists(bundle.crashFolder()));  // made here, still empty
}

TEST(FaultlineTest, WithoutABundleDictionaryThereIsNoReporting) {
    // Uses a bundle with helpers so that no message about missing ones can hide the silence being
    // tested.
    ProductBundle bundle(true);
    lumo::filesystem::remove(bundle.folder.at("Marlow2.plugin/Contents/Info.plist"));
    LogCapture log;
    bundle.create();
    EXPECT_TRUE(log.lines.empty());  // the helpers are there; nothing else is said
    FaultlineTest::destroy();
}

TEST(FaultlineTest, DestroyRemovesOnlyAnEmptyFolderItMade) {
    {
        ProductBundle bundle;
        // The folder exists before the set-up, so it is not the reporter's to remove, even though
        // it is empty.
        lumo::filesystem::createDirectories(bundle.crashFolder());
        bundle.create();
        FaultlineTest::destroy();
        EXPECT_TRUE(lumo::filesystem::isDirectory(bundle.crashFolder()));
    }
    ProductBundle bundle;
    bundle.create();
    // Now the set-up made the folder, but a file in it must keep it alive through destroy.
    bundle.folder.write("crash/run1/kept.txt", "x");
    FaultlineTest::destroy();
    EXPECT_EQ(bundle.folder.read("crash/run1/kept.txt"), "x");

    // A crash folder that cannot be made: no reporting, no message.
    bundle.folder.write("file", "x");
    LogCapture log;
    FaultlineTest::create(bundle.folder.at("file/crash"), String("x"), String("x"), String("1"),
                          bundle.image());
    EXPECT_TRUE(log.lines.empty());
    FaultlineTest::destroy();
}

TEST(FaultlineTest, ACrashLeavesTheReportWithTheProductsLogFile) {
    ProductBundle bundle(true);
    bundle.folder.write("Marlow2.log", "started\n");
    bundle.create();
    FaultlineTest::addLogFile(bundle.folder.at("Marlow2.log"));
    // A registered log file that does not exist must not disturb the report or appear in the crash
    // folder.
    FaultlineTest::addLogFile(bundle.folder.at("missing.log"));
    // The child inherits the handlers installed by create, so it can crash while the test process
    // lives on to inspect the result.
    const pid_t child = fork();
    if (child == 0) {
        // Reading a page mapped with PROT_NONE raises SIGSEGV reliably. The volatile access keeps
        // the compiler from dropping a read whose value is unused.
        void* page = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        (void)*static_cast<volatile const char*>(page);
        // Reached only if the read did not crash. _exit ends the child without running the rest of
        // the tests, and the normal exit then fails the WIFSIGNALED check.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Comes before the next assertion, which may leave the test early, so that the reporter does
    // not stay set up for later tests. The folder survives because the report is in it.
    FaultlineTest::destroy();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string report =
        bundle.folder.read(std::string("crash/run1/") + kFaultlineReportName);
    // rfind with position 0 matches only at the very start, so this checks a prefix.
    EXPECT_EQ(report.rfind(
                  "crash report\nproduct: Marlow2\nversion: 2.0.12.10\nsignal: 11 (SIGSEGV)\n", 0),
              0u)
        << report;
    // The child has a single thread, whose id on Linux equals the process id returned by fork.
    EXPECT_NE(report.find("\nthread: " + std::to_string(child) + "\n"), std::string::npos)
        << report;
    EXPECT_EQ(bundle.folder.read("crash/run1/Marlow2.log"), "started\n");
    EXPECT_FALSE(lumo::filesystem::exists(bundle.folder.at("crash/run1/missing.log")));
}
