// The test bundle played by the host program, as the host editor plays a product: every road
// of Start, each checked against the bundle's graph rendered here on the same document.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/text/convert.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/host_integration/photoshop/tests/HostRunSupport.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_host_run_test {

using photoshop_host_run::exists;
using photoshop_host_run::fileSamplesOf;
using photoshop_host_run::HostOutput;
using photoshop_host_run::readText;
using photoshop_host_run::Reference;

HostOutput runHost(const std::string& arguments) {
    return photoshop_host_run::runHost(ORVANE_GRAPH_BUNDLE, arguments);
}

// Settings that apply the result file at `path`, as another run names it.
std::string resultFileSettings(const std::string& path) {
    const std::string text = path + std::string(1, '\0');
    const auto encoded =
        lumo::text::base64Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return "cpTI long 1\nTIfn TEXT " + std::string(encoded.c_str()) + "\n";
}

// The silent and the interactive run, the replays of a recorded 'dRes', the dummy run and a
// cancel: what reaches the document and what is recorded.
TEST(HostRunTest, TheRoadsOfStartRenderTheGraphOrEndAsTheHostExpects) {
    TempFolder folder;
    const std::string in = folder.file("in.tif");
    const auto document = photoshop_host_session::document(300, 270);
    orvane::imagefile::writeImageFile(document, in);
    const Reference reference(document);
    const struct {
        const char* name;
        const char* settings;  // empty: none
        bool dialog;
        int abortAfter;        // -1: never
        const char* recorded;  // empty: the run fails with -128
    } cases[] = {
        {"silent", "", false, -1, "dRes long 5104\n"},
        {"planar", "", false, -2, "dRes long 5104\n"},
        {"interactive", "", true, -1, "dRes long 5104\n"},
        {"silent replay", "dRes long 1\n", false, -1, "dRes long 5104\n"},
        {"replay for brushing", "dRes long 1\n", true, -1, "dRes long 5105\n"},
        {"replay to a layer", "dRes long 2\n", true, -1, "dRes long 5106\n"},
        {"replay to a blocked layer", "dRes long 3\n", true, -1, "dRes long 5106\n"},
        {"unknown result", "dRes long 77\n", true, -1, "dRes long 5104\n"},
        {"recorded apply", "dRes long 4\n", false, -1, ""},
        {"dummy", "dmmy long 1000\n", false, -1, ""},
        {"cancel", "", false, 0, ""},
    };
    for (const auto& c : cases) {
        const std::string out = folder.file(std::string(c.name) + ".tif");
        std::string arguments = "--in '" + in + "' --out '" + out + "' --record '" + out + ".rec'";
        if (*c.settings != '\0') {
            std::ofstream(out + ".txt") << c.settings;
            arguments += " --settings '" + out + ".txt'";
        }
        arguments += c.dialog ? " --dialog" : "";
        arguments += c.abortAfter >= 0 ? " --abort-after " + std::to_string(c.abortAfter) : "";
        arguments += c.abortAfter == -2 ? " --layout planar" : "";
        const HostOutput run = runHost(arguments);
        if (*c.recorded == '\0') {
            EXPECT_EQ(run.status, 2) << c.name << "\n" << run.text;
            EXPECT_NE(run.text.find("-128"), std::string::npos) << c.name << "\n" << run.text;
            EXPECT_FALSE(exists(out)) << c.name;
            continue;
        }
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.text;
        EXPECT_EQ(readText(out + ".rec"), c.recorded) << c.name;
        EXPECT_TRUE(fileSamplesOf(orvane::imagefile::readImageFile(out)) == reference.samples)
            << c.name;
    }
}

TEST(HostRunTest, SixteenBitDocumentsGetTheGraphsRender) {
    TempFolder folder;
    const std::string in = folder.file("in.tif");
    const auto document = photoshop_host_session::document(300, 270, 16);
    orvane::imagefile::writeImageFile(document, in);
    const Reference reference(document);
    for (const std::string layout : {"interleaved", "planar"}) {
        const std::string out = folder.file(layout + ".tif");
        const HostOutput run = runHost("--in '" + in + "' --out '" + out + "' --layout " + layout);
        ASSERT_EQ(run.status, 0) << run.text;
        const auto result = fileSamplesOf(orvane::imagefile::readImageFile(out));
        ASSERT_EQ(result.size(), reference.samples.size());
        size_t differing = 0;
        for (size_t i = 0; i < result.size(); ++i) {
            differing += result[i] != reference.samples[i];
        }
        EXPECT_EQ(differing, 0u) << layout;
        // The graph did change the document.
        EXPECT_NE(result, fileSamplesOf(document));
    }
}

// A result file that another run rendered is applied as it is, once: the document gets the
// graph's render at either depth and the file is gone afterwards.
TEST(HostRunTest, AResultFileOfTheGraphIsAppliedPixelForPixel) {
    TempFolder folder;  // private to this user, as the run's folder is
    for (const int bits : {8, 16}) {
        const std::string in = folder.file("in" + std::to_string(bits) + ".tif");
        const std::string out = folder.file("out" + std::to_string(bits) + ".tif");
        const std::string resultFile = folder.file("rendered" + std::to_string(bits));
        const auto document = photoshop_host_session::document(300, 270, bits);
        orvane::imagefile::writeImageFile(document, in);
        const Reference reference(document, resultFile);
        std::ofstream(out + ".txt") << resultFileSettings(resultFile);
        const HostOutput run =
            runHost("--in '" + in + "' --out '" + out + "' --settings '" + out + ".txt'");
        ASSERT_EQ(run.status, 0) << run.text;
        EXPECT_TRUE(fileSamplesOf(orvane::imagefile::readImageFile(out)) == reference.samples)
            << bits << " bits";
        EXPECT_FALSE(exists(resultFile)) << "removed after use";
    }
}

TEST(HostRunTest, UnsupportedModesAreRefusedWithTheHostsCode) {
    TempFolder folder;
    auto grey = photoshop_host_session::document(64, 64);
    grey.mode = orvane::imagefile::ColorMode::Grey;
    grey.colorChannels = 1;
    orvane::imagefile::allocateSamples(grey, "grey");
    const std::string greyPath = folder.file("grey.tif");
    orvane::imagefile::writeImageFile(grey, greyPath);
    const HostOutput refused =
        runHost("--in '" + greyPath + "' --out '" + folder.file("g.tif") + "'");
    EXPECT_EQ(refused.status, 2) << refused.text;
    EXPECT_NE(refused.text.find("-30101"), std::string::npos) << refused.text;
}

}  // namespace photoshop_host_run_test
