/*
 * Checks the step that turns the largest image of a handler into six sets of tile histograms and
 * files the same six under each input size. Images stands in for the handler and supplies pyramids
 * of chosen sizes and the largest image. The expected histograms come from running the tile
 * histogram filter directly, once for each tile size. Together the tests pin the names and order
 * of the sets, the exact progress values and the refusal of incomplete input before the first
 * report.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "filtering/ComputeImage.h"
#include "filters/TileHistogramFilter.h"
#include "filters/testing/Samples.h"
#include "imaging/ImagingException.h"
#include "plugin/sorrel/src/common/filtering/ImagePreprocessing.h"

namespace lumo {
namespace sorrel {
namespace preprocessingtest {

using lumo::filtering::kit::Flat;
using lumo::filtering::kit::randomFlat;
using lumo::filtering::kit::toFlat;
using lumo::filtering::kit::toImage;
using lumo::imaging::Image;
using lumo::imaging::ImagePyramid;
using lumo::imaging::PfRGBA8;
using String = lumo::text::FastString<char>;

// The handler's side: three input pyramids and the largest image.
class Images : public PreprocessingImages {
public:
    // Only the sizes of these pyramids enter the expectations; the histograms are compared with
    // those of `largest`.
    Images(std::vector<std::pair<int, int>> sizes, Image::Ptr largest) : _largest(largest) {
        for (const auto& s : sizes) {
            _pyramids.push_back(ImagePyramid::createSingle(
                toImage<PfRGBA8>(randomFlat<PfRGBA8>(s.first, s.second, 7), 32)));
        }
    }
    std::vector<ImagePyramid::Ptr> inputPyramids() const override { return _pyramids; }
    Image::Ptr largestImage() const override { return _largest; }

    // Open to the tests, because the constructor builds real pyramids only and one case needs a
    // null one appended.
    std::vector<ImagePyramid::Ptr> _pyramids;
    Image::Ptr _largest;
};

Image::Ptr photo(int w, int h) {
    return toImage<PfRGBA8>(randomFlat<PfRGBA8>(w, h, 11), 32);
}

// The histograms of one tile size, computed by the filter on its own.
Flat<PfRGBA8> histogramsOf(const Image::Ptr& image, float tileSize) {
    const lumo::filtering::SharedFilter filter =
        lumo::filtering::Filter::makeSharedFilter(new lumo::filtering::TileHistogramGSFilter(
            false, PfRGBA8, new lumo::filtering::TileHistogramGSFilter::DefaultMetrics(), nullptr));
    Image::Ptr result;
    {
        const auto locked = filter->writeLock();
        // The tile size has two components, set alike here. This and the mode below must agree
        // with what the preprocessing uses, since the samples are compared for equality.
        locked->setParameter(String("tileSize"), tileSize, tileSize);
        locked->setParameter(String("rgbMode"), 2.0f);
        result = locked->createResultImage({image});
    }
    // The write lock has ended with its scope before the image is computed, as rendering may take
    // the lock of the filter itself.
    return toFlat<PfRGBA8>(lumo::filtering::computeImage(result));
}

TEST(ImagePreprocessing, SixHistogramSetsSharedByEveryImageSize) {
    const Image::Ptr largest = photo(64, 64);
    const Images images({{64, 64}, {32, 32}, {16, 8}}, largest);
    std::vector<std::pair<double, std::string>> reports;
    const ImageInputData data =
        computeImagePreprocessingData(images, PreprocessingProgress([&](double p, String text) {
                                          reports.push_back({p, text.c_str()});
                                      }));
    ASSERT_EQ(data.size(), 3u);
    // The entries are keyed by width and height in ascending order, so 16x8 comes before 32x32 and
    // 64x64.
    EXPECT_EQ(data.begin()->first, (std::pair<int32_t, int32_t>(16, 8)));
    const NamedInputs& first = data.begin()->second;
    ASSERT_EQ(first.size(), 6u);
    for (const auto& entry : data) {
        EXPECT_EQ(entry.second, first);  // the same six pyramids under every size
    }
    // The position is the number in the name: histogram0 has tile size 0.02 and histogram4 has
    // 0.01. The list is not sorted, and reordering it would give consumers other histograms under
    // the same names.
    const float tileSizes[6] = {0.02f, 0.05f, 0.1f, 0.2f, 0.01f, 0.005f};
    for (int i = 0; i < 6; ++i) {
        const String name = String("histogram") + lumo::text::FastString<char>(std::to_string(i));
        const auto found = first.find(name);
        ASSERT_NE(found, first.end()) << i;
        EXPECT_EQ(toFlat<PfRGBA8>(found->second->level(0)).samples,
                  histogramsOf(largest, tileSizes[i]).samples)
            << i;
    }
    // Seven values for six sets: the start and one more for each set. They are compared exactly,
    // so a computed 1.0 / 6 would not match 0.166.
    const std::vector<double> expected = {0.0, 0.166, 0.333, 0.5, 0.667, 0.833, 1.0};
    ASSERT_EQ(reports.size(), expected.size());
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].first, expected[i]);
        EXPECT_EQ(reports[i].second, "Pre-processing image");
    }
}

// Three pyramids of equal size share one key and collapse into one entry, which still holds all
// six sets.
TEST(ImagePreprocessing, OneSizeGivesOneEntry) {
    const Images images({{64, 64}, {64, 64}, {64, 64}}, photo(64, 64));
    const ImageInputData data =
        computeImagePreprocessingData(images, PreprocessingProgress([](double, String) {}));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data.begin()->second.size(), 6u);
}

TEST(ImagePreprocessing, AHandlerWithoutAnImageIsRefusedBeforeAnyWork) {
    const struct {
        const char* name;
        Images images;
        const char* message;
    } cases[] = {
        {"no largest image", Images({{64, 64}}, Image::Ptr()), "holds no image"},
        {"no pyramids", Images({}, photo(8, 8)), "holds no image"},
        {"a missing pyramid", Images({{8, 8}}, photo(8, 8)), "holds no image"},
    };
    for (const auto& c : cases) {
        // The cases are const, so a copy takes the null pyramid. It joins a valid 8x8 one, which
        // shows that a single missing pyramid is enough for a refusal.
        Images images = c.images;
        if (std::string(c.name) == "a missing pyramid") {
            images._pyramids.push_back(ImagePyramid::Ptr());
        }
        int reports = 0;
        try {
            computeImagePreprocessingData(
                images, PreprocessingProgress([&](double, String) { ++reports; }));
            // Reached only when nothing was thrown.
            ADD_FAILURE() << c.name;
        } catch (const lumo::imaging::ImagingException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name;
        }
        // Not even the opening report of 0.0 may have been sent.
        EXPECT_EQ(reports, 0) << c.name;
    }
}

}  // namespace preprocessingtest
}  // namespace sorrel
}  // namespace lumo
