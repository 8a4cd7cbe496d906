/*
 * Computes histograms for a grid of cells laid over an image, in a gather pass followed by a
 * scatter pass, and writes them out as pixels. The image source makes one shared store per
 * computation. Gather tasks bin each source tile into local counts and merge them into that store
 * under its lock, and scatter tasks take the finished cells out, optionally scale them and write
 * one output row per grid row. Taking a cell empties it, so a cell must be fully gathered before
 * it is scattered, and it can be scattered once. Output tiles are sized to hold whole histograms,
 * which keeps each cell inside a single output tile. A wrapper filter at the end builds two such
 * filters for code that expects an auto-switch filter.
 */
#include "filters/TileHistogramFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "imaging/Image.h"
#include "imaging/ImagePyramid.h"
#include "imaging/KernelDispatch.h"
#include "imaging/PixelFormatTraits.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawImageStorage;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2f;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Counts = TileHistogramGSFilter::TileHistogramData::Counts;

namespace {

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;
using String = FilterData::String;

// One pixel in the fixed-point units of the counts.
constexpr uint64_t kWhole = uint64_t(1) << 32;
// The same 2^32 as a double, which holds it exactly, so converting between pixels and fixed point
// adds no error of its own.
constexpr double kWholeD = 4294967296.0;

// Used both to check the destination format and to pick the template instance that clears and
// writes the tile, so the two cannot drift apart.
constexpr RawPixelFormat kHistogramFormats[4] = {lumo::imaging::PfR8, lumo::imaging::PfR32,
                                                 lumo::imaging::PfRGBA8, lumo::imaging::PfRGBA32};

// Truncates toward zero, so 64.9 becomes 64. A missing parameter gives 0, which for "rgbMode"
// means luminance and for "histogramWidth" is raised to 1 by the callers before they divide by it.
int parameterInt(const FilterData& data, const char* name) {
    const float* values = data.parameterValues(String(name));
    return values ? int(values[0]) : 0;
}

// Division rounding toward minus infinity, for t > 0. Plain division would put -1 in cell 0; here,
// with t = 4, -1 and -4 both give -1 and -5 gives -2. tileCount relies on this for empty images.
int floorDiv(int p, int t) {
    return p >= 0 ? p / t : (p + 1) / t - 1;
}

// Division rounding up, for w > 0: with w = 64, 64 gives 1 and 65 gives 2. For a <= 0 plain
// division already rounds up, because it truncates toward zero.
int ceilDiv(int a, int w) {
    return a > 0 ? (a - 1) / w + 1 : a / w;
}

// The built-in modes' histogram counts; 0 for an unknown mode.
int builtInCount(int rgbMode) {
    // Mode 3 also ends in the default, since its count comes from the calculator; without one it
    // has 0 histograms.
    switch (rgbMode) {
        case 0:
            return 1;
        case 1:
            return 3;
        case 2:
            return 4;
        default:
            return 0;
    }
}

// Splits value s between its lower bin b and the next one (the last bin takes both halves).
inline void split(std::vector<uint64_t>& bins, float s, int b) {
    // With s = 2.25 and b = 2, bin 2 gains 0.75 of a pixel and bin 3 gains 0.25.
    const int last = int(bins.size()) - 1;
    b = std::min(std::max(b, 0), last);
    const float f = std::min(std::max(s - float(b), 0.0f), 1.0f);
    // The lower share is what remains of kWhole after rounding the upper one, so the two always
    // add up to exactly one pixel and no weight is lost or gained.
    const uint64_t upper = uint64_t(double(f) * kWholeD + 0.5);
    bins[size_t(b)] += kWhole - upper;
    bins[size_t(std::min(b + 1, last))] += upper;
}

// Bins the pixels of `rect` (tile coordinates) of an 8-bit tile of N channels.
template <int N>
void binPixels(const lumo::imaging::ImageData<uint8_t, N>& pixels, const Recti& rect, int rgbMode,
               Counts& counts) {
    // Needs at least one histogram in counts, and three for modes 1 and 2, all of the same width.
    // `rect` must already be clipped to the tile, as pixels are read without a bounds check.
    const int w = int(counts[0].size());
    // Maps 0..255 to 0 up to just under w by dividing by 256. With w = 64, the value 101 falls at
    // 25.25 and is shared between bins 25 and 26, while 255 falls at 63.75 and goes wholly to the
    // last bin.
    const float scale = float(w) * 0.00390625f;
    const float m = float(w - 1);
    // The Y, Cb and Cr mode uses another scale, where 255 lands on the last bin, w - 1, instead of
    // just under w.
    const float unit = m / 255.0f;
    for (int y = rect.mins.y; y < rect.maxs.y; ++y) {
        const uint8_t* p = pixels.line(y) + size_t(rect.mins.x) * N;
        for (int x = rect.mins.x; x < rect.maxs.x; ++x, p += N) {
            // With 256 bins the scale is 1 and each value is a whole bin number, so this gives the
            // same result as split without the float work.
            if (rgbMode == 1 && w == 256) {
                counts[0][p[0]] += kWhole;
                counts[1][p[1]] += kWhole;
                counts[2][p[2]] += kWhole;
                continue;
            }
            const float r = float(p[0]);
            const float g = float(p[1]);
            const float b = float(p[2]);
            if (rgbMode == 0) {
                const float s = (0.299f * r + 0.587f * g + 0.114f * b) * scale;
                split(counts[0], s, int(std::floor(s)));
            } else if (rgbMode == 1) {
                const float rgb[3] = {r * scale, g * scale, b * scale};
                for (int c = 0; c < 3; ++c) {
                    split(counts[size_t(c)], rgb[c], int(std::floor(rgb[c])));
                }
            } else {
                const float rs = r * unit;
                const float gs = g * unit;
                const float bs = b * unit;
                // The chroma weights sum to zero, so adding 0.5 * m puts neutral grey in the
                // middle. With w = 64 a grey pixel has Cb and Cr near 31.5, shared about evenly
                // between bins 31 and 32.
                const float ycc[3] = {0.299f * rs + 0.587f * gs + 0.114f * bs,
                                      -0.169f * rs - 0.331f * gs + 0.5f * bs + 0.5f * m,
                                      0.5f * rs - 0.419f * gs - 0.081f * bs + 0.5f * m};
                for (int c = 0; c < 3; ++c) {
                    // Truncation is enough here: a value that rounding pushed slightly below 0
                    // still ends up wholly in bin 0, because split clamps both the bin and the
                    // fraction.
                    split(counts[size_t(c)], ycc[c], int(ycc[c]));
                }
            }
        }
    }
}

// The square-root scale: an empty bin gives 1/255, the largest 1; M = 0 gives NaN.
float scaled(float c, float maximum) {
    // A bin with a quarter of the largest count gives 0.5 * 254/255 + 1/255 = 128/255, which an
    // 8-bit output stores as 128. The NaN of an all-empty histogram is turned into 0 by convert,
    // so such a histogram is written as 0 and not as 1/255.
    const float k1 = 254.0f / 255.0f;
    const float k2 = 1.0f / 255.0f;
    const float d = float(2.0 * std::sqrt(double(maximum)));
    return float((2.0 * std::sqrt(double(c)) * double(k1)) / double(d) + double(k2));
}

// Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; other values round to the
// nearest, so 2.6 gives 3.
double roundHalfEven(double v) {
    const double f = std::floor(v);
    if (v - f == 0.5) {
        return std::fmod(f, 2.0) != 0.0 ? f + 1.0 : f;
    }
    return std::floor(v + 0.5);
}

// Turns a bin into an output sample. Scaled values map 0..1 onto the full range of T, while
// unscaled ones are stored as rounded pixel counts, so 300 pixels become 255 in an 8-bit output
// and 300 in a 32-bit one.
template <typename T>
T convert(float v, bool scaledOutput) {
    constexpr bool eightBit = sizeof(T) == 1;
    constexpr double top = eightBit ? 255.0 : 4294967295.0;
    // Must come first: NaN fails the comparisons below, and converting it to an integer is
    // undefined.
    if (std::isnan(v)) {
        return T(0);
    }
    if (!scaledOutput) {
        // Counts beyond the sample range saturate instead of wrapping.
        const double rounded = roundHalfEven(double(v));
        return T(std::min(std::max(rounded, 0.0), top));
    }
    if (v < 0.0f) {
        return T(0);
    }
    if constexpr (eightBit) {
        return v > 1.0f ? T(255) : T(v * 255.0f + 0.5f);
    } else {
        if (v >= 1.0f) {
            return T(0xFFFFFFFFu);
        }
        // A float cannot hold 2^32 - 1, so the product is tested against 2^32 before the cast, as
        // converting a float outside the range of T is undefined.
        const float product = v * 4294967296.0f + 0.5f;
        return product >= 4294967296.0f ? T(0xFFFFFFFFu) : T(product);
    }
}

// Writes w bins of the histograms at (x, y) of the output tile.
template <RawPixelFormat PF>
void writeBins(const SharedPtr<lumo::imaging::ImageTile>& tile, const Recti& dst,
               const std::vector<std::vector<float>>& histograms, bool scaledOutput) {
    using T = lumo::imaging::SampleOf<PF>;
    constexpr int N = lumo::imaging::PixelFormatTraits<PF>::channels;
    const auto out = tile->getTargetStorage<RawImageStorage>()->template lockedGetDataTarget<PF>();
    // A single-channel output has room for one histogram. The other cases are reported, and the
    // loop below then writes just the first histogram.
    if (N == 1 && histograms.size() == 3) {
        LUMO_FAIL("PixelFormatTraits<PF>::NumChannels >= 3");
    } else if (N == 1 && histograms.size() == 4) {
        LUMO_FAIL("PixelFormatTraits<PF>::NumChannels == 4");
    }
    for (int x = dst.mins.x; x < dst.maxs.x; ++x) {
        // Bin 0 belongs to the left edge of dst, so dst has to start on a histogram boundary and
        // be no wider than the bin count.
        const size_t bin = size_t(x - dst.mins.x);
        T* pixel = out->pixel(x, dst.mins.y);
        for (int c = 0; c < N; ++c) {
            float v = 0.0f;
            // One histogram is repeated in the first three channels, which shows it as grey. Three
            // fill the first three channels and four fill all of them; a fourth channel without a
            // histogram of its own is written as 0.
            if (histograms.size() == 1 && c < 3) {
                v = histograms[0][bin];
            } else if (size_t(c) < histograms.size() && (histograms.size() == 4 || c < 3)) {
                v = histograms[size_t(c)][bin];
            }
            pixel[c] = convert<T>(v, scaledOutput);
        }
    }
}

// Zeroes the whole tile, including any part beyond the image, so that cells which are later
// skipped read as 0 and not as leftover memory.
template <RawPixelFormat PF>
void clearTile(const SharedPtr<lumo::imaging::ImageTile>& tile) {
    const auto out = tile->getTargetStorage<RawImageStorage>()->template lockedGetDataTarget<PF>();
    constexpr int N = lumo::imaging::PixelFormatTraits<PF>::channels;
    for (int y = 0; y < out->height(); ++y) {
        std::fill(out->line(y), out->line(y) + size_t(out->width()) * N,
                  lumo::imaging::SampleOf<PF>(0));
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Metrics

Vec2f TileHistogramGSFilter::DefaultMetrics::relativeTileSize(const FilterData& filter) const {
    // Both values are fractions of the image diagonal, not of width and height. If the parameter
    // is missing, a cell spans the full diagonal and the grid has a single cell.
    const float* values = filter.parameterValues(String("tileSize"));
    return values ? Vec2f(values[0], values[1]) : Vec2f(1.0f, 1.0f);
}

// Using the diagonal for both axes makes cells square when the two fractions are equal. A 1920 x
// 1080 image has a diagonal of about 2202.9, so the default 0.02 gives 44 x 44 pixels. The lower
// limit of 1 also keeps the divisions by the cell size valid.
Vec2i TileHistogramGSFilter::DefaultMetrics::tileSizeInPixels(const FilterData& filter,
                                                              const Vec2i& imageSize) const {
    const float w = float(imageSize.x);
    const float h = float(imageSize.y);
    const float d = std::sqrt(w * w + h * h);
    const Vec2f relative = relativeTileSize(filter);
    return Vec2i(int(std::max(relative.x * d, 1.0f)), int(std::max(relative.y * d, 1.0f)));
}

// Cells start at the image origin, and pixels left of or above it get negative indices.
Vec2i TileHistogramGSFilter::DefaultMetrics::tileIndex(const FilterData& filter,
                                                       const Vec2i& imageSize,
                                                       const Vec2i& pixel) const {
    const Vec2i t = tileSizeInPixels(filter, imageSize);
    return Vec2i(floorDiv(pixel.x, t.x), floorDiv(pixel.y, t.y));
}

// One more than the index of the last pixel, so a partly covered cell at the right or bottom edge
// counts. With 44-pixel cells, 1920 x 1080 gives 1919 / 44 + 1 = 44 columns and 1079 / 44 + 1 = 25
// rows. A width of 0 asks for pixel -1, whose index is -1, and gives 0 columns.
Vec2i TileHistogramGSFilter::DefaultMetrics::tileCount(const FilterData& filter,
                                                       const Vec2i& imageSize) const {
    const Vec2i last = tileIndex(filter, imageSize, Vec2i(imageSize.x - 1, imageSize.y - 1));
    return Vec2i(std::max(last.x + 1, 0), std::max(last.y + 1, 0));
}

int TileHistogramGSFilter::DefaultMetrics::histogramWidth(const FilterData& filter) const {
    return parameterInt(filter, "histogramWidth");
}

// ---------------------------------------------------------------------------------------------
// The gathered data

TileHistogramGSFilter::TileHistogramData::TileHistogramData(const Vec2i& grid,
                                                            const Vec2i& tileSize,
                                                            int histogramWidth, int rgbMode,
                                                            int histogramCount)
    : _grid(grid),
      _tileSize(tileSize),
      _histogramWidth(histogramWidth),
      _rgbMode(rgbMode),
      _histogramCount(histogramCount),
      _counts(size_t(grid.x) * size_t(grid.y)),
      _lists(rgbMode == 3 ? size_t(grid.x) * size_t(grid.y) : 0) {}

bool TileHistogramGSFilter::TileHistogramData::contains(const Vec2i& tile) const {
    return tile.x >= 0 && tile.y >= 0 && tile.x < _grid.x && tile.y < _grid.y;
}

// Row by row. The caller must have checked contains first, since a negative coordinate would wrap
// to a huge index.
size_t TileHistogramGSFilter::TileHistogramData::index(const Vec2i& tile) const {
    return size_t(tile.y) * size_t(_grid.x) + size_t(tile.x);
}

void TileHistogramGSFilter::TileHistogramData::addCounts(const Vec2i& tile, const Counts& counts) {
    if (!contains(tile)) {
        LUMO_FAIL("tile.x < (int)_data.columns() && tile.y < (int)_data.rows()");
        return;
    }
    // A cell can straddle source tiles: with 44-pixel cells and 256-pixel source tiles, cell 5
    // covers 220 to 263 and gets counts from two of them. The lock makes the test for empty and
    // the store or add one step, so neither share is lost.
    Lock lock(_mutex);
    Counts& stored = _counts[index(tile)];
    // Cells start without any bins and get them with the first counts, so cells that are never
    // reached cost little memory.
    if (stored.empty()) {
        stored = counts;
        return;
    }
    for (size_t h = 0; h < stored.size() && h < counts.size(); ++h) {
        for (size_t b = 0; b < stored[h].size() && b < counts[h].size(); ++b) {
            stored[h][b] += counts[h][b];
        }
    }
}

Counts TileHistogramGSFilter::TileHistogramData::takeCounts(const Vec2i& tile) {
    Counts taken;
    if (contains(tile)) {
        Lock lock(_mutex);
        // The swap leaves the stored cell empty, so taking the same cell again yields zeros.
        taken.swap(_counts[index(tile)]);
    } else {
        LUMO_FAIL("tile.x < (int)_data.columns() && tile.y < (int)_data.rows()");
    }
    // Also covers a tile outside the grid, so the caller gets the full number of histograms and
    // bins in either case.
    if (taken.empty()) {
        taken.assign(size_t(std::max(_histogramCount, 0)),
                     std::vector<uint64_t>(size_t(_histogramWidth), 0));
    }
    return taken;
}

void TileHistogramGSFilter::TileHistogramData::mergeList(const Vec2i& tile, HistogramList& local,
                                                         const IHistogramCalculator& calculator,
                                                         const FilterData& data) {
    // The lists exist just for mode 3, so a call in another mode is reported like a tile outside
    // the grid.
    if (!contains(tile) || _lists.empty()) {
        LUMO_FAIL("tile.x < (int)_data.columns() && tile.y < (int)_data.rows()");
        return;
    }
    Lock lock(_mutex);
    HistogramList& stored = _lists[index(tile)];
    // The calculator merges the stored list into `local`, which then replaces the stored one, so
    // the caller's list is changed too. On the first merge of a cell the stored list is still
    // default-constructed, and the calculator has to cope with that. It runs with the lock held,
    // so merges happen one at a time.
    calculator.mergeHistograms(data, local, stored);
    stored = local;
}

TileHistogramGSFilter::HistogramList TileHistogramGSFilter::TileHistogramData::takeList(
    const Vec2i& tile) {
    HistogramList taken;
    // Unlike takeCounts, this neither reports a bad tile nor fills in zeros; the caller has to
    // accept a list with fewer histograms or bins than expected.
    if (contains(tile) && !_lists.empty()) {
        Lock lock(_mutex);
        taken.swap(_lists[index(tile)]);
    }
    return taken;
}

// ---------------------------------------------------------------------------------------------
// The filter

TileHistogramGSFilter::TileHistogramGSFilter(bool cachesTiles, int outputPixelFormat,
                                             IHistogramMetrics* metrics,
                                             IHistogramCalculator* calculator)
    : GatherScatterFilter(0, cachesTiles),
      _outputPixelFormat(outputPixelFormat),
      _metrics(metrics ? metrics : new DefaultMetrics()),
      _calculator(calculator) {
    addSource(String("inputImage"));
    // Fractions of the image diagonal, for x and y: 2 percent by default, within 0.5 to 100
    // percent.
    const float tileDefault[2] = {0.02f, 0.02f};
    const float tileMin[2] = {0.005f, 0.005f};
    const float tileMax[2] = {1.0f, 1.0f};
    addParameter(String("tileSize"), 2, tileDefault, tileMin, tileMax);
    const ParameterSpec parameters[] = {{"histogramWidth", 64.0f, 1.0f, 512.0f},
                                        {"rgbMode", 0.0f, 0.0f, 3.0f, true},
                                        {"applySqrtAndScaleFnc", 1.0f, 0.0f, 1.0f, true}};
    addParameters(*this, parameters);
}

// Defined here, where the metrics and calculator classes are complete, as unique_ptr needs that to
// delete them.
TileHistogramGSFilter::~TileHistogramGSFilter() = default;

// The result is as wide as the grid's columns times the bin count and has one row per grid row: a
// 1920 x 1080 input with the defaults gives 44 * 64 = 2816 by 25 pixels. A missing source gives a
// null image.
ImagePtr TileHistogramGSFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    LUMO_ASSERT(sources.size() == 1);
    if (sources.empty() || !sources[0]) {
        return ImagePtr();
    }
    const Vec2i inputSize = sources[0]->size();
    const int w = std::max(_metrics->histogramWidth(*this), 1);
    const Vec2i count = _metrics->tileCount(*this, inputSize);
    // Output tiles hold whole histograms: their width is a multiple of the bin count.
    const Vec2i preferred = preferredTileSize();
    // Rounds the preferred width down to a multiple of w, but never below one histogram: a
    // preferred 256 stays 256 for 64 bins, becomes 200 for 100 bins and 512 for 512 bins.
    // inputRect and scatter depend on this alignment.
    const Vec2i tileSize(std::max(preferred.x / w, 1) * w, std::max(preferred.y, 1));
    // The source keeps a reference to this filter's metrics and a plain pointer to its calculator,
    // so the filter must outlive it.
    ImageSource* source = new ImageSource(holder(), Vec2i(count.x * w, count.y), sources[0],
                                          tileSize, RawPixelFormat(_outputPixelFormat), *this);
    return lumo::imaging::Image::create(source->selfRef());
}

ImagePyramidPtr TileHistogramGSFilter::createResultImagePyramid(
    const std::vector<ImagePyramidPtr>& sources) {
    LUMO_ASSERT(sources.size() == 1);
    if (sources.empty() || !sources[0]) {
        return ImagePyramidPtr();
    }
    const ImagePtr result = createResultImage({sources[0]->level(0)});
    return result ? lumo::imaging::ImagePyramid::createSingle(result) : ImagePyramidPtr();
}

// ---------------------------------------------------------------------------------------------
// The image source

TileHistogramGSFilter::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                                const ImagePtr& input, const Vec2i& tileSize,
                                                RawPixelFormat pixelFormat,
                                                const TileHistogramGSFilter& histogramFilter)
    : GatherScatterFilter::ImageSource(filter, size, input, tileSize, pixelFormat),
      _metrics(histogramFilter.metrics()),
      _calculator(histogramFilter.calculator()),
      _inputSize(input->size()) {}

// Finds the input pixels needed for a part of the output: x goes from bins to cells to pixels, y
// straight from rows to pixels. With 64 bins and 44-pixel cells, output x 64 to 192 and y 2 to 3
// need input x 44 to 132 and y 88 to 132.
Recti TileHistogramGSFilter::ImageSource::inputRect(const FilterDataPtr& data,
                                                    const Vec2i& inputSize, const Recti& rect) {
    const int w = std::max(_metrics.histogramWidth(*data), 1);
    const Vec2i t = _metrics.tileSizeInPixels(*data, inputSize);
    if (rect.mins.x % w != 0) {
        LUMO_FAIL("outputRect.mins.x % histogramTileSize.x == 0");
    }
    if (rect.maxs.x % w != 0) {
        LUMO_FAIL("outputRect.maxs.x % histogramTileSize.x == 0");
    }
    // Rounding outward means that a misaligned rectangle, though reported, still asks for all the
    // pixels of the cells it touches. The result is then clipped, because edge cells may reach
    // past the image.
    const Recti covered(Vec2i(floorDiv(rect.mins.x, w) * t.x, rect.mins.y * t.y),
                        Vec2i(ceilDiv(rect.maxs.x, w) * t.x, rect.maxs.y * t.y));
    return covered & Recti(inputSize);
}

SharedPtr<GatherScatterFilter::GatherTask> TileHistogramGSFilter::ImageSource::createGatherTask(
    const GatherTaskInfo& info) {
    return SharedPtr<GatherTask>(new Gatherer(this, info, _calculator));
}

SharedPtr<GatherScatterFilter::ScatterTask> TileHistogramGSFilter::ImageSource::createScatterTask(
    const ScatterTaskInfo& info) {
    return SharedPtr<ScatterTask>(new Scatterer(this, info, _calculator));
}

// Reads the parameters once for the whole computation. Gather and scatter take the geometry and
// mode from this store and not from the metrics.
GatherScatterFilter::GatheredDataPtr TileHistogramGSFilter::ImageSource::createGatheredData(
    const FilterDataPtr& data) {
    const int rgbMode = parameterInt(*data, "rgbMode");
    // An unknown mode, or mode 3 without a calculator, gets 0 histograms; both tasks test for
    // these cases before they use any.
    const int count =
        rgbMode == 3 && _calculator ? _calculator->histogramCount(*data) : builtInCount(rgbMode);
    return GatheredDataPtr(new TileHistogramData(
        _metrics.tileCount(*data, _inputSize), _metrics.tileSizeInPixels(*data, _inputSize),
        std::max(_metrics.histogramWidth(*data), 1), rgbMode, count));
}

// ---------------------------------------------------------------------------------------------
// Gather

TileHistogramGSFilter::Gatherer::Gatherer(FilterImageSource* source, const GatherTaskInfo& info,
                                          const IHistogramCalculator* calculator)
    : GatherTask(source, info), _calculator(calculator) {}

// Splits one source tile along the cell borders, bins each piece on its own and merges it into the
// store. `gathered` must come from createGatheredData, since the cast is unchecked.
void TileHistogramGSFilter::Gatherer::gather(
    const SharedPtr<const lumo::imaging::ImageTile>& sourceTile, const FilterDataPtr& data,
    const GatheredDataPtr& gathered) {
    auto* store = static_cast<TileHistogramData*>(gathered.get());
    const lumo::imaging::TileLayout& layout = info().layout;
    const Recti tileRect = layout.tileRect(info().tile.x, info().tile.y);
    // Edge tiles may extend past the image, and pixels out there must not be counted.
    const Recti region = tileRect & Recti(layout.imageSize);
    const int rgbMode = store->rgbMode();
    if (rgbMode < 0 || rgbMode > 3) {
        LUMO_FAIL("rgbMode >= 0 && rgbMode < 4");
        return;
    }
    if (rgbMode == 3 && !_calculator) {
        LUMO_FAIL("_calculator");
        LUMO_LOGF(CRITICAL, "No calculator provided for rgbMode 3!");
        return;
    }
    if (region.empty()) {
        return;
    }
    const Vec2i t = store->tileSizeInPixels();
    const Vec2i first(floorDiv(region.mins.x, t.x), floorDiv(region.mins.y, t.y));
    // Goes by the last pixel inside the region, as maxs is exclusive. With 44-pixel cells, a
    // region ending at 264 has its last pixel, 263, in cell 5; dividing 264 itself would add cell
    // 6, which holds none of its pixels.
    const Vec2i end(floorDiv(region.maxs.x - 1, t.x) + 1, floorDiv(region.maxs.y - 1, t.y) + 1);
    const size_t w = size_t(store->histogramWidth());

    // Scratch space reused for each cell of this tile and cleared before each one. Binning here
    // first means the store is locked once per cell and not once per pixel.
    Counts counts(size_t(store->histogramCount()), std::vector<uint64_t>(w, 0));
    HistogramList list;
    SharedPtr<RawImageStorage> storage = sourceTile->getStorage<RawImageStorage>();
    // Just one of the two pixel pointers below is set; a tile that is not RGB8 is read as RGBA8,
    // whose fourth channel is not counted.
    const bool rgb = sourceTile->pixelFormat() == lumo::imaging::PfRGB8;
    const auto rgbPixels = rgb ? storage->getData<lumo::imaging::PfRGB8>()
                               : lumo::imaging::RawImageStorage::DataPtr<lumo::imaging::PfRGB8>();
    const auto rgbaPixels = rgb ? lumo::imaging::RawImageStorage::DataPtr<lumo::imaging::PfRGBA8>()
                                : storage->getData<lumo::imaging::PfRGBA8>();
    for (int ty = first.y; ty < end.y; ++ty) {
        for (int tx = first.x; tx < end.x; ++tx) {
            const Recti cell =
                Recti(Vec2i(tx * t.x, ty * t.y), Vec2i((tx + 1) * t.x, (ty + 1) * t.y)) & region;
            if (cell.empty()) {
                continue;
            }
            // Relative to the tile's own origin, which is how its pixels are addressed. In a tile
            // starting at x = 256, the rest of a cell ending at 264 becomes 0 to 8.
            const Recti local(cell.mins - tileRect.mins, cell.maxs - tileRect.mins);
            if (rgbMode == 3) {
                // The same list serves each cell in turn and mergeList leaves merged data in it,
                // so without the reset one cell's values would leak into the next.
                _calculator->resetHistograms(*data, list);
                _calculator->gatherHistograms(*data, local, *sourceTile, list);
                store->mergeList(Vec2i(tx, ty), list, *_calculator, *data);
                continue;
            }
            for (auto& histogram : counts) {
                std::fill(histogram.begin(), histogram.end(), 0);
            }
            if (rgb) {
                binPixels<3>(*rgbPixels, local, rgbMode, counts);
            } else {
                binPixels<4>(*rgbaPixels, local, rgbMode, counts);
            }
            store->addCounts(Vec2i(tx, ty), counts);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Scatter

TileHistogramGSFilter::Scatterer::Scatterer(FilterImageSource* source, const ScatterTaskInfo& info,
                                            const IHistogramCalculator* calculator)
    : ScatterTask(source, info), _calculator(calculator) {}

// Takes the finished cells under this output tile from the store, converts them to floats, scales
// them if asked and writes them. All gathers for these cells must be done, as counts that arrive
// after a cell was taken are not written.
void TileHistogramGSFilter::Scatterer::scatter(
    const SharedPtr<lumo::imaging::ImageTile>& destinationTile, const FilterDataPtr& data,
    const GatheredDataPtr& gathered) {
    auto* store = static_cast<TileHistogramData*>(gathered.get());
    const lumo::imaging::TileLayout layout = info().source->tileLayout();
    const Recti dstRect =
        layout.tileRect(info().tile.x, info().tile.y) & Recti(info().source->size());
    const int w = store->histogramWidth();
    RawPixelFormat format = destinationTile->pixelFormat();
    if (!lumo::imaging::listsFormat<kHistogramFormats>(format)) {
        LUMO_FAIL("false");
        format = lumo::imaging::PfRGBA8;
    }
    // Clearing comes before the checks below, so a tile given up on by an early return holds
    // zeros.
    lumo::imaging::visitFormat<kHistogramFormats>(
        format, [&](auto tag) { clearTile<decltype(tag)::value>(destinationTile); });
    if (dstRect.mins.x % w != 0) {
        LUMO_FAIL("dstRect.mins.x % histogramSize.x == 0");
    }
    if (dstRect.maxs.x % w != 0) {
        LUMO_FAIL("dstRect.maxs.x % histogramSize.x == 0");
    }
    const int rgbMode = store->rgbMode();
    if (rgbMode == 3 && !_calculator) {
        LUMO_FAIL("_calculator");
        LUMO_LOGF(CRITICAL, "No calculator provided for rgbMode 3!");
        return;
    }
    const int count = store->histogramCount();
    if (rgbMode < 0 || rgbMode > 3) {
        LUMO_FAIL("false");
        return;
    }
    // writeBins has a channel layout for one, three or four histograms only; a calculator that
    // announces another number ends here.
    if (count != 1 && count != 3 && count != 4) {
        LUMO_FAIL("false");
        LUMO_LOGF(CRITICAL, "Unsupported number of channels");
        return;
    }
    const bool scaledOutput = data->parameterValues(String("applySqrtAndScaleFnc"))[0] > 0.0f;
    // Reused from cell to cell; both branches below rewrite each bin, so no values carry over.
    std::vector<std::vector<float>> histograms(size_t(count), std::vector<float>(size_t(w), 0.0f));
    for (int ty = dstRect.mins.y; ty < dstRect.maxs.y; ++ty) {
        // With 64 bins, an output tile covering x 256 to 512 holds cells 4 to 7.
        for (int tx = dstRect.mins.x / w; tx < ceilDiv(dstRect.maxs.x, w); ++tx) {
            // The grid was computed when the store was made, the image size when the image was
            // created. If the parameters changed in between, output cells without a counterpart in
            // the grid stay cleared.
            if (!store->contains(Vec2i(tx, ty))) {
                continue;
            }
            // One maximum per histogram, so each channel is scaled against its own peak.
            std::vector<float> maxima(size_t(count), 0.0f);
            if (rgbMode == 3) {
                HistogramList list = store->takeList(Vec2i(tx, ty));
                for (size_t h = 0; h < histograms.size(); ++h) {
                    for (size_t b = 0; b < size_t(w); ++b) {
                        // Fills in 0 where the calculator's list is shorter than announced.
                        histograms[h][b] =
                            h < list.size() && b < list[h].size() ? list[h][b] : 0.0f;
                        maxima[h] = std::max(maxima[h], histograms[h][b]);
                    }
                }
                if (scaledOutput) {
                    // Gets the unscaled maxima and changes the list in place, so the bins have to
                    // be copied again afterwards. Its results should lie in 0..1, since convert
                    // clamps scaled values to that range.
                    _calculator->scaleHistograms(*data, list, maxima);
                    for (size_t h = 0; h < histograms.size() && h < list.size(); ++h) {
                        for (size_t b = 0; b < size_t(w) && b < list[h].size(); ++b) {
                            histograms[h][b] = list[h][b];
                        }
                    }
                }
            } else {
                const Counts counts = store->takeCounts(Vec2i(tx, ty));
                for (size_t h = 0; h < histograms.size(); ++h) {
                    for (size_t b = 0; b < size_t(w); ++b) {
                        const uint64_t c =
                            h < counts.size() && b < counts[h].size() ? counts[h][b] : 0;
                        // Back from fixed point to pixels, so a stored 3 * 2^30 becomes 0.75. The
                        // division is done in double and rounded to float once at the end.
                        histograms[h][b] = float(double(c) / kWholeD);
                        maxima[h] = std::max(maxima[h], histograms[h][b]);
                    }
                    // Needs a pass of its own, because the maximum is known only after all bins of
                    // the histogram have been read.
                    if (scaledOutput) {
                        for (float& bin : histograms[h]) {
                            bin = scaled(bin, maxima[h]);
                        }
                    }
                }
            }
            // A cell is a strip one pixel high and w pixels wide in the output.
            const Recti cell = Recti(Vec2i(tx * w, ty), Vec2i((tx + 1) * w, ty + 1)) & dstRect;
            const Recti local(cell.mins - dstRect.mins, cell.maxs - dstRect.mins);
            lumo::imaging::visitFormat<kHistogramFormats>(format, [&](auto tag) {
                writeBins<decltype(tag)::value>(destinationTile, local, histograms, scaledOutput);
            });
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The switch filter

SharedFilter TileHistogramGSSwitchFilter::createHistogramFilter(
    int outputPixelFormat, const TileHistogramGSFilter::IHistogramMetrics* metrics,
    const TileHistogramGSFilter::IHistogramCalculator* calculator) {
    // The new filter takes ownership of what it is given, so it gets clones and the caller's
    // objects stay untouched. A null metrics is replaced by the default one, and a null calculator
    // stays null, which rules out mode 3. Tile caching is off here; the switch filter receives
    // that flag instead.
    return Filter::makeSharedFilter(new TileHistogramGSFilter(
        false, outputPixelFormat,
        metrics ? metrics->clone() : new TileHistogramGSFilter::DefaultMetrics(),
        calculator ? calculator->clone() : nullptr));
}

// The helper is called twice, so the two sides are separate filters with their own metrics and
// calculator.
TileHistogramGSSwitchFilter::TileHistogramGSSwitchFilter(
    bool cachesTiles, int outputPixelFormat,
    const TileHistogramGSFilter::IHistogramMetrics* metrics,
    const TileHistogramGSFilter::IHistogramCalculator* calculator)
    : GPUAutoSwitchFilter(createHistogramFilter(outputPixelFormat, metrics, calculator),
                          createHistogramFilter(outputPixelFormat, metrics, calculator),
                          cachesTiles) {}

SharedFilter TileHistogramGSSwitchFilter::create(
    bool cachesTiles, int outputPixelFormat,
    const TileHistogramGSFilter::IHistogramMetrics* metrics,
    const TileHistogramGSFilter::IHistogramCalculator* calculator) {
    return Filter::makeSharedFilter(
        new TileHistogramGSSwitchFilter(cachesTiles, outputPixelFormat, metrics, calculator));
}

}  // namespace filtering
}  // namespace lumo
