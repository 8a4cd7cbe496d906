#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "icc/ColorProfile.h"
#include "plugin/common/host_integration/photoshop/PhotoshopDescriptor.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterRecord.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_filter_record_test {

using lumo::photoshop::PhotoshopFilterRecord;
using photoshop_host_session::document;
using photoshop_host_session::HostSession;
using Rect = PhotoshopFilterRecord::Rect;

Rect rect(int left, int top, int right, int bottom) {
    return Rect(lumo::math::Vec2i(left, top), lumo::math::Vec2i(right, bottom));
}

std::string str(const lumo::text::FastString<char>& text) {
    return std::string(text.data(), text.length());
}

TEST(PhotoshopFilterRecordTest, RectanglesUseTheBigFieldsWhenOfferedAndTheSmallOnesOtherwise) {
    HostSession run(document(40, 30));
    PhotoshopFilterRecord record(run.record);
    EXPECT_EQ(record.imageSize(), lumo::math::Vec2i(40, 30));
    EXPECT_EQ(record.filterRect(), rect(0, 0, 40, 30));
    {
        LogCapture log;
        record.setInRect(rect(1, 2, 3, 4));
        EXPECT_EQ(record.inRect(), rect(1, 2, 3, 4));
        EXPECT_EQ(run.record->inRect.left, 1) << "the small fields without the flag";
        EXPECT_EQ(log.count("Probably unintended use of small fileds", lumo::debug::WARNING), 2);
        EXPECT_EQ(log.count("bigDocData->PluginUsing32BitCoordinates != 0"), 2);
    }
    record.setUses32BitCoordinates(true);
    LogCapture log;
    record.setOutRect(rect(5, 6, 7, 8));
    EXPECT_EQ(run.record->bigDocumentData->outRect32.left, 5);
    EXPECT_EQ(record.outRect(), rect(5, 6, 7, 8));
    record.clearRects();
    EXPECT_EQ(record.inRect(), Rect());
    EXPECT_EQ(record.maskRect(), Rect());

    BigDocumentStruct* big = run.record->bigDocumentData;
    run.record->bigDocumentData = nullptr;
    record.setMaskRect(rect(9, 10, 11, 12));
    EXPECT_EQ(run.record->maskRect.bottom, 12);
    EXPECT_EQ(record.maskRect(), rect(9, 10, 11, 12));
    EXPECT_EQ(record.imageSize(), lumo::math::Vec2i(40, 30));
    run.record->bigDocumentData = big;
    EXPECT_EQ(log.count("", lumo::debug::WARNING), 0);
}

