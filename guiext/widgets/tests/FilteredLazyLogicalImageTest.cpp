/*
 * Checks that filtered images are shared between lazy images and that neither sources nor results
 * are kept alive longer than needed. A counting filter shows whether a result was made or reused,
 * and comparing image pointers shows whether two lazy images hold the same one. Each lazy image
 * gets its filter before its layers, and clearLayers takes the filter away again, so a test that
 * goes on filtering has to set it anew.
 */
#include <string>
#include <vector>

#include "filtering/Filter.h"
#include "gui/Widget.h"
#include "gui/testing/StoredTileSource.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/widgets/FilteredLazyLogicalImage.h"

namespace filtered_lazy_test {

using namespace widgets_testing;
using lumo::gui::testing::StoredTileSource;
using lumo::guiext::FilteredLazyLogicalImage;
using ImagePtr = FilteredLazyLogicalImage::ImagePtr;
using lumo::math::Vec2i;

// Makes a new image of its source's size for every result, and counts them.
class CountingFilter : public lumo::filtering::Filter {
public:
    CountingFilter() : Filter(0, false) { addSource(String("inputImage")); }
    lumo::filtering::ImagePtr createResultImage(
        const std::vector<lumo::filtering::ImagePtr>& sources) override {
        ++results;
        // Every call builds a new source, so two equal image pointers can only mean that one
        // result was reused.
        return lumo::imaging::Image::create(StoredTileSource::create(sources.at(0)->size(), 64));
    }
    int results = 0;
};

ImagePtr makeImage(int side) {
    return lumo::imaging::Image::create(StoredTileSource::create(Vec2i(side, side), 64));
}

class FilteredLazyTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        // The holder keeps the filter alive; the plain pointer is there to read the counter.
        display = new CountingFilter;
        displayHolder = lumo::filtering::Filter::makeSharedFilter(display);
        loupe = new CountingFilter;
        loupeHolder = lumo::filtering::Filter::makeSharedFilter(loupe);
    }
    lumo::util::SharedPtr<FilteredLazyLogicalImage> make() {
        // The counter belongs to the fixture, so it adds up the callbacks of all images made here.
        return FilteredLazyLogicalImage::create(
            Vec2i(100, 100),
            FilteredLazyLogicalImage::Callback([this](const ImagePtr&) { ++callbacks; }), false);
    }

    CountingFilter* display = nullptr;
    lumo::filtering::SharedFilter displayHolder;
    CountingFilter* loupe = nullptr;
    lumo::filtering::SharedFilter loupeHolder;
    int callbacks = 0;
};

TEST_F(FilteredLazyTest, ASourceIsFilteredOncePerFilterWhileItsResultLives) {
    const ImagePtr source = makeImage(64);
    auto a = make();
    auto b = make();
    a->setFilter(displayHolder);
    b->setFilter(displayHolder);
    a->addLayer(std::vector<ImagePtr>{source}, FilteredLazyLogicalImage::Strategy(), false);
    b->addLayer(std::vector<ImagePtr>{source}, FilteredLazyLogicalImage::Strategy(), false);
    // Two layers but one result: b takes the image already made for a, and the callback they share
    // has run once in total.
    EXPECT_EQ(display->results, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(a->filteredImage(0, 0), b->filteredImage(0, 0));
    EXPECT_EQ(a->image(0, 0), source);
    EXPECT_NE(a->filteredImage(0, 0), source);

    // The same source under another filter (a loupe's profile) gets its own image.
    auto c = make();
    c->setFilter(loupeHolder);
    c->addLayer(std::vector<ImagePtr>{source}, FilteredLazyLogicalImage::Strategy(), false);
    EXPECT_EQ(loupe->results, 1);
    EXPECT_NE(c->filteredImage(0, 0), a->filteredImage(0, 0));
}

TEST_F(FilteredLazyTest, ReleasedResultsAreMadeAgainAndTheirEntriesGo) {
    auto a = make();
    a->setFilter(displayHolder);
    // The cache is shared by all lazy images, so only growth beyond this starting size is judged.
    const size_t before = FilteredLazyLogicalImage::filteredImageCacheSize();
    for (int round = 0; round < 3; ++round) {
        const ImagePtr source = makeImage(32 + round);
        a->addLayer(std::vector<ImagePtr>{source}, FilteredLazyLogicalImage::Strategy(), false);
        a->clearLayer(0, false);
        a->clearLayers(false);
        // clearLayers has removed the filter. Without setting it again, rounds two and three would
        // add unfiltered layers and the count would stay at 1 instead of reaching 3.
        a->setFilter(displayHolder);
    }
    EXPECT_EQ(display->results, 3);
    // The dead entries of earlier rounds were dropped as new ones came.
    EXPECT_LE(FilteredLazyLogicalImage::filteredImageCacheSize(), before + 1);
}

TEST_F(FilteredLazyTest, LayerOperationsRefuseWhatIsOutOfRange) {
    auto a = make();
    const ImagePtr source = makeImage(16);
    // There is no layer yet, so index 0 is already out of range, and addImage does not create one.
    a->addImage(0, source, false);
    EXPECT_EQ(a->layerCount(), 0u);
    a->addLayer(FilteredLazyLogicalImage::Strategy(), false);
    a->addImage(0, ImagePtr(), false);
    // With a single layer, index 1 is the first one past the end; the null image before it is
    // refused although its index is valid.
    a->addImage(1, source, false);
    EXPECT_EQ(a->layerImageCount(0), 0u);
    EXPECT_FALSE(a->image(0, 0));
    a->clearLayer(3, false);
    // Without a filter the images are shown as they are.
    a->addImage(0, source, false);
    EXPECT_EQ(a->filteredImage(0, 0), source);
    // After clear the filter is gone.
    a->setFilter(displayHolder);
    a->clearLayers(false);
    a->addLayer(std::vector<ImagePtr>{source}, FilteredLazyLogicalImage::Strategy(), false);
    EXPECT_EQ(a->filteredImage(0, 0), source);
    // The display filter was set but cleared before the layer came, so it never made a result.
    EXPECT_EQ(display->results, 0);
}

TEST_F(FilteredLazyTest, TheOwnersImageIsGoneOnceItDies) {
    auto a = make();
    a->setFilter(displayHolder);
    ImagePtr source = makeImage(16);
    a->addLayer(std::vector<ImagePtr>{source}, FilteredLazyLogicalImage::Strategy(), false);
    // Drops the test's only reference. The lazy image does not keep the source alive, so image()
    // turns null, while the result, built from the source's size alone, lives on.
    source = ImagePtr();
    EXPECT_FALSE(a->image(0, 0));
    EXPECT_TRUE(a->filteredImage(0, 0));
}

}  // namespace filtered_lazy_test
