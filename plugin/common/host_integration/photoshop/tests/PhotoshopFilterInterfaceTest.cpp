#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "common/libs/stdlib/text/convert.h"
#include "imgio/tests/PatternSource.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/host_integration/photoshop/filter/HostSamples.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_filter_interface_test {

using lumo::photoshop::PhotoshopFilterInterface;
using lumo::photoshop::PhotoshopFilterRecord;
using photoshop_host_session::AdvanceWatch;
using photoshop_host_session::document;
using photoshop_host_session::HostSession;

// A product's host object whose runs answer what the test says.
class TestHost : public PhotoshopFilterInterface {
public:
    using PhotoshopFilterInterface::PhotoshopFilterInterface;
    int32_t runAbout() override { return 0; }
    int32_t runInteractive() override {
        ran = "interactive";
        return answer;
    }
    int32_t runScripted() override {
        ran = "scripted";
        return answer;
    }
    bool isImageModeSupported(int16_t mode) const override { return mode == 3 || mode == 11; }

    std::string ran;
    int32_t answer = 0;
};

struct FilterRun {
    HostSession session;
    PhotoshopFilterRecord::Ptr record;
    intptr_t data = 0;
    int16_t result = 0;

    explicit FilterRun(const std::string& played, bool dialog = false, int bits = 8, int size = 8)
        : session(document(size, size, bits), played, dialog),
          record(new PhotoshopFilterRecord(session.record)) {}
    std::unique_ptr<TestHost> host() { return std::make_unique<TestHost>(record, &data, &result); }
    // What the run leaves recorded, with the final dialog result written.
    std::string recorded(TestHost& host) {
        auto writer = record->createDescriptorWriter();
        host.recordDialogResult(writer.get());
        writer->close();
        return session.recorded();
    }
};

TEST(PhotoshopFilterInterfaceTest, StartTakesTheFirstRoadThatApplies) {
    const struct {
        const char* played;
        bool dialog;
        int16_t mode;
        int32_t answer;
        int32_t result;
        const char* ran;
        const char* recorded;
    } cases[] = {
        {"", true, 3, 0, 0, "interactive", ""},
        {"", false, 3, 0, 0, "scripted", "dRes long 5104\n"},
        {"", false, 11, -30100, -30100, "scripted", "dRes long 5101\n"},  // a failed silent run
        {"", true, 1, 0, -30101, "", ""},
        {"dmmy long 100\n", true, 3, 0, -128, "", "dRes long 5104\n"},
        {"cpTI long 1\n", false, 3, 0, -128, "", ""},  // no file named
        {"cpTI long 2\n", false, 3, 0, 0, "scripted", "dRes long 5104\n"},
    };
    for (const auto& c : cases) {
        FilterRun run(c.played, c.dialog);
        run.session.record->imageMode = c.mode;
        auto host = run.host();
        host->answer = c.answer;
        EXPECT_EQ(host->prepare(), 0) << c.played;
        EXPECT_EQ(host->start(), c.result) << c.played << c.mode;
        EXPECT_EQ(host->ran, c.ran) << c.played << c.mode;
        EXPECT_EQ(run.record->outRect(), PhotoshopFilterRecord::Rect()) << "rectangles cleared";
        if (*c.recorded) {
            EXPECT_EQ(run.recorded(*host), c.recorded) << c.played << c.answer;
        }
        EXPECT_FALSE(run.session.session->failed()) << run.session.session->failure();
    }
}

TEST(PhotoshopFilterInterfaceTest, MemoryIsNegotiatedInPrepare) {
    const struct {
        const char* played;
        int32_t maxSpace;
        int32_t bufferSpace;
        int32_t result;
    } cases[] = {
        {"", 50000000, 50000000 - 10485760, 0},
        {"", 10485760, 0, 0},
        {"", 0, 0, -50},
        {"dmmy long 100000000\n", 50000000, 50000000, 0},
        {"dmmy long 1000\n", 50000000, 1000, 0},
        {"cpTI long 1\n", 50000000, 0, 0},
    };
    for (const auto& c : cases) {
        FilterRun run(c.played);
        run.session.record->maxSpace = c.maxSpace;
        run.session.record->bigDocumentData->PluginUsing32BitCoordinates = 0;
        auto host = run.host();
        EXPECT_EQ(host->prepare(), c.result) << c.played << c.maxSpace;
        EXPECT_EQ(run.session.record->bufferSpace, c.bufferSpace) << c.played << c.maxSpace;
        EXPECT_EQ(run.session.record->bigDocumentData->PluginUsing32BitCoordinates, 1);
    }
}

