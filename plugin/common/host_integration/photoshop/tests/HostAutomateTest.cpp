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

    explicit Scene(int fail = 0, int code = 0, int scene = 0) {
        const std::string open = folder.file("open.tif");
        orvane::imagefile::writeImageFile(photoshop_host_session::document(24, 16), open);
        const std::string exposure = folder.file("exposure.tif");
        orvane::imagefile::writeImageFile(photoshop_host_session::document(24, 16), exposure);
        std::filesystem::create_directory(folder.file("out"));
        std::ofstream(folder.file("run.txt"))
            << "\"filesList\" VlLs {\n  alis " << exposure << "\n  alis " << folder.file("gone.tif")
            << "\n  TEXT not a file\n}\nT\\x20\\x20\\x20 alis " << folder.file("out") << "\n"
            << "fail long " << fail << "\ncode long " << code << "\nscen long " << scene << "\n";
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

// Plays scene `number` without faults and compares the host's event log and the bundle's
// lines with `out` and `err`.
void expectLogs(int number, const std::string& out, const std::string& err) {
    Scene scene(0, 0, number);
    const AutomateRun run = automate(scene.folder, scene.arguments);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(scene.clean(run.out), out);
    EXPECT_EQ(scene.clean(run.err), err);
}

// The layer actions on the open document: a layer copied in from a file, an empty one named,
// duplicated and deleted, the background turned into a layer and moved, a copy pasted, and two
// layers selected and placed. The host has no rasterize event, knows no layer of that name and
// no file that is not there: each answer ends its own action only, with its label in the log.
TEST(HostAutomate, LayerActionsBuildTheStackTheirEventsDescribe) {
    expectLogs(1,
               "message PS Photoshop / Do It -> 0\n"
               "play Opn\\x20 -> 0\n"
               "  opened exposure.tif\n"
               "play setd -> 0\n"
               "play copy -> 0\n"
               "play Cls\\x20 -> 0\n"
               "  closed exposure.tif\n"
               "play past -> 0\n"
               "play setd -> 0\n"
               "play Mk\\x20\\x20 -> 0\n"
               "play setd -> 0\n"
               "play Dplc -> 0\n"
               "play Dlt\\x20 -> 0\n"
               "play slct -> 0\n"
               "play setd -> 0\n"
               "play move -> 0\n"
               "play move -> 0\n"
               "play setd -> 0\n"
               "play copy -> 0\n"
               "play past -> 0\n"
               "play \"rasterizeLayer\" -> -1708\n"
               "  refused: no such event\n"
               "play slct -> 0\n"
               "play slct -> 0\n"
               "play \"newPlacedLayer\" -> 0\n"
               "play slct -> -1728\n"
               "  refused: no such layer\n"
               "document 1 open.tif (changed)\n"
               "  layer Layer 3\n"
               "  layer Base (target) (smart object)\n"
               "  layer Empty\n"
               "  layer Bright\n",
               "log: Photoshop call GetFullPath ResolveAlias returned -43\n"
               "new layer 0\n"
               "name 0\n"
               "add 0\n"
               "name 0\n"
               "duplicate 0\n"
               "delete 0\n"
               "select 0\n"
               "background 0\n"
               "one up 0\n"
               "top 0\n"
               "copy 0\n"
               "paste 0\n"
               "log: Photoshop call RasterizeLayer Play returned -1708\n"
               "rasterize -1708\n"
               "all placed 0\n"
               "smart 1\n"
               "log: Photoshop call SelectLayer Play returned -1728\n"
               "unknown layer -1728\n"
               "new layer of a missing file -43\n");
}

// New and copied documents and what the host answers of each: the entries with their marks
// for unsaved changes, files and titles, depth, colour mode and size (a fourth document that
// is not there answers 0 and false), depth changes, the profile, channels, history, the host's
// version and edition. A name of 256 UTF-16 units, a folder that does not resolve and a query
// without a place are refused before the host is asked.
TEST(HostAutomate, DocumentActionsAndQueriesAnswerForEachOpenDocument) {
    expectLogs(2,
               "message PS Photoshop / Do It -> 0\n"
               "play Mk\\x20\\x20 -> 0\n"
               "  made Untitled-1\n"
               "play Dplc -> 0\n"
               "  duplicated Untitled-1 as Untitled-1 copy\n"
               "play slct -> 0\n"
               "play ImgS -> 0\n"
               "play Plc\\x20 -> 0\n"
               "get refused: no such document\n"
               "get refused: no such document\n"
               "get refused: no such document\n"
               "play CnvM -> 0\n"
               "play CnvM -> 0\n"
               "play \"assignProfile\" -> 0\n"
               "  assigned sRGB IEC61966-2.1 to open.tif\n"
               "play slct -> -25920\n"
               "  refused: the layer exposure has no mask\n"
               "play slct -> 0\n"
               "play slct -> 0\n"
               "play slct -> 0\n"
               "play Cls\\x20 -> 0\n"
               "  closed open.tif\n"
               "document 1 Untitled-1 (changed)\n"
               "  layer Background (target)\n"
               "document 2 Untitled-1 copy (changed)\n"
               "  layer Background (target)\n",
               "log: Photoshop call GetFullPath ResolveAlias returned -43\n"
               "count 0\n"
               "documents 1\n"
               "new image 0\n"
               "copy 0\n"
               "select 1 0\n"
               "resolution 0\n"
               "place 0\n"
               "entry *:file:1::DIR/open.tif\n"
               "entry *:title:2::Untitled-1\n"
               "entry *:title:3::Untitled-1 copy\n"
               "file DIR/open.tif\n"
               "title open.tif\n"
               "title Untitled-1\n"
               "title Untitled-1 copy\n"
               "document 1 depth 8 rgb 1 size 24 x 16\n"
               "document 2 depth 16 rgb 1 size 40 x 30\n"
               "document 3 depth 16 rgb 1 size 40 x 30\n"
               "log: Photoshop call GetBackgroundLayerDimensions GetRef returned -1728\n"
               "log: Photoshop call GetDocumentInfo GetRef returned -1728\n"
               "log: Photoshop call IsDocumentColorRGB GetDocumentInfo returned -1728\n"
               "log: Photoshop call GetDocumentInfo GetRef returned -1728\n"
               "log: Photoshop call GetDocumentInfoBitDepth GetDocumentInfo returned -1728\n"
               "document 4 depth 0 rgb 0 size 0 x 0\n"
               "depth 8\n"
               "toning 0\n"
               "depth 16\n"
               "depth 8 0\n"
               "depth 8\n"
               "profile 0\n"
               "log: Photoshop call SelectChannel Play returned -25920\n"
               "mask -25920\n"
               "rgb 0\n"
               "snapshot 0\n"
               "step back 0\n"
               "version 11.0.0\n"
               // The host has no feature suite: its "not found" code.
               "edition 1394689636\n"
               "limited 0\n"
               "log: Photoshop call GetPluginPath2 getObj returned -1715\n"
               "plug-ins []\n"
               "no place 1348563565\n"
               "save under a long name -37\n"
               "open from a missing folder -120\n"
               "close 0\n");
}

}  // namespace photoshop_host_automate_test
