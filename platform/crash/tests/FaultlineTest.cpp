/*
 * Exercises the crash reporter by letting it really crash. Most cases hand crashInChild a lambda
 * that creates the reporter and then dies, and afterwards check the returned signal and what lies
 * in a temporary folder. The last case runs in the test process itself, so it must release what it
 * creates and leave the signal actions as they were.
 */
#include "platform/crash/Faultline.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/crash/tests/CrashChild.h"
#include "platform/testing/TestFolder.h"

namespace {

// A folder of the test's own that the reports are written to.
class Folder : public orvane_testing::TestFolder {
public:
    Folder() : TestFolder("crash") {}
};

// A complete, valid set of parameters; tests change single entries of it so that a refusal can
// only come from the changed one.
FaultlineParameters inProcess(const std::string& folder) {
    return {{"FaultlineMinidumpLocation", folder},
            {"FaultlineProduct", "Marlow2"},
            {"FaultlineVersion", "2.0.12.10"},
            {"FaultlineInProcess", "yes"}};
}

// Counts its calls through the context, which must therefore point to an int, and returns false,
// the answer that withholds the report.
bool refuse(int, int, unsigned int, void* context) {
    *static_cast<int*>(context) += 1;
    return false;
}

}  // namespace

TEST(Faultline, AFatalSignalLeavesAReportAndTheAttachedFiles) {
    const struct {
        int signal;
        void (*crash)();
    } cases[] = {{SIGSEGV, &readForbiddenPage}, {SIGABRT, &abort}};
    for (const auto& c : cases) {
        Folder folder;
        folder.write("app.log", "last words\n");
        const int ended = crashInChild([&] {
            FaultlineRef faultline = FaultlineCreate(inProcess(folder.path()));
            // Adding a file that does not exist must succeed too: existence matters only when the
            // report is written.
            if (!faultline || !FaultlineAddLogFile(faultline, folder.file("app.log").c_str()) ||
                !FaultlineAddLogFile(faultline, folder.file("missing.log").c_str())) {
                // Leaves without a crash, so that a failed setup cannot pass for the expected
                // signal.
                _exit(3);
            }
            c.crash();
        });
        // The reporter must not swallow the signal: the child still dies of it after the report is
        // written.
        EXPECT_EQ(ended, c.signal);
        const std::string report = folder.read(kFaultlineReportName);
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // starts-with check.
        EXPECT_EQ(report.rfind("crash report\nproduct: Marlow2\nversion: 2.0.12.10\n", 0), 0u)
            << report;
        // The " (" after the number makes it match whole: "signal: 6 (" is not found in "signal:
        // 65 (".
        EXPECT_NE(report.find("signal: " + std::to_string(c.signal) + " ("), std::string::npos)
            << report;
        EXPECT_NE(report.find("\nthread: "), std::string::npos);
        EXPECT_NE(report.find("\nstack:\n"), std::string::npos);
        EXPECT_NE(report.find(folder.file("app.log")), std::string::npos);
        EXPECT_FALSE(folder.has("missing.log"));
        // A file that already lies in the report folder is kept as it is, not copied onto itself.
        EXPECT_EQ(folder.read("app.log"), "last words\n");
        struct stat info;
        ASSERT_EQ(stat(folder.file(kFaultlineReportName).c_str(), &info), 0);
        // The mask drops the file type bits; only the owner may read or write the report.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

// Two folders, so that the attachment has to be copied; it arrives under its bare file name.
TEST(Faultline, AnAttachmentIsCopiedIntoTheReportFolder) {
    Folder run;
    Folder logs;
    logs.write("product.log", "line 1\nline 2\n");
    const int ended = crashInChild([&] {
        FaultlineRef faultline = FaultlineCreate(inProcess(run.path()));
        FaultlineAddLogFile(faultline, logs.file("product.log").c_str());
        readForbiddenPage();
    });
    EXPECT_EQ(ended, SIGSEGV);
    EXPECT_EQ(run.read("product.log"), "line 1\nline 2\n");
}

TEST(Faultline, TheFilterCallbackCanWithholdTheReport) {
    Folder folder;
    const int ended = crashInChild([&] {
        static int calls = 0;
        FaultlineRef faultline = FaultlineCreate(inProcess(folder.path()));
        FaultlineSetFilterCallback(faultline, &refuse, &calls);
        readForbiddenPage();
    });
    // Withholding the report does not save the process.
    EXPECT_EQ(ended, SIGSEGV);
    EXPECT_FALSE(folder.has(kFaultlineReportName));
}

TEST(Faultline, StartsOnlyWhereItCan) {
    Folder folder;
    struct sigaction before;
    sigaction(SIGSEGV, nullptr, &before);
    FaultlineParameters parameters = inProcess(folder.path());
    EXPECT_EQ(FaultlineCreate({}), nullptr);
    parameters["FaultlineMinidumpLocation"] = folder.file("missing");
    EXPECT_EQ(FaultlineCreate(parameters), nullptr);
    parameters["FaultlineMinidumpLocation"] = "relative";
    EXPECT_EQ(FaultlineCreate(parameters), nullptr);

    // Out of process it needs its inspector program.
    parameters = inProcess(folder.path());
    parameters["FaultlineInProcess"] = "no";
    parameters["FaultlineInspectorLocation"] = folder.file("Inspector");
    EXPECT_EQ(FaultlineCreate(parameters), nullptr);
    folder.write("Inspector", "#!/bin/sh\n");
    // Existence alone is not what is tested here: the file is also made executable before creation
    // is expected to succeed.
    chmod(folder.file("Inspector").c_str(), 0700);
    FaultlineRef faultline = FaultlineCreate(parameters);
    ASSERT_NE(faultline, nullptr);
    EXPECT_EQ(FaultlineCreate(inProcess(folder.path())), nullptr);  // one per process
    EXPECT_FALSE(FaultlineAddLogFile(faultline, nullptr));
    // A path ending in a slash has no file name to copy to.
    EXPECT_FALSE(FaultlineAddLogFile(faultline, "/ends/with/"));
    FaultlineRelease(faultline);
    EXPECT_FALSE(FaultlineAddLogFile(faultline, "/var/x.log"));

    // Released, the signals are back with their earlier actions.
    struct sigaction after;
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);
    // Release also frees the single place per process, so a second reporter can start.
    faultline = FaultlineCreate(inProcess(folder.path()));
    ASSERT_NE(faultline, nullptr);
    FaultlineRelease(faultline);
}
