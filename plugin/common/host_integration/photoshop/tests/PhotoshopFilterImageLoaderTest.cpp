#include <gtest/gtest.h>

#include <cstring>

#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFilterImageLoader.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"

namespace photoshop_image_loader_test {

using lumo::math::Vec2i;
using lumo::photoshop::PhotoshopFilterRecord;
using lumo::photoshop::imageio::PhotoshopFilterImageLoader;
using photoshop_host_session::AdvanceWatch;
using photoshop_host_session::document;
using photoshop_host_session::HostSession;

PhotoshopFilterRecord::Ptr recordOf(HostSession& run) {
    PhotoshopFilterRecord::Ptr record(new PhotoshopFilterRecord(run.record));
    record->setUses32BitCoordinates(true);
    return record;
}

// Sample `channel` of pixel `p` of the loaded image, as the tile stores it.
template <lumo::imaging::RawPixelFormat PF>
lumo::imaging::SampleOf<PF> sampleAt(
    const lumo::util::SharedPtr<lumo::imaging::ImageSource>& source, Vec2i p, int channel) {
    const auto image = lumo::imaging::Image::create(source);
    const auto tile = image->getTile(p.x / 256, p.y / 256, false);
    const auto data = tile->getStorage<lumo::imaging::RawImageStorage>()->getData<PF>();
    constexpr int channels = lumo::imaging::PixelFormatTraits<PF>::channels;
    return data->line(p.y % 256)[(p.x % 256) * channels + channel];
}

TEST(PhotoshopFilterImageLoaderTest, ReadsTheFilterRectangleInTilesOfTheHostsDepth) {
    HostSession run(document(320, 300), "", false, VRect{0, 20, 300, 320});
    AdvanceWatch watch(run.record);
    PhotoshopFilterImageLoader loader(recordOf(run));
    std::vector<double> progress;
    const auto source = loader.loadImage([&progress](double v) { progress.push_back(v); });
    ASSERT_TRUE(source);
    EXPECT_EQ(source->pixelFormat(), lumo::imaging::PfRGB8);
    EXPECT_EQ(source->tileLayout().imageSize, Vec2i(300, 300));
    EXPECT_EQ(progress, (std::vector<double>{0, 0.25, 0.5, 0.75}));
    EXPECT_EQ(AdvanceWatch::calls, 4);
    for (const Vec2i p : {Vec2i(0, 0), Vec2i(299, 299), Vec2i(256, 3), Vec2i(17, 280)}) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(sampleAt<lumo::imaging::PfRGB8>(source, p, c),
                      *run.session->source().at(p.x + 20, p.y, c))
                << p.x << "," << p.y;
        }
    }
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

TEST(PhotoshopFilterImageLoaderTest, SixteenBitHostSamplesSpanTheWholeRange) {
    auto file = document(4, 1, 16);
    const uint16_t fileSamples[12] = {65535, 32768, 2, 0, 65535, 65535, 0, 0, 0, 1, 1, 1};
    std::memcpy(file.samples.data(), fileSamples, sizeof fileSamples);
    HostSession run(std::move(file));
    PhotoshopFilterImageLoader loader(recordOf(run));
    const auto source = loader.loadImage({});
    ASSERT_TRUE(source);
    EXPECT_EQ(source->pixelFormat(), lumo::imaging::PfRGB16);
    const uint16_t expected[4] = {65535, 32767, 1, 0};  // host 32768, 16384, 1, 0
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sampleAt<lumo::imaging::PfRGB16>(source, Vec2i(i / 3, 0), i % 3), expected[i]);
    }
}

TEST(PhotoshopFilterImageLoaderTest, TransparencyIsMultipliedByTheSelection) {
    const uint8_t masks[3] = {255, 0, 128};
    HostSession run(document(3, 1, 8, true), "", false, VRect{},
                    [&masks](int x, int) { return masks[x]; });
    PhotoshopFilterImageLoader loader(recordOf(run));
    const auto source = loader.loadImage({});
    ASSERT_TRUE(source);
    EXPECT_EQ(source->pixelFormat(), lumo::imaging::PfRGBA8);
    for (int x = 0; x < 3; ++x) {
        const uint32_t alpha = *run.session->source().at(x, 0, 3);
        EXPECT_EQ(sampleAt<lumo::imaging::PfRGBA8>(source, Vec2i(x, 0), 3), alpha * masks[x] / 255)
            << x;
        EXPECT_EQ(sampleAt<lumo::imaging::PfRGBA8>(source, Vec2i(x, 0), 0),
                  *run.session->source().at(x, 0, 0));
    }
    EXPECT_FALSE(run.session->failed()) << run.session->failure();
}

TEST(PhotoshopFilterImageLoaderTest, RefusedTilesAndEmptyRectanglesGiveNoImage) {
    {
        HostSession run(document(600, 300));
        AdvanceWatch watch(run.record);
        AdvanceWatch::refusals = {{3, -108}};
        PhotoshopFilterImageLoader loader(recordOf(run));
        int calls = 0;
        EXPECT_FALSE(loader.loadImage([&calls](double) { ++calls; }));
        EXPECT_EQ(calls, 3);
    }
    {
        HostSession run(document(1, 1));
        PhotoshopFilterImageLoader loader(recordOf(run));
        const auto source = loader.loadImage({});
        ASSERT_TRUE(source);
        EXPECT_EQ(source->tileLayout().imageSize, Vec2i(1, 1));
        EXPECT_EQ(loader.getMetaData()->propertyNames().size(), 0u) << "no EXIF, no metadata";
        EXPECT_FALSE(loader.getColorProfile());
    }
    HostSession run(document(8, 8));
    AdvanceWatch watch(run.record);
    run.record->bigDocumentData->filterRect32 = VRect{2, 2, 2, 8};
    PhotoshopFilterImageLoader loader(recordOf(run));
    EXPECT_FALSE(loader.loadImage({}));
    EXPECT_EQ(AdvanceWatch::calls, 0);
}

}  // namespace photoshop_image_loader_test
