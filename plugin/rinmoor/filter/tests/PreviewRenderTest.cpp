/*
 * Compares the filter's preview with its final render, which must agree byte for byte at scale 1.
 * The fixture makes a noisy image, measures a profile on it and puts both profile and removal
 * settings in a parameter store. Batch then filters host memory directly, while Preview goes
 * through a noise buffer laid over an ImageBuffer. Tests change the store or the derived data
 * between loads, and a marked sample in the cached denoised tile tells whether denoising ran
 * again.
 */
#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "classic/params/DynamicParametersExt.h"
#include "classic/preview/filtering/PreviewBufferRinmoor2.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"
#include "plugin/rinmoor/filter/tests/NoisyImage.h"

namespace preview_render_test {

// ImageBuffer and Batch compute sample addresses with kWidth as the row length, so the image must
// be exactly this wide.
constexpr int kWidth = 400, kHeight = 320;

// A rectangle of an interleaved 8-bit RGB image held as an original buffer at
// scale 1.
class ImageBuffer : public PreviewBuffer {
public:
    // Keeps a reference to the image, not a copy, so the vector must outlive the buffer.
    ImageBuffer(const std::vector<unsigned char>& image, const wxRect& rect)
        : PreviewBuffer(rect, 1, LayoutInterleaved, 3), image(image) {}

protected:
    bool DoLoad() override {
        // Memory is allocated on the first load only; later loads overwrite it in place.
        if (data == nullptr) {
            allocateBuffer();
        }
        for (int y = 0; y < rect.height; ++y) {
            std::memcpy(data + y * rowBytes, &image[((rect.y + y) * kWidth + rect.x) * 3],
                        rect.width * 3);
        }
        return true;
    }
    void DoParams() override {}
    void EstimateUpdateTime() override { updateTime = 1; }

private:
    const std::vector<unsigned char>& image;
};

// A noisy two-level image, a profile measured on it and the noise filter over
// a store with the default whole-image removal.
class PreviewRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(rinmoor2_openLibrary(), 0);
        image = rinmoor_noisy_image::NoisyImage(kWidth, kHeight, 11);
        store.SetProfileParam(
            "profile", rinmoor_noisy_image::MeasuredProfile(image, kWidth, kHeight).get(), false);
        // The revision is what makes the profile count: one test deletes it to get an unfiltered
        // picture, another raises it to force a new denoising.
        store.SetIntParam("profile_rev", 1, false);
        store.SetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.method", 0, false);
        store.SetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.global.NoiseCntr", 100, false);
        store.SetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.global.NoiseCol", 100, false);
    }

    // The final render of `rect` through the host-tile road.
    std::vector<unsigned char> Batch(Rinmoor2Filter& filter, const wxRect& rect) {
        // The data must be calculated from the store before filtering, since CreateFilterData
        // alone is not relied on to fill it.
        std::unique_ptr<FilterData> data(filter.CreateFilterData(1));
        filter.CalculateFilterData(data.get());
        std::vector<unsigned char> out(size_t(rect.width) * rect.height * 3, 0);
        const wxRect in = filter.GetRequiredInputRect(rect, 1);
        // The input pointer addresses the first sample of the required rectangle, margins
        // included, while the row step stays that of the whole image. The output is packed to the
        // width of `rect`.
        EXPECT_EQ(
            filter.ApplyFilter(1, in, 3, kWidth * 3, 1, &image[(size_t(in.y) * kWidth + in.x) * 3],
                               rect, 3, rect.width * 3, 1, out.data(), data.get()),
            0);
        return out;
    }

    // The buffer's samples of its rectangle, rows packed.
    static std::vector<unsigned char> Pixels(PreviewBuffer& buffer) {
        const wxRect rect = buffer.GetRect();
        void* at = nullptr;
        int row = 0;
        EXPECT_TRUE(buffer.GetPtr(rect, 1, &at, nullptr, &row, nullptr, false));
        std::vector<unsigned char> pixels(size_t(rect.width) * rect.height * 3);
        // The buffer's row step may exceed the visible bytes, so rows are copied singly to make
        // results comparable with Batch.
        for (int y = 0; y < rect.height; ++y) {
            std::memcpy(&pixels[size_t(y) * rect.width * 3],
                        static_cast<unsigned char*>(at) + y * row, rect.width * 3);
        }
        return pixels;
    }

    // A noise buffer of `rect` over an original of what the filter reads.
    struct Preview {
        Preview(PreviewRenderTest& test, Rinmoor2Filter& filter, const wxRect& rect)
            : data(filter.CreateFilterData(1)),
              original(test.image, filter.GetRequiredInputRect(rect, 1)),
              buffer(static_cast<PreviewBufferRinmoor2*>(filter.CreateFilterBuffer(
                  rect, 1, 3, original.GetRect(), &original, data.get(), nullptr))) {}
        // Update comes first so that the buffer notices changes in the store, then SetupParams
        // prepares the filter data, and Load runs the stages that are out of date.
        bool Refresh() {
            buffer->Update(false);
            buffer->SetupParams();
            return buffer->Load();
        }
        // The declaration order matters: the buffer is built from the data and the original, and
        // being declared last it is destroyed before them.
        std::unique_ptr<FilterData> data;
        ImageBuffer original;
        std::unique_ptr<PreviewBufferRinmoor2> buffer;
    };

    // Marks one sample of the cached denoised tile that lies outside the shown
    // rectangle, so that a recomputation would be seen.
    static void Mark(PreviewBufferRinmoor2& buffer) {
        // The mark goes into the tile's first sample. Because it lies in the margin, the shown
        // pixels can still be compared with a fresh render.
        lbTile* tile = buffer.denoisedTile;
        const float mark = -7.0f;
        std::memcpy(tile->data, &mark, sizeof mark);
    }
    static bool Marked(PreviewBufferRinmoor2& buffer) {
        float v;
        std::memcpy(&v, buffer.denoisedTile->data, sizeof v);
        return v == -7.0f;
    }

    // Declared before the store, so the toolkit is initialised before the store is built and shut
    // down after it is gone.
    wxInitializer toolkit;
    std::vector<unsigned char> image;
    DynamicParametersExt store;
};