TEST(PhotoshopFilterRecordTest, ModesRatesLayoutsAndProgress) {
    const struct {
        int mode, bytes, channels;
    } modes[] = {{1, 1, 1},  {3, 1, 3},  {4, 1, 4},  {9, 1, 3},  {10, 2, 1}, {11, 2, 3},
                 {12, 2, 3}, {13, 2, 4}, {16, 4, 3}, {17, 4, 1}, {2, 0, 0},  {5, 0, 0},
                 {8, 0, 0},  {14, 0, 0}, {15, 0, 0}, {0, 0, 0},  {18, 0, 0}, {-1, 0, 0}};
    for (const auto& m : modes) {
        EXPECT_EQ(lumo::photoshop::bytesPerSampleOfMode(m.mode), m.bytes) << m.mode;
        EXPECT_EQ(lumo::photoshop::channelCountOfMode(m.mode), m.channels) << m.mode;
    }

    HostSession run(document(4, 4));
    PhotoshopFilterRecord record(run.record);
    record.setInputRate(0.5);
    EXPECT_EQ(run.record->inputRate, 32768);
    {
        LogCapture log;
        record.setMaskRate(-1.0);
        EXPECT_EQ(run.record->maskRate, -65536);
        EXPECT_TRUE(log.contains("rate >= 0.0", lumo::debug::CRITICAL));
    }
    EXPECT_EQ(record.setWantLayout(1), 1);
    EXPECT_EQ(run.record->wantLayout, 1);
    run.record->supportsAlternateLayouts = 0;
    EXPECT_EQ(record.setWantLayout(1), 0);
    EXPECT_FALSE(record.hostSupportsSeparateLayer());
    run.record->supportsAlternateLayouts = 1;
    EXPECT_TRUE(record.hostSupportsSeparateLayer());
    EXPECT_FALSE(record.wantsDialog());
    EXPECT_EQ(record.maxSpace(), int64_t(1) << 30);

    LogCapture log;
    const struct {
        int done, total;
        bool reported;
    } steps[] = {{6, 10, true}, {5, 10, false}, {6, 10, false}, {0, 10, true},
                 {6, 10, true}, {5, 20, true},  {7, 20, true}};
    int reported = 0;
    for (const auto& s : steps) {
        record.setProgress(s.done, s.total);
        reported += s.reported ? 1 : 0;
        EXPECT_EQ(log.count("PFR: progress"), reported) << s.done << "/" << s.total;
    }
    record.setProgressText(lumo::text::FastString<char>(std::string("Rendering")));
    record.setProgressText(lumo::text::FastString<char>(std::string("Rendering")));
    EXPECT_EQ(log.count("Progress info set to Rendering (0)", lumo::debug::INFO), 1);
    EXPECT_EQ(run.session->progressText(), "Rendering");
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

TEST(PhotoshopFilterRecordTest, AdvanceStateDeliversTheDocumentAlsoFromAWorker) {
    HostSession run(document(6, 5));
    PhotoshopFilterRecord record(run.record);
    record.setUses32BitCoordinates(true);
    record.setInRect(rect(0, 0, 6, 5));
    record.setInPlanes(0, 2);
    ASSERT_EQ(record.advanceState(), 0);
    int32_t column = 0, row = 0, plane = 0;
    const auto* in = static_cast<const uint8_t*>(record.inData(&column, &row, &plane));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in[2 * row + 3 * column + 1], run.file.samples[(2 * 6 + 3) * 3 + 1]);

    // From a worker the call runs on the main thread, which the host insists on.
    lumo::eos::JobBasedMainThreadCaller* caller = lumo::eos::mainThreadCaller();
    std::atomic<bool> done{false};
    std::atomic<int> result{-1};
    std::thread worker([&] {
        record.setInRect(rect(1, 1, 3, 3));
        result = record.advanceState();
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        caller->processJobs();
        std::this_thread::yield();
    }
    worker.join();
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(run.session->failed()) << run.session->failure();

    // A forwarded call that is withdrawn fails instead of answering something made up.
    std::atomic<bool> threw{false};
    done = false;
    std::thread cancelled([&] {
        try {
            record.advanceState();
        } catch (const std::exception&) {
            threw = true;
        }
        done = true;
    });
    // Withdraw whatever is queued until the worker has its answer; nothing is ever run.
    while (!done && std::chrono::steady_clock::now() < deadline) {
        caller->cancelAllJobs();
        std::this_thread::yield();
    }
    cancelled.join();
    EXPECT_TRUE(threw);
    lumo::eos::releaseMainThreadCaller();
}

std::vector<uint8_t> exifBlock() {
    // Little-endian TIFF: one directory with the orientation 1.
    return {'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3,
            0,   1,   0,  0, 0, 1, 0, 0, 0, 0, 0,    0,    0};
}

TEST(PhotoshopFilterRecordTest, MetadataNameAndProfileComeFromTheHost) {
    const struct {
        int bits;
        bool alpha;
        bool exif;
        const char* samples;  // null: no metadata at all
        const char* bitsText;
    } cases[] = {
        {8, true, true, "4", "8"},
        {16, false, true, "3", "16"},
        {8, false, false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto file = document(8, 4, c.bits, c.alpha);
        file.metadata.xmp =
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description "
            "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" dc:format=\"image/tiff\"/>"
            "</rdf:RDF></x:xmpmeta>";
        if (c.exif) {
            file.metadata.exif = exifBlock();
        }
        HostSession run(std::move(file));
        PhotoshopFilterRecord record(run.record);
        const auto metaData = record.metaData();
        ASSERT_TRUE(metaData);
        lumo::text::FastString<char> value;
        if (!c.samples) {
            EXPECT_TRUE(metaData->propertyNames().empty()) << "no EXIF: nothing, XMP or not";
            continue;
        }
        ASSERT_TRUE(metaData->getProperty(
            lumo::text::FastString<char>(std::string("tiff:SamplesPerPixel")), value));
        EXPECT_EQ(str(value), c.samples);
        ASSERT_TRUE(metaData->getProperty(
            lumo::text::FastString<char>(std::string("tiff:BitsPerSample")), value));
        EXPECT_EQ(str(value), c.bitsText);
        ASSERT_TRUE(metaData->getProperty(
            lumo::text::FastString<char>(std::string("exif:PixelXDimension")), value));
        EXPECT_EQ(str(value), "8");
        metaData->setProperty(lumo::text::FastString<char>(std::string("dc:title")), value);
        EXPECT_FALSE(record.metaData()->getProperty(
            lumo::text::FastString<char>(std::string("dc:title")), value))
            << "every answer is a copy";
    }

    auto file = document(4, 4);
    const auto srgb = lumo::icc::ColorProfile::standard(lumo::icc::kSRGB);
    file.metadata.icc = srgb->data();
    HostSession run(std::move(file));
    PhotoshopFilterRecord record(run.record);
    EXPECT_EQ(str(record.documentName()), "Dokument ä.tif");
    const auto profile = record.colorProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->data(), srgb->data());
    run.record->canUseICCProfiles = 0;
    EXPECT_FALSE(record.colorProfile());
    EXPECT_FALSE(record.isSmartObject()) << "a plain filter run offers no action suites";
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

TEST(PhotoshopFilterRecordTest, PreviewsAreScaledByAWholeFactorOfAtLeastOne) {
    const struct {
        int width, height, bits, maxWidth, maxHeight;
        int factor;  // 0: no preview
    } cases[] = {
        {40, 30, 8, 10, 10, 4},
        {40, 30, 16, 20, 30, 2},
        {40, 30, 8, 100, 100, 1},
        {40, 30, 8, 0, 10, 0},
    };
    for (const auto& c : cases) {
        HostSession run(document(c.width, c.height, c.bits));
        PhotoshopFilterRecord record(run.record);
        record.setUses32BitCoordinates(true);
        const auto preview = record.readPreview(c.maxWidth, c.maxHeight);
        if (c.factor == 0) {
            EXPECT_FALSE(preview);
            continue;
        }
        ASSERT_TRUE(preview) << c.maxWidth;
        EXPECT_EQ(preview->width(), c.width / c.factor);
        EXPECT_EQ(preview->height(), c.height / c.factor);
        EXPECT_EQ(run.record->inputRate, 65536) << "the rate is put back";
        const int x = preview->width() - 1;
        const int y = preview->height() - 1;
        const size_t at = (static_cast<size_t>(y * c.factor) * c.width + x * c.factor) * 3 + 2;
        uint32_t expected = run.file.samples[at];
        if (c.bits == 16) {
            const uint16_t fileValue =
                reinterpret_cast<const uint16_t*>(run.file.samples.data())[at];
            const uint32_t host = (fileValue * 32768u + 32767u) / 65535u;
            expected = static_cast<uint8_t>(host * 0.0077819824f);
        }
        EXPECT_NEAR(preview->line(y)[3 * x + 2], expected, c.bits == 16 ? 1 : 0);
        EXPECT_FALSE(run.session->failed()) << run.session->failure();
    }
}

TEST(PhotoshopFilterRecordTest, DescriptorsOnlyWithParametersAndHandles) {
    HostSession run(document(2, 2), "dRes long 5101\n");
    PhotoshopFilterRecord record(run.record);
    auto reader = record.createDescriptorReader();
    ASSERT_TRUE(reader);
    int32_t value = 0;
    EXPECT_TRUE(reader->getInteger(lumo::photoshop::kKeyDialogResult, value));
    EXPECT_EQ(value, 5101);
    reader->close();
    record.disposeInputDescriptor();
    EXPECT_EQ(run.record->descriptorParameters->descriptor, nullptr);
    PIDescriptorParameters* params = run.record->descriptorParameters;
    run.record->descriptorParameters = nullptr;
    EXPECT_FALSE(record.createDescriptorReader());
    EXPECT_FALSE(record.createDescriptorWriter());
    EXPECT_TRUE(record.wantsDialog());
    run.record->descriptorParameters = params;
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

}  // namespace photoshop_filter_record_test
