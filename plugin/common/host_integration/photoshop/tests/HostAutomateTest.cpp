// The product's host actions played by an automation bundle through `orvane-host automate` on
// documents the test makes: the host's event log line for line, what the actions answered and
// logged, and the files they saved.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_host_automate_test {

struct AutomateRun {
    int status = -1;
    std::string out;
    std::string err;
};

AutomateRun automate(TempFolder& folder, const std::string& arguments) {
    const std::string errors = folder.file("errors.txt");
    const std::string command = std::string(ORVANE_HOST_PROGRAM) + " automate '" +
                                ORVANE_ACTIONS_BUNDLE + "' " + arguments + " 2>'" + errors + "'";
    AutomateRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t got; pipe != nullptr && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, got);
    }
    const int status = pipe != nullptr ? pclose(pipe) : -1;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errors);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size()) {
        text.replace(at, what.size(), with);
    }
    return text;
}

struct Scene {
    TempFolder folder;
    std::string arguments;

    Scene(int fail = 0, int code = 0) {
        const std::string open = folder.file("open.tif");
        orvane::imagefile::writeImageFile(photoshop_host_session::document(24, 16), open);
        const std::string exposure = folder.file("exposure.tif");
        orvane::imagefile::writeImageFile(photoshop_host_session::document(24, 16), exposure);
        std::filesystem::create_directory(folder.file("out"));
        std::ofstream(folder.file("run.txt"))
            << "\"filesList\" VlLs {\n  alis " << exposure << "\n  alis " << folder.file("gone.tif")
            << "\n  TEXT not a file\n}\nT\\x20\\x20\\x20 alis " << folder.file("out") << "\n"
            << "fail long " << fail << "\ncode long " << code << "\n";
        arguments = "--doc '" + open + "' --out-dir '" + folder.file("out") + "' --descriptor '" +
                    folder.file("run.txt") + "'";
    }
    std::string clean(const std::string& text) { return replaced(text, folder.path(), "DIR"); }
};

TEST(HostAutomate, TheActionsPlayTheirEventsAndSaveTheirCopies) {
    Scene scene;
    const AutomateRun run = automate(scene.folder, scene.arguments);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(scene.clean(run.out),
              "message PS Photoshop / Do It -> 0\n"
              "play Opn\\x20 -> 0\n"
              "  opened exposure.tif\n"
              "play Dplc -> 0\n"
              "  duplicated exposure.tif as exposure_16\n"
              "play FltI -> 0\n"
              "play CnvM -> 0\n"
              "play save -> 0\n"
              "  saved exposure_16 as exposure_16.tif\n"
              "play Cls\\x20 -> 0\n"
              "  closed exposure_16\n"
              "play Cls\\x20 -> 0\n"
              "  closed exposure.tif\n"
              "play slct -> 0\n"
              "play Mk\\x20\\x20 -> 0\n"
              "  made Untitled-1\n"
              "play \"newPlacedLayer\" -> 0\n"
              "document 1 open.tif\n"
              "  layer Background (target)\n"
              "document 2 Untitled-1 (changed)\n"
              "  layer Background (target) (smart object)\n");
    // The alias of gone.tif does not resolve, so only exposure.tif is taken from the list.
    EXPECT_EQ(scene.clean(run.err),
              "log: Photoshop call GetFullPath ResolveAlias returned -43\n"
              "entry file:1::DIR/open.tif\n"
              "open exposure 0\n"
              "duplicate 0\n"
              "flatten 0\n"
              "16 bits 0\n"
              "save 0\n"
              "close 0 0\n"
              "select 0\n"
              "new 0\n"
              "placed 0 1\n"
              "missing -43\n");
    const auto saved = orvane::imagefile::readImageFile(scene.folder.file("out/exposure_16.tif"));
    EXPECT_EQ(saved.bitsPerSample, 16);
    EXPECT_EQ(saved.width * 1000 + saved.height, 24016);
}

// A busy host answering the duplicate's play: the action logs that step and ends, the copy is
// never made, so what follows acts on the opened file itself and the two closes leave no
// document to select.
TEST(HostAutomate, AHostThatAnswersBusyEndsTheActionAtThatStep) {
    Scene scene(27, -25922);
    const AutomateRun run = automate(scene.folder, scene.arguments);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(scene.clean(run.err),
              "log: Photoshop call GetFullPath ResolveAlias returned -43\n"
              "entry file:1::DIR/open.tif\n"
              "open exposure 0\n"
              "log: Photoshop call DuplicateImage Play returned -25922\n"
              "duplicate -25922\n"
              "flatten 0\n"
              "16 bits 0\n"
              "save 0\n"
              "close 0 0\n"
              "log: Photoshop call SelectFormerImage Play returned -1728\n"
              "select -1728\n"
              "new 0\n"
              "placed 0 1\n"
              "missing -43\n");
    EXPECT_EQ(scene.clean(run.out).find("play Dplc"), std::string::npos) << run.out;
    EXPECT_NE(scene.clean(run.out).find("  closed open.tif\n"), std::string::npos) << run.out;
}

}  // namespace photoshop_host_automate_test