// Lies at least 96 pixels from each image edge, leaving room for the filter's margins, and crosses
// the brightness step at x = 200, so an edge is filtered as well as flat areas.
const wxRect kShown(120, 96, 96, 64);

TEST_F(PreviewRenderTest, AtScaleOneTheBufferEqualsTheFinalRender) {
    Rinmoor2Filter filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
    const std::vector<unsigned char> batch = Batch(filter, kShown);
    Preview preview(*this, filter, kShown);
    ASSERT_TRUE(preview.Refresh());
    EXPECT_EQ(Pixels(*preview.buffer), batch);
    // Equality alone would also hold if both roads merely copied the source, so the result is
    // compared with the unfiltered crop too.
    std::vector<unsigned char> source(batch.size());
    for (int y = 0; y < kShown.height; ++y) {
        std::memcpy(&source[size_t(y) * kShown.width * 3],
                    &image[((kShown.y + y) * kWidth + kShown.x) * 3], kShown.width * 3);
    }
    EXPECT_NE(batch, source) << "the noise was reduced";
}

TEST_F(PreviewRenderTest, ARemovalChangeRefillsTheMaskOverTheKeptDenoisedTile) {
    Rinmoor2Filter filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
    Preview kept(*this, filter, kShown);
    ASSERT_TRUE(kept.Refresh());
    const std::vector<unsigned char> before = Pixels(*kept.buffer);
    Mark(*kept.buffer);
    // Only a removal setting changes here, so the mask has to be made again while the denoised
    // tile can stay.
    store.SetIntParam("Rinmoor_2_0.Ctrl.NR.rmv.global.NoiseCntr", 30, false);
    ASSERT_TRUE(kept.Refresh());
    EXPECT_TRUE(Marked(*kept.buffer)) << "the denoised tile was reused";
    EXPECT_NE(Pixels(*kept.buffer), before);

    // A buffer built from nothing with the new setting must match the partly reused one, which
    // shows that reuse leaves no stale result behind.
    Preview fresh(*this, filter, kShown);
    ASSERT_TRUE(fresh.Refresh());
    EXPECT_EQ(Pixels(*kept.buffer), Pixels(*fresh.buffer));
    EXPECT_EQ(Pixels(*fresh.buffer), Batch(filter, kShown));

    // A new profile revision denoises again.
    store.SetIntParam("profile_rev", 2, false);
    ASSERT_TRUE(kept.Refresh());
    EXPECT_FALSE(Marked(*kept.buffer));
}

TEST_F(PreviewRenderTest, WithoutAProfileTheSourceIsShownUnchanged) {
    store.Delete("profile_rev");
    Rinmoor2Filter filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
    Preview preview(*this, filter, kShown);
    ASSERT_TRUE(preview.Refresh());
    EXPECT_EQ(Pixels(*preview.buffer), Batch(filter, kShown));
    EXPECT_NE(preview.buffer->blendingMask, nullptr) << "the mask follows the unfiltered tile";
}

TEST_F(PreviewRenderTest, AFailedStageFailsTheLoadAndIsRetried) {
    Rinmoor2Filter filter(&store, wxSize(kWidth, kHeight), wxRect(0, 0, kWidth, kHeight), 3);
    Preview preview(*this, filter, kShown);
    // SetupParams is called directly, not through Refresh, so that the derived settings can be
    // altered between it and Load.
    preview.buffer->SetupParams();
    // A removal method the engine does not know leaves no mask to blend with.
    static_cast<Rinmoor2FilterData*>(preview.data.get())->removalSettings.mode = 7;
    ASSERT_FALSE(preview.buffer->Load());
    EXPECT_FALSE(preview.buffer->IsValid());
    // Refresh derives the settings from the store again, which replaces the unknown mode, and the
    // load must then succeed.
    ASSERT_TRUE(preview.Refresh());
    EXPECT_EQ(Pixels(*preview.buffer), Batch(filter, kShown));

    // Wavelet levels the engine refuses fail the load and record no profile
    // generation: the next update denoises again.
    Preview retried(*this, filter, kShown);
    retried.buffer->SetupParams();
    auto* data = static_cast<Rinmoor2FilterData*>(retried.data.get());
    const int levels = data->resolutionCounts[0];
    data->resolutionCounts[0] = 1000;
    ASSERT_FALSE(retried.buffer->Load());
    EXPECT_EQ(retried.buffer->denoisedKey, 0);
    // Only the level count is put back before the second Load, with no Update or SetupParams, so
    // the retry depends on what the failed load left behind.
    data->resolutionCounts[0] = levels;
    ASSERT_TRUE(retried.buffer->Load());
    EXPECT_EQ(Pixels(*retried.buffer), Batch(filter, kShown));

    // An original that does not reach the wavelets' margins is refused.
    ImageBuffer narrow(image, kShown);
    // This original covers just the shown rectangle, without margins. The filter data is borrowed
    // from `preview`, whose last load succeeded, so the missing margin is the only thing left to
    // refuse.
    PreviewBufferRinmoor2 tight(kShown, 1, LayoutInterleaved, 3, kShown, &narrow, &filter,
                                preview.data.get(), wxSize(kWidth, kHeight));
    tight.SetupParams();
    EXPECT_FALSE(tight.Load());
}

}  // namespace preview_render_test
