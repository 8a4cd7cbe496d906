/*
 * Reduces an image to a few tonal landmarks per colour channel by counting histogram bins. The
 * combined filter sends one input image to both a histogram filter and the scan. The scan takes
 * only the pixel count from the image itself and everything else from the histogram.
 * createResultImage checks both sources before it builds a result, and MinMaxScan then fills the
 * whole small image in one run. The image is source 0 and the histogram source 1 throughout,
 * because the kernel and inputRect address them by index.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastMinMaxFilter.h"

#include <algorithm>
#include <cstdint>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TypedTiles.h"
#include "filters/TileHistogramFilter.h"
#include "imaging/Image.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;
using lumo::filtering::FilterDataPtr;
using lumo::filtering::ImagePtr;
using lumo::filtering::KernelTile;
using lumo::imaging::PfRGBA32;
using lumo::imaging::PfRGBA8;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;

namespace {

// The count buffer, both scans and the width check rest on this value, and
// ProContrastMinMaxFilterCombined sets the same width by hand as "histogramWidth", so the two must
// change together.
constexpr int kBins = 256;

}  // namespace

// Two passes over the bins: from the top for the bright points, from the bottom for the dark
// points and the mean.
struct MinMaxScan : lumo::filtering::FixedFormatKernel<PfRGBA8> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (tile.grids.size() != 2 || tile.inputRects.size() != 2) {
            LUMO_FAIL("sources.size() == 2");
            return;
        }
        const Recti& image = tile.inputRects[0];
        // Negative extents are cut to 0 before the cast, since as unsigned values they would give
        // a huge pixel count. An empty image gives n = 0.
        const uint64_t n =
            uint64_t(std::max(image.width(), 0)) * uint64_t(std::max(image.height(), 0));
        // Both thresholds are truncated pixel counts: 1000 pixels give e = 15 and f = 100. Below
        // 67 pixels e is 0, which is met before a single pixel is counted, so the outer points
        // land on bins 0 and 255.
        const int64_t e = int64_t(n * 15 / 1000);
        const int64_t f = int64_t(n / 10);
        const Recti& bins = tile.inputRects[1];
        const int width = std::min(bins.width(), kBins);
        // Four interleaved counts per bin, zeroed first so that bins a narrower histogram does not
        // supply count as empty.
        std::vector<uint32_t> counts(size_t(kBins) * 4, 0u);
        if (width > 0 && bins.height() > 0) {
            const lumo::imaging::RowReader<uint32_t, 4> reader(
                lumo::filtering::typedGrid<PfRGBA32>(tile.grids[1]), bins);
            const uint32_t* row = reader.row(0, 0, width, counts.data());
            std::copy(row, row + size_t(width) * 4, counts.begin());
        }
        int points[4][3];
        uint64_t weighted[3] = {0, 0, 0};
        for (int c = 0; c < 3; ++c) {
            int64_t above = 0;
            int64_t below = 0;
            for (int p = 0; p < 4; ++p) {
                // -1 marks a point not found yet; the scans below set each point only once, at the
                // first bin that qualifies.
                points[p][c] = -1;
            }
            for (int x = kBins - 1; x >= 0; --x) {
                // The test comes before the bin's own count is added, so `above` holds only the
                // pixels in brighter bins. With e = 15, 10 pixels in bin 255 and 20 in bin 254,
                // the sums tested are 0, 10 and 30, and the point becomes 253.
                if (points[2][c] < 0 && above >= e) {
                    points[2][c] = x;
                }
                if (points[3][c] < 0 && above >= f) {
                    points[3][c] = x;
                }
                above += counts[size_t(x) * 4 + size_t(c)];
            }
            for (int x = 0; x < kBins; ++x) {
                if (points[0][c] < 0 && below >= e) {
                    points[0][c] = x;
                }
                if (points[1][c] < 0 && below >= f) {
                    points[1][c] = x;
                }
                below += counts[size_t(x) * 4 + size_t(c)];
                // Widened to 64 bits before multiplying, as a level of up to 255 times a 32-bit
                // count does not fit in 32 bits.
                weighted[c] += uint64_t(x) * counts[size_t(x) * 4 + size_t(c)];
            }
        }
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<PfRGBA8>();
        for (int y = 0; y < out->height(); ++y) {
            std::fill(out->line(y), out->line(y) + size_t(out->width()) * 4, uint8_t(0));
        }
        // The target is already zeroed here, so a result too small for the five statistics stays
        // black instead of being written past its end.
        if (out->width() < 5 || out->height() < 1) {
            return;
        }
        uint8_t* line = out->line(0);
        for (int c = 0; c < 3; ++c) {
            // A dark point stays at -1 when all pixels sit in bin 255 and the threshold is above
            // 0, because nothing lies below that bin; it is then written as 0.
            line[0 * 4 + c] = uint8_t(std::max(points[0][c], 0));
            line[1 * 4 + c] = uint8_t(std::max(points[1][c], 0));
            // A bright point never reached is written as its low 8 bits: 255.
            line[2 * 4 + c] = uint8_t(points[2][c] & 0xFF);
            line[3 * 4 + c] = uint8_t(points[3][c] & 0xFF);
            // The mean is truncated, not rounded, and an empty image gives 0 instead of a division
            // by zero.
            line[4 * 4 + c] = uint8_t((n ? weighted[c] / n : 0) & 0xFF);
        }
    }
};

class ProContrastMinMaxFilterBase::ImageSource : public lumo::filtering::CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    lumo::util::SharedPtr<lumo::filtering::FilterTask> createTask(
        const lumo::filtering::FilterTaskInfo& info) override {
        return lumo::util::SharedPtr<lumo::filtering::FilterTask>(
            new Task(this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
    }
    // The whole image (for its pixel count) and the whole histogram.
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sizes, uint32_t index,
                    const Recti&) override {
        // Ignores the requested output rectangle: each statistic depends on every pixel, so a
        // partial input would give wrong counts.
        if (index > 1 || sizes.size() <= index) {
            LUMO_FAIL("false");
            return Recti(Vec2i(0, 0), Vec2i(0, 0));
        }
        return Recti(sizes[index]);
    }
};

ProContrastMinMaxFilterBase::ProContrastMinMaxFilterBase(bool cacheTiles)
    : CPUFilter(0, cacheTiles) {
    // The order of these two calls fixes the indices used by the kernel, inputRect and
    // createResultImage.
    addSource(String("inputImage"));
    addSource(String("histogramRGB_256"));
}

ImagePtr ProContrastMinMaxFilterBase::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    // Another width would read other bins as if they were the 256 levels.
    if (sources[1]->size().x != kBins) {
        LUMO_LOGF(ERROR,
                  "The histogram width must be 256 otherwise the conversion to 11 bit width will "
                  "fail: %*") %
            sources[1]->size().x;
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), Vec2i(5, 4), sources, Vec2i(5, 4), PfRGBA8);
    return lumo::imaging::Image::create(source->selfRef());
}

ProContrastMinMaxFilterCombined::ProContrastMinMaxFilterCombined(bool cacheTiles)
    : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    const lumo::filtering::SharedFilter histogram =
        lumo::filtering::TileHistogramGSSwitchFilter::create(true, PfRGBA32, nullptr, nullptr);
    connectInput(histogram, String("inputImage"), 0);
    {
        const auto locked = histogram->writeLock();
        locked->setParameter(String("tileSize"), 1.0f, 1.0f);
        locked->setParameter(String("rgbMode"), 1.0f);
        // Has to equal kBins, or createResultImage of the scan refuses the histogram.
        locked->setParameter(String("histogramWidth"), 256.0f);
        // The scan compares the bins with thresholds in pixels, so it needs plain counts, not
        // scaled ones.
        locked->setParameter(String("applySqrtAndScaleFnc"), 0.0f);
    }
    const lumo::filtering::SharedFilter scan =
        Filter::makeSharedFilter(new ProContrastMinMaxFilterBase(cacheTiles));
    // The scan gets the same image as the histogram; with another one, its pixel count would no
    // longer match the sum of the bins.
    connectInput(scan, String("inputImage"), 0);
    connect(scan, String("histogramRGB_256"), histogram);
    setResultFilter(scan);
}

lumo::filtering::SharedFilter ProContrastMinMaxFilter::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new ProContrastMinMaxFilter(cacheTiles));
}

// Each side of the switch gets its own instance of the same graph, so both give the same
// statistics.
ProContrastMinMaxFilter::ProContrastMinMaxFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new ProContrastMinMaxFilterCombined(cacheTiles)),
                          Filter::makeSharedFilter(new ProContrastMinMaxFilterCombined(cacheTiles)),
                          false) {}

}  // namespace pluginfilter
}  // namespace lumo