TEST(PhotoshopFilterInterfaceTest, PreviousResultsAndWhatIsRecorded) {
    const struct {
        const char* played;
        int32_t dialogResult;
        bool replayed;
        bool separateLayer;
        int32_t after;  // the run's own result before recording, 0 to keep the previous one
        const char* recorded;
    } cases[] = {
        {"", 0, false, true, 5100, "dRes long 5104\n"},
        {"dRes long 1\n", 5102, true, true, 0, "dRes long 5105\n"},
        {"dRes long 2\n", 5103, true, true, 0, "dRes long 5106\n"},
        {"dRes long 3\n", 5103, true, false, 0, "dRes long 5106\n"},
        {"dRes long 4\n", 5104, true, true, 0, "dRes long 5104\n"},
        {"dRes long 5103\n", 5103, false, true, 0, "dRes long 5103\n"},
        {"dRes long 7\n", 7, false, true, 5101, "dRes long 5101\n"},
        {"dRes TEXT 5100\n", 0, false, true, 0, "dRes long 0\n"},
    };
    for (const auto& c : cases) {
        FilterRun run(c.played);
        auto host = run.host();
        EXPECT_EQ(host->readPreviousDialogResult(), c.replayed) << c.played;
        EXPECT_EQ(host->dialogResult(), c.dialogResult) << c.played;
        EXPECT_EQ(host->canApplyToSeparateLayer(), c.separateLayer) << c.played;
        if (c.after) {
            host->setDialogResult(c.after);
        }
        EXPECT_EQ(run.recorded(*host), c.recorded) << c.played;
    }

    FilterRun replay("dRes long 4\n");
    EXPECT_EQ(PhotoshopFilterInterface::clearRecordedDescriptor(replay.record), -128);
    EXPECT_EQ(replay.session.recorded(), "dRes long 5100\n");
    FilterRun plain("dRes long 5100\n");
    EXPECT_EQ(PhotoshopFilterInterface::clearRecordedDescriptor(plain.record), 0);
    EXPECT_EQ(plain.session.recorded(), "dRes long 5100\n");
}

TEST(PhotoshopFilterInterfaceTest, TheDataWordTellsTheFirstRunAndAboutHasNoRecord) {
    FilterRun run("");
    {
        auto first = run.host();
        EXPECT_TRUE(first->isFirstRun());
        EXPECT_NE(run.data, 0);
    }
    auto second = run.host();
    EXPECT_FALSE(second->isFirstRun());
    EXPECT_FALSE(second->isSmartObject());
    EXPECT_FALSE(second->isPlayInProgress());

    TestHost about(PhotoshopFilterRecord::Ptr(), nullptr, nullptr);
    EXPECT_FALSE(about.hasFilterRecord());
    EXPECT_TRUE(about.isDialogSuppressed());
    EXPECT_FALSE(about.readPreviousDialogResult());
    EXPECT_EQ(about.abandonRun(), -128);
    EXPECT_EQ(about.dialogResult(), 5100);
}

void put32(std::string& bytes, int32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>(static_cast<uint32_t>(value) >> shift));
    }
}

std::string fileOf(int depth, const std::vector<std::vector<int32_t>>& tiles, size_t cut = 0) {
    std::string bytes;
    put32(bytes, 8);
    put32(bytes, 8);
    put32(bytes, depth);
    for (const auto& t : tiles) {
        for (int i = 0; i < 4; ++i) {
            put32(bytes, t[i]);
        }
        const int64_t w = t[2] - t[0], h = t[3] - t[1];
        if (w > 0 && h > 0 && w * h < 1000) {
            for (int64_t i = 0; i < w * h * 3; ++i) {
                for (int b = 0; b < depth; ++b) {
                    bytes.push_back(static_cast<char>(b == depth - 1 ? 0xAB : 0x11));
                }
            }
        }
    }
    return bytes.substr(0, bytes.size() - cut);
}

