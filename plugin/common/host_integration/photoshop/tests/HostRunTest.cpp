// The test bundle played by the host program, as the host editor plays a product: every road
// of Start, each checked against the bundle's graph rendered here on the same document.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/ComputeImage.h"
#include "imaging/RawImageStorage.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterImageLoader.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/host_integration/photoshop/filter/HostSamples.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/OneFilterGraph.h"

namespace photoshop_host_run_test {

using lumo::filtering::ImagePtr;

struct HostOutput {
    int status = -1;
    std::string text;
};

HostOutput runHost(const std::string& arguments) {
    HostOutput out;
    const std::string command = std::string(ORVANE_HOST_PROGRAM) + " apply '" +
                                ORVANE_GRAPH_BUNDLE + "' " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.text.append(buffer, got);
    }
    const int status = pclose(pipe);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

std::string readText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

bool exists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

// The samples of a rendered RGB image as the host stores them in the output file.
template <lumo::imaging::RawPixelFormat PF>
std::vector<uint32_t> fileSamplesOf(const ImagePtr& image) {
    const lumo::math::Vec2i size = image->tileLayout().imageSize;
    std::vector<uint32_t> samples(size_t(size.x) * size.y * 3);
    for (int ty = 0; ty * 256 < size.y; ++ty) {
        for (int tx = 0; tx * 256 < size.x; ++tx) {
            const auto tile = image->getTile(tx, ty, false);
            const auto data = tile->getStorage<lumo::imaging::RawImageStorage>()->getData<PF>();
            for (int y = 0; y < tile->height(); ++y) {
                for (int x = 0; x < tile->width() * 3; ++x) {
                    const uint32_t v = data->line(y)[x];
                    const size_t at = (size_t(ty * 256 + y) * size.x + tx * 256) * 3 + x;
                    // 16-bit samples reach the file through the host's 15-bit form.
                    samples[at] =
                        PF == lumo::imaging::PfRGB8
                            ? v
                            : (lumo::photoshop::hostSampleOf(uint16_t(v)) * 65535u + 16384u) /
                                  32768u;
                }
            }
        }
    }
    return samples;
}

std::vector<uint32_t> fileSamplesOf(const orvane::imagefile::ImageFile& file) {
    std::vector<uint32_t> samples(file.samples.size() / (file.bitsPerSample / 8));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = file.bitsPerSample == 8
                         ? file.samples[i]
                         : reinterpret_cast<const uint16_t*>(file.samples.data())[i];
    }
    return samples;
}

// The bundle's graph rendered here over the document as the host hands it over, computed
// whole; `resultFile`, when given, receives it through the saver's file mode.
struct Reference {
    std::vector<uint32_t> samples;

    Reference(const orvane::imagefile::ImageFile& document, const std::string& resultFile = "") {
        photoshop_host_session::HostSession run(document);
        lumo::photoshop::PhotoshopFilterRecord::Ptr record(
            new lumo::photoshop::PhotoshopFilterRecord(run.record));
        record->setUses32BitCoordinates(true);
        lumo::photoshop::imageio::PhotoshopFilterImageLoader loader(record);
        photoshop_test_graph::OneFilterGraph graph;
        const ImagePtr rendered = lumo::filtering::computeImage(
            graph.render(lumo::imaging::Image::create(loader.loadImage({}))));
        samples = document.bitsPerSample == 8 ? fileSamplesOf<lumo::imaging::PfRGB8>(rendered)
                                              : fileSamplesOf<lumo::imaging::PfRGB16>(rendered);
        if (!resultFile.empty()) {
            lumo::photoshop::PhotoshopImageSaver saver(
                lumo::plugin_common::ImageLoadResult::Ptr(new lumo::plugin_common::ImageLoadResult(
                    lumo::text::FastString<char>(resultFile.c_str()), rendered, {}, {})),
                {}, lumo::imaging::RawPixelFormat(0), 0);
            saver.save({});
        }
    }
};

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
