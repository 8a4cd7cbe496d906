/*
 * Checks which instantiation of a kernel KernelTask runs for a given pixel format, and on which of
 * its two paths. The kernels here touch no pixels: they write their format argument and the tile's
 * sse2 flag to a global record. The fixture's compute calls a task directly with hand-made tiles,
 * and the tests then read the record. The record is cleared once per test, so the run count adds
 * up over the compute calls of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtering/KernelTask.h"
#include "filtering/tests/TestFilters.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::imaging::PfInvalid;
using lumo::imaging::PfL8;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGBA8;
using lumo::imaging::RawPixelFormat;
using lumo::imaging::TileArray;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// Formats outside this list, such as PfL8 in the tests, are left to the kernel's kUnlisted policy.
constexpr RawPixelFormat kTwoFormats[2] = {PfRGBA8, PfRGB16};

// Which instantiation ran last, and on which path.
struct Record {
    // PfInvalid until a kernel has run.
    RawPixelFormat format = PfInvalid;
    bool sse2 = false;
    int runs = 0;
};
// Global because the kernels' run functions are static and have no object to write to.
Record g_record;

// The policy is a parameter so that the three task types below differ in nothing else.
template <UnlistedFormat Unlisted>
struct RecordingKernel {
    static constexpr const auto& kFormats = kTwoFormats;
    static constexpr UnlistedFormat kUnlisted = Unlisted;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        // The format of the instantiation, not of the source tile: the two differ when an unlisted
        // format falls back, as PfL8 does to PfRGB32F.
        g_record.format = PF;
        g_record.sse2 = tile.sse2;
        ++g_record.runs;
    }
};

// Selects by the result's format, so that it runs without any source.
struct ResultFormatKernel : RecordingKernel<UnlistedFormat::Refused> {
    // The fixture's compute makes every result tile PfRGBA8, so that is the format selected here.
    static RawPixelFormat formatOf(const KernelTile& tile) { return tile.result->pixelFormat(); }
};

struct FixedFormatRecordingKernel : FixedFormatKernel<PfRGB16> {
    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        // Borrows the recording only. The Refused policy of the borrowed kernel has no effect,
        // since its run is called directly.
        RecordingKernel<UnlistedFormat::Refused>::run<PF>(tile);
    }
};

using FallingBack = KernelTask<RecordingKernel<UnlistedFormat::AsFloatRgb>>;
using Refusing = KernelTask<RecordingKernel<UnlistedFormat::Refused>>;
using Converting = KernelTask<RecordingKernel<UnlistedFormat::ReadAsFloatRgba>>;

class KernelTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_record = Record();
        // The image is needed only to obtain the image source that the task constructor takes; the
        // tests never look at its pixels.
        image = filter->unsafeGet()->createResultImage(
            {testing::PatternImage::create(Vec2i(8, 8), Vec2i(8, 8))});
        // A plain pointer that owns nothing, so the image has to stay in the fixture beside it.
        source = static_cast<FilterImageSource*>(image->source().get());
    }

    // Runs the plain or the SSE2 path of `task` over one input tile of `format`, or over no
    // source at all when `format` is PfInvalid.
    template <class Task>
    void compute(RawPixelFormat format, bool sse2) {
        Task task(source, GenericCPUFilter::TaskInfo());
        TileArray grid(1, 1);
        if (format != PfInvalid) {
            grid(0, 0) = lumo::imaging::ImageTile::create(Vec2i(4, 4), format,
                                                          lumo::imaging::DrawParameters());
        }
        const SharedPtr<lumo::imaging::ImageTile> result =
            lumo::imaging::ImageTile::create(Vec2i(4, 4), PfRGBA8, lumo::imaging::DrawParameters());
        const bool sourced = format != PfInvalid;
        // Grids, rectangles and origins run in parallel, one entry per source, so without a source
        // all three have to be empty.
        const std::vector<TileArray> grids =
            sourced ? std::vector<TileArray>{grid} : std::vector<TileArray>{};
        const std::vector<Recti> rects =
            sourced ? std::vector<Recti>{Recti(Vec2i(4, 4))} : std::vector<Recti>{};
        const std::vector<Vec2i> origins =
            sourced ? std::vector<Vec2i>{Vec2i(0, 0)} : std::vector<Vec2i>{};
        // The path is named by the test instead of being chosen by the task, so both can be
        // checked in one run.
        if (sse2) {
            task.computeSse2(result, grids, FilterDataPtr(), PreprocessDataPtr(), rects, origins);
        } else {
            task.computePlain(result, grids, FilterDataPtr(), PreprocessDataPtr(), rects, origins);
        }
    }

    const SharedFilter filter = testing::InvertFilter::create();
    ImagePtr image;
    FilterImageSource* source = nullptr;
};

TEST_F(KernelTaskTest, EachPathRunsTheInstantiationOfTheFirstSourcesFormat) {
    const struct {
        RawPixelFormat format;
        bool sse2;
    } cases[] = {{PfRGBA8, false}, {PfRGBA8, true}, {PfRGB16, false}, {PfRGB16, true}};
    for (const auto& c : cases) {
        compute<FallingBack>(c.format, c.sse2);
        EXPECT_EQ(g_record.format, c.format);
        EXPECT_EQ(g_record.sse2, c.sse2);
    }
    // One run for each of the four cases; a second instantiation started by any of them would show
    // here.
    EXPECT_EQ(g_record.runs, 4);
}

TEST_F(KernelTaskTest, AnUnlistedFormatRunsAsFloatRgbIsRefusedOrIsReadAsFloatRgba) {
    {
        // Each block has its own capture, so a message from one policy cannot satisfy the check of
        // the next.
        LogCapture log;
        compute<FallingBack>(PfL8, false);
        EXPECT_EQ(g_record.format, PfRGB32F);
        EXPECT_EQ(g_record.runs, 1);
        EXPECT_TRUE(log.contains("Pixel format not handled! Defaulting to PfRGB32F",
                                 lumo::debug::CRITICAL));
    }
    {
        LogCapture log;
        compute<Refusing>(PfL8, true);
        // Still 1 from the block above: the refusing kernel did not run.
        EXPECT_EQ(g_record.runs, 1);
        EXPECT_TRUE(log.contains("\"false\"", lumo::debug::CRITICAL));
    }
    LogCapture log;
    compute<Converting>(PfL8, true);
    EXPECT_EQ(g_record.format, lumo::imaging::PfRGBA32F);
    // One run from the first block and one from this conversion.
    EXPECT_EQ(g_record.runs, 2);
    // A listed format is run as it is, even by the kernel that converts unlisted ones.
    compute<Converting>(PfRGB16, false);
    EXPECT_EQ(g_record.format, PfRGB16);
    EXPECT_FALSE(log.contains("\"false\"", lumo::debug::CRITICAL));
    EXPECT_FALSE(log.contains("Defaulting", lumo::debug::CRITICAL));
}

TEST_F(KernelTaskTest, AKernelMaySelectTheFormatItselfWithoutAnySource) {
    LogCapture log;
    // There is no source tile to take a format from here, so the selection has to work from the
    // result alone.
    compute<KernelTask<ResultFormatKernel>>(PfInvalid, false);
    EXPECT_EQ(g_record.format, PfRGBA8);
    // A fixed format is selected whatever the source's.
    compute<KernelTask<FixedFormatRecordingKernel>>(PfRGBA8, true);
    EXPECT_EQ(g_record.format, PfRGB16);
    compute<KernelTask<FixedFormatRecordingKernel>>(PfInvalid, false);
    EXPECT_EQ(g_record.format, PfRGB16);
    // One run for each of the three compute calls, with or without a source.
    EXPECT_EQ(g_record.runs, 3);
    EXPECT_FALSE(log.contains("\"false\"", lumo::debug::CRITICAL));
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