std::string played(const std::string& path) {
    const std::string text = path + std::string(1, '\0');
    const auto encoded =
        lumo::text::base64Encode(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return "cpTI long 1\nTIfn TEXT " + std::string(encoded.c_str()) + "\n";
}

TEST(PhotoshopFilterInterfaceTest, ResultFilesAreCheckedBeforeTheyAreApplied) {
    TempFolder folder;  // made private, as the run's folder is
    const struct {
        const char* name;
        std::string bytes;
        int bits;
        int32_t result;
        int advances;
        int sample;  // the host's first sample afterwards, -1 untouched
    } cases[] = {
        {"header", fileOf(2, {}), 8, 0, 0, -1},
        {"high", fileOf(2, {{0, 0, 2, 2}}), 8, 0, 1, 0xAB},
        {"eight-into-16", fileOf(1, {{0, 0, 2, 2}}), 16, 0, 1, -1},
        {"skipped", fileOf(1, {{4, 0, 4, 2}, {0, 0, 1, 1}}), 8, 0, 1, 0xAB},
        {"depth0", fileOf(0, {}), 8, -128, 0, -1},
        {"depth3", fileOf(3, {{0, 0, 1, 1}}), 8, -128, 0, -1},
        {"shortheader", fileOf(1, {}, 3), 8, -128, 0, -1},
        {"outside", fileOf(1, {{6, 6, 9, 8}}), 8, -128, 0, -1},
        {"negative", fileOf(1, {{-1, 0, 1, 1}}), 8, -128, 0, -1},
        {"huge", fileOf(1, {{0, 0, INT32_MAX, INT32_MAX}}), 8, -128, 0, -1},
        {"shortblock", fileOf(1, {{0, 0, 2, 2}}, 1), 8, -128, 0, -1},
    };
    for (const auto& c : cases) {
        const std::string path = folder.file(c.name);
        std::ofstream(path, std::ios::binary) << c.bytes;
        FilterRun run(played(path), false, c.bits);
        AdvanceWatch watch(run.session.record);
        auto host = run.host();
        ASSERT_EQ(host->prepare(), 0);
        LogCapture log;
        EXPECT_EQ(host->start(), c.result) << c.name;
        EXPECT_EQ(AdvanceWatch::calls, c.advances) << c.name;
        run.record->clearRects();
        run.record->advanceState();
        const uint8_t first = *run.session.session->result().at(0, 0, 0);
        const uint8_t before = *run.session.session->source().at(0, 0, 0);
        EXPECT_EQ(first, c.sample < 0 ? before : c.sample) << c.name;
        EXPECT_FALSE(access(path.c_str(), F_OK) == 0) << c.name << ": removed after use";
        EXPECT_FALSE(run.session.session->failed()) << run.session.session->failure();
    }

    // Not in a private folder, or not a plain file: refused and left alone.
    const std::string open = folder.file("open");
    mkdir(open.c_str(), 0755);
    std::ofstream(open + "/result", std::ios::binary) << fileOf(1, {});
    chmod(open.c_str(), 0755);
    symlink(folder.file("target").c_str(), folder.file("link").c_str());
    std::ofstream(folder.file("target"), std::ios::binary) << fileOf(1, {});
    for (const std::string& path : {open + "/result", folder.file("link")}) {
        FilterRun run(played(path));
        auto host = run.host();
        EXPECT_EQ(host->start(), -128) << path;
        EXPECT_EQ(access(path.c_str(), F_OK), 0) << path;
    }
}

TEST(PhotoshopFilterInterfaceTest, AResultFileOfTheSaverAppliesPixelForPixel) {
    TempFolder folder;
    const std::string path = folder.file("merged");
    const auto image = lumo::imaging::Image::create(lumo::imgio::test::PatternSource::create(
        lumo::math::Vec2i(300, 280), lumo::math::Vec2i(256, 256), lumo::imaging::PfRGB16));
    {
        lumo::photoshop::PhotoshopImageSaver saver(
            lumo::plugin_common::ImageLoadResult::Ptr(new lumo::plugin_common::ImageLoadResult(
                lumo::text::FastString<char>(path), image, {}, {})),
            {}, lumo::imaging::RawPixelFormat(0), 0);
        saver.save({});
    }
    FilterRun run(played(path), false, 16, 300);
    run.session.record->bigDocumentData->imageSize32 = VPoint{280, 300};
    auto host = run.host();
    ASSERT_EQ(host->prepare(), 0);
    EXPECT_EQ(host->start(), 0);
    run.record->clearRects();
    run.record->advanceState();
    const orvane::host::HostImage& out = run.session.session->result();
    for (const lumo::math::Vec2i p :
         {lumo::math::Vec2i(0, 0), lumo::math::Vec2i(299, 279), lumo::math::Vec2i(257, 100)}) {
        for (int c = 0; c < 3; ++c) {
            uint16_t host16 = 0;
            std::memcpy(&host16, out.at(p.x, p.y, c), 2);
            const uint32_t v = lumo::imgio::test::PatternSource::sample(p.x, p.y, c) * 257u;
            EXPECT_EQ(host16, lumo::photoshop::hostSampleOf(static_cast<uint16_t>(v)));
        }
    }
    EXPECT_FALSE(run.session.session->failed()) << run.session.session->failure();
}

}  // namespace photoshop_filter_interface_test
