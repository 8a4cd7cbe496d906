/*
 * Checks that PhotoshopImageSaver delivers an image tile by tile, either into a simulated host's
 * document when it is given a filter record, or into a file when it is given a path and no record.
 * The host tests build a HostSession, wrap its record, and pass the saver to saveIntoHost, which
 * runs the save on a worker while the test thread answers main-thread jobs. They then compare the
 * session's result, the returned code, or the calls and rectangles that AdvanceWatch keeps in
 * static members. The file test calls save directly and parses what was written with
 * readResultFile.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "imaging/ImagingException.h"
#include "imgio/ImageIOException.h"
#include "imgio/tests/PatternSource.h"
#include "plugin/common/host_integration/photoshop/PhotoshopAdvanceException.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterImageLoader.h"
#include "plugin/common/host_integration/photoshop/PhotoshopImageSaver.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_image_saver_test {

using lumo::imgio::test::PatternSource;
using lumo::math::Vec2i;
using lumo::photoshop::PhotoshopFilterRecord;
using lumo::photoshop::PhotoshopImageSaver;
using lumo::plugin_common::ImageLoadResult;
using photoshop_host_session::AdvanceWatch;
using photoshop_host_session::document;
using photoshop_host_session::HostSession;

// The path stays empty for the host tests, which deliver through the filter record; the file test
// passes the path to write.
ImageLoadResult::Ptr result(const lumo::imaging::Image::Ptr& image, const std::string& path = "",
                            const lumo::icc::ColorProfile::Ptr& profile = {}) {
    return ImageLoadResult::Ptr(
        new ImageLoadResult(lumo::text::FastString<char>(path), image, {}, profile));
}

// The 256 by 256 tile size given here decides the tile counts and rectangles the tests expect.
// `source`, when given, receives the object behind the image, so a test can cancel its requests
// while a save is running.
lumo::imaging::Image::Ptr pattern(Vec2i size, lumo::imaging::RawPixelFormat format,
                                  const PatternSource::Faults& faults = PatternSource::Faults(),
                                  lumo::util::SharedPtr<PatternSource>* source = nullptr) {
    const auto made = PatternSource::create(size, Vec2i(256, 256), format, faults);
    if (source) {
        *source = made;
    }
    return lumo::imaging::Image::create(made);
}

// Runs `save` on a worker, as the product does, while this thread serves the host's calls;
// then commits the last tile with one more exchange. Returns the host code thrown, 0 for none.
int32_t saveIntoHost(HostSession& run, PhotoshopImageSaver& saver,
                     const std::function<void()>& whileRunning = {}) {
    lumo::eos::JobBasedMainThreadCaller* caller = lumo::eos::mainThreadCaller();
    std::atomic<bool> done{false};
    std::atomic<int32_t> code{0};
    // Needs no lock: the worker alone writes it, and it is read only after join.
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            saver.save({});
        } catch (const lumo::plugin_common::PhotoshopAdvanceException& e) {
            // A host refusal becomes a return value, so tests can compare codes; every other
            // exception is carried over to the calling thread and rethrown there, since one that
            // left the worker's function would terminate the process.
            code = e.code();
        } catch (...) {
            failure = std::current_exception();
        }
        // Set last, after the code or the failure is stored, and on the failing paths too, so that
        // the serving loop ends however the save went.
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        // The save's host calls run here, on the thread that called saveIntoHost, so
        // `whileRunning` sees the effects of those already served.
        caller->processJobs();
        if (whileRunning) {
            whileRunning();
        }
        std::this_thread::yield();
    }
    worker.join();
    // The rectangles are cleared first, so this exchange asks for no further tile. It still counts
    // as a call, which is why the tests expect one more than the number of tiles.
    PhotoshopFilterRecord record(run.record);
    record.clearRects();
    record.advanceState();
    // Released only once the worker has ended and can post no more jobs, and before the rethrow,
    // so that a failed save does not leave the caller behind for the next test.
    lumo::eos::releaseMainThreadCaller();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return code;
}

TEST(PhotoshopImageSaverTest, HostModeWritesEveryTileAtTheFilterRectangle) {
    // The rectangle is given as top, left, bottom, right: rows 20 to 310 and columns 10 to 300,
    // which is 290 by 290 pixels, the size of the pattern saved below.
    HostSession run(document(300, 310), "", false, VRect{20, 10, 310, 300});
    auto record = PhotoshopFilterRecord::Ptr(new PhotoshopFilterRecord(run.record));
    record->setUses32BitCoordinates(true);
    AdvanceWatch watch(run.record);
    PhotoshopImageSaver saver(result(pattern(Vec2i(290, 290), lumo::imaging::PfRGB8)), record,
                              lumo::imaging::RawPixelFormat(0), 0);
    EXPECT_EQ(saveIntoHost(run, saver), 0);
    std::set<std::tuple<int, int, int, int>> rects;
    for (const VRect& r : AdvanceWatch::outRects) {
        // Leaves out empty rectangles, such as that of the closing exchange. The set also makes
        // the check independent of the order in which tiles arrive.
        if (r.right > r.left) {
            rects.insert({r.left, r.top, r.right, r.bottom});
        }
    }
    // Image tiles are shifted by the filter rectangle's corner: the first spans 10 to 10 + 256 =
    // 266 across and 20 to 276 down, and the remaining 290 - 256 = 34 pixels end at 300 and 310.
    EXPECT_EQ(
        rects,
        (std::set<std::tuple<int, int, int, int>>{
            {10, 20, 266, 276}, {266, 20, 300, 276}, {10, 276, 266, 310}, {266, 276, 300, 310}}));
    const orvane::host::HostImage& out = run.session->result();
    // The points cover both far corners, the last column of the first tile (x = 255) and a tile of
    // the second row (y = 260).
    for (const Vec2i p : {Vec2i(0, 0), Vec2i(289, 289), Vec2i(255, 17), Vec2i(100, 260)}) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(*out.at(p.x + 10, p.y + 20, c), PatternSource::sample(p.x, p.y, c))
                << p.x << "," << p.y;
        }
    }
    // Pixel (5, 5) lies above and to the left of the filter rectangle, so the save must leave it
    // equal to the source.
    EXPECT_EQ(*out.at(5, 5, 0), *run.session->source().at(5, 5, 0)) << "outside stays";
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

// The image's 0 to 65535 range maps to the host's 0 to 32768. For instance 257 * 32768 / 65535 is
// about 128.502 and becomes 129, while 65534 gives just under 32767.5 and becomes 32767, not full
// white.
TEST(PhotoshopImageSaverTest, SixteenBitSamplesBecomeHostSamples) {
    auto data = lumo::imaging::ImageData<uint16_t, 3>::create(4, 1);
    const uint16_t samples[12] = {65535, 65534, 1, 32768, 0, 257, 65535, 65535, 65535, 2, 3, 4};
    for (int x = 0; x < 4; ++x) {
        std::memcpy(data->pixel(x, 0), samples + 3 * x, 6);
    }
    HostSession run(document(4, 1, 16));
    auto record = PhotoshopFilterRecord::Ptr(new PhotoshopFilterRecord(run.record));
    record->setUses32BitCoordinates(true);
    PhotoshopImageSaver saver(result(lumo::imaging::Image::create(data)), record,
                              lumo::imaging::RawPixelFormat(0), 0);
    EXPECT_EQ(saveIntoHost(run, saver), 0);
    // Rounded to the nearest, so that what the loader read comes back unchanged.
    const uint16_t expected[12] = {32768, 32767, 1, 16384, 0, 129, 32768, 32768, 32768, 1, 2, 2};
    const orvane::host::HostImage& out = run.session->result();
    for (int i = 0; i < 12; ++i) {
        uint16_t host = 0;
        std::memcpy(&host, out.at(i / 3, 0, i % 3), 2);
        EXPECT_EQ(host, expected[i]) << samples[i];
    }
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

// What the host image loader read, saved unchanged, gives the host back every sample, at both
// depths and whether the host keeps its pixels side by side or plane after plane.
TEST(PhotoshopImageSaverTest, ALoadedDocumentSavedUnchangedKeepsEverySample) {
    for (const int bits : {8, 16}) {
        for (const auto layout :
             {orvane::host::Layout::Interleaved, orvane::host::Layout::Planar}) {
            HostSession run(document(300, 270, bits), "", false, VRect{}, {}, layout);
            auto record = PhotoshopFilterRecord::Ptr(new PhotoshopFilterRecord(run.record));
            record->setUses32BitCoordinates(true);
            lumo::photoshop::imageio::PhotoshopFilterImageLoader loader(record);
            PhotoshopImageSaver saver(result(lumo::imaging::Image::create(loader.loadImage({}))),
                                      record, lumo::imaging::RawPixelFormat(0), 0);
            // The host writes the result into the document itself: keep its loaded bytes.
            orvane::host::HostImage& out = run.session->result();
            const uint8_t* base = out.at(0, 0, 0);
            const uint8_t* end =
                out.at(out.width() - 1, out.height() - 1, out.planes() - 1) + bits / 8;
            // Copies the whole span from the first sample to the end of the last, so one offset
            // from `base` finds the same sample in both buffers, whichever layout is in use.
            const std::vector<uint8_t> in(base, end);
            for (int y = 0; y < out.height(); ++y) {
                for (int x = 0; x < out.width(); ++x) {
                    for (int c = 0; c < 3; ++c) {
                        // Overwriting after the load makes a sample that the save skips show up as
                        // a difference; otherwise its old value would still be there and match.
                        std::memset(out.at(x, y, c), 0xEE, bits / 8);
                    }
                }
            }
            EXPECT_EQ(saveIntoHost(run, saver), 0);
            size_t differing = 0;
            for (int y = 0; y < out.height(); ++y) {
                for (int x = 0; x < out.width(); ++x) {
                    for (int c = 0; c < 3; ++c) {
                        const uint8_t* sample = out.at(x, y, c);
                        differing +=
                            std::memcmp(in.data() + (sample - base), sample, bits / 8) != 0;
                    }
                }
            }
            EXPECT_EQ(differing, 0u) << bits << " bits, layout " << int(layout);
            EXPECT_FALSE(run.session->failed()) << run.session->failure();
        }
    }
}

// Three separate saves: one with refused tiles, one cancelled midway, and one whose image source
// fails. The first two report through the returned code, the last through an exception.
TEST(PhotoshopImageSaverTest, RefusedTilesCancelsAndEngineFailuresEndTheSaveWithTheirCodes) {
    {
        HostSession run(document(600, 300));
        auto record = PhotoshopFilterRecord::Ptr(new PhotoshopFilterRecord(run.record));
        record->setUses32BitCoordinates(true);
        AdvanceWatch watch(run.record);
        // Two calls are refused with different codes, so the result shows which one the save
        // keeps.
        AdvanceWatch::refusals = {{2, -108}, {3, -30100}};
        PhotoshopImageSaver saver(result(pattern(Vec2i(600, 300), lumo::imaging::PfRGB8)), record,
                                  lumo::imaging::RawPixelFormat(0), 0);
        EXPECT_EQ(saveIntoHost(run, saver), -30100) << "the last refusal";
        // 600 by 300 pixels make 3 * 2 = 6 tiles, and saveIntoHost adds the closing exchange.
        EXPECT_EQ(AdvanceWatch::calls, 6 + 1) << "every tile is still offered";
    }
    {
        HostSession run(document(600, 600));
        auto record = PhotoshopFilterRecord::Ptr(new PhotoshopFilterRecord(run.record));
        record->setUses32BitCoordinates(true);
        AdvanceWatch watch(run.record);
        lumo::util::SharedPtr<PatternSource> source;
        PhotoshopImageSaver saver(
            result(pattern(Vec2i(600, 600), lumo::imaging::PfRGB8, {}, &source)), record,
            lumo::imaging::RawPixelFormat(0), 0);
        std::thread canceller;
        const int32_t code = saveIntoHost(run, saver, [&] {
            // Waits for the first exchange, so the cancel lands in a save that has begun; the
            // joinable test keeps later rounds of the loop from starting a second thread.
            if (AdvanceWatch::calls >= 1 && !canceller.joinable()) {
                canceller = std::thread([source] { source->cancelRequests(); });
            }
        });
        // A std::thread that is destroyed while joinable terminates the process, so it is joined
        // before leaving the block.
        if (canceller.joinable()) {
            canceller.join();
        }
        // Unless every tile was already written when the cancel came, the host hears -128.
        if (AdvanceWatch::calls < 9 + 1) {
            EXPECT_EQ(code, -128);
        }
    }
    HostSession run(document(300, 300));
    auto record = PhotoshopFilterRecord::Ptr(new PhotoshopFilterRecord(run.record));
    record->setUses32BitCoordinates(true);
    PatternSource::Faults faults;
    faults.failingTile = Vec2i(1, 1);
    PhotoshopImageSaver saver(result(pattern(Vec2i(300, 300), lumo::imaging::PfRGB8, faults)),
                              record, lumo::imaging::RawPixelFormat(0), 0);
    // The engine's exception reaches the test with its type intact, because saveIntoHost rethrows
    // it instead of turning it into a code.
    EXPECT_THROW(saveIntoHost(run, saver), lumo::imaging::ImagingException);
}

// A parsed result file: three 32-bit header values, then tiles keyed by the four rectangle values
// stored in front of their pixels. `whole` turns false when a tile's pixels are cut short.
struct ResultFile {
    int32_t width = 0, height = 0, depth = 0;
    std::map<std::tuple<int, int, int, int>, std::vector<uint8_t>> tiles;
    bool whole = true;
};

ResultFile readResultFile(const std::string& path, int bytesPerPixel) {
    std::ifstream in(path, std::ios::binary);
    const auto get = [&in](int32_t& value) {
        return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), 4));
    };
    ResultFile file;
    get(file.width);
    get(file.height);
    get(file.depth);
    int32_t r[4];
    // There is no tile count to read, so the loop runs until another rectangle can't be read; a
    // failed pixel read also ends it, as the stream stays failed.
    while (get(r[0]) && get(r[1]) && get(r[2]) && get(r[3])) {
        std::vector<uint8_t> pixels(static_cast<size_t>(r[2] - r[0]) * (r[3] - r[1]) *
                                    bytesPerPixel);
        file.whole = file.whole && in.read(reinterpret_cast<char*>(pixels.data()), pixels.size());
        file.tiles[{r[0], r[1], r[2], r[3]}] = pixels;
    }
    return file;
}

// A `fileDepth` of 0 keeps the image's own depth. Otherwise 16-bit tiles are converted to the
// bytes per sample asked for, 4 meaning float, and the header must state what was really written.
TEST(PhotoshopImageSaverTest, FileModeWritesTheHeaderAndEveryTileAtItsDepth) {
    TempFolder folder;
    const struct {
        lumo::imaging::RawPixelFormat format;
        int fileDepth;
        int32_t header;
    } cases[] = {
        {lumo::imaging::PfRGB8, 0, 1},  {lumo::imaging::PfRGB16, 0, 2},
        {lumo::imaging::PfRGB16, 4, 4}, {lumo::imaging::PfRGB16, 1, 1},
        {lumo::imaging::PfRGB8, 2, 1},  // 8-bit tiles are written as bytes: the header says so
    };
    int index = 0;
    for (const auto& c : cases) {
        const std::string path = folder.file("result" + std::to_string(index++));
        {
            PhotoshopImageSaver saver(result(pattern(Vec2i(300, 300), c.format), path), {},
                                      lumo::imaging::RawPixelFormat(0), c.fileDepth);
            saver.save({});
        }
        const ResultFile file = readResultFile(path, 3 * c.header);
        EXPECT_EQ(file.width, 300);
        EXPECT_EQ(file.height, 300);
        EXPECT_EQ(file.depth, c.header);
        EXPECT_TRUE(file.whole);
        ASSERT_EQ(file.tiles.size(), 4u);
        const auto& last = file.tiles.at({256, 256, 300, 300});
        const auto at = [&](int x, int y, int channel) {
            // The corner tile is 300 - 256 = 44 pixels wide. For (299, 299) and channel 1 the
            // sample index is (43 * 44 + 43) * 3 + 1 = 5806, which the header's depth turns into a
            // byte offset.
            return last.data() +
                   ((static_cast<size_t>(y - 256) * 44 + (x - 256)) * 3 + channel) * c.header;
        };
        const uint8_t v8 = PatternSource::sample(299, 299, 1);
        if (c.header == 1) {
            EXPECT_EQ(*at(299, 299, 1), v8);
        } else if (c.header == 2) {
            uint16_t v = 0;
            std::memcpy(&v, at(299, 299, 1), 2);
            // Multiplying by 257 stretches 8 bits over 16 exactly: 255 * 257 = 65535. The float
            // case below is the same value as a fraction of 1.
            EXPECT_EQ(v, v8 * 257);
        } else {
            float v = 0;
            std::memcpy(&v, at(299, 299, 1), 4);
            EXPECT_FLOAT_EQ(v, v8 / 255.0f);
        }
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        // The mask drops the file type bits; what remains must allow reading and writing to the
        // owner alone.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    // The folder `missing` was never created, and the error is expected from the constructor,
    // before any save.
    EXPECT_THROW(PhotoshopImageSaver(result(pattern(Vec2i(8, 8), lumo::imaging::PfRGB8),
                                            folder.file("missing/result")),
                                     {}, lumo::imaging::RawPixelFormat(0), 0),
                 lumo::imgio::ImageIOException);
}

}  // namespace photoshop_image_saver_test
