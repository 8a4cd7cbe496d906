/*
 * Blurs an image row by row inside columns of fixed width. The filter passes its side and kernel
 * type to an image source, which hands them to each task it makes. The source's inputRect widens a
 * requested tile to whole columns, and the kernel relies on that when it reads taps left and right
 * of a pixel. Both take the width from columnWidth, so that their column borders agree. For each
 * pixel the kernel sums taps and a normaliser, divides, and stores half floats with alpha 1.
 */
#include "filters/ColumnBlurFilters.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Half.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Whatever the parameter's name says, the value is used as sigma itself: gaussianTaps squares it
// and boxTaps takes its whole part as the radius.
float sigmaOf(const FilterData& data) {
    return clampedParameter(data, FilterData::String("sigma2"));
}

// One row of the gathered source as RGBA floats, NaN samples as 0, indexed by image column.
class SourceRow {
public:
    // inputRect plus origin is the rectangle in image coordinates, so load and at take image rows
    // and columns, while the reader keeps the unshifted rectangle.
    SourceRow(const lumo::imaging::TileArray& grid, const Recti& inputRect, const Vec2i& origin)
        : _rect(inputRect + origin),
          _reader(typedGrid<lumo::imaging::PfRGBA32F>(grid), inputRect),
          _buffer(size_t(inputRect.width()) * 4),
          _values(size_t(inputRect.width()) * 4) {}

    void load(int y) {
        const float* row = _reader.row(y - _rect.mins.y, 0, _rect.width(), _buffer.data());
        for (size_t i = 0; i < _values.size(); ++i) {
            // One NaN would otherwise turn the sum of each pixel whose window covers it into NaN.
            _values[i] = std::isnan(row[i]) ? 0.0f : row[i];
        }
    }
    // Unchecked: x has to lie in the gathered columns, from _rect.mins.x up to but not including
    // end().
    const float* at(int x) const { return &_values[size_t(x - _rect.mins.x) * 4]; }
    // The first column past the gathered source.
    int end() const { return _rect.maxs.x; }

private:
    Recti _rect;
    lumo::imaging::RowReader<float, 4> _reader;
    std::vector<float> _buffer;
    std::vector<float> _values;
};

// Yields exp(-(d / sigma)^2) as a power of two, since 1.442695 is 1 / ln 2: about 0.37 at d =
// sigma and 0.018 at 2 sigma. Exponents below -127 give 0 without calling fastExp2.
float gaussian(float d, float inverseSquare) {
    const float a = -d * d * inverseSquare * 1.442695f;
    return a < -127.0f ? 0.0f : lumo::math::fastExp2(a);
}

// Kernel types 0 and 1 at column x: accumulator and normaliser.
void gaussianTaps(const SourceRow& row, int x, int width, float sigma, bool left, bool offset,
                  float* acc, float& norm) {
    const float w = static_cast<float>(width);
    const float xf = static_cast<float>(x);
    const float start = std::floor(xf / w) * w;
    // t runs from 0 at the column's first pixel to 1 at its last. The width is at least 4, so the
    // divisor is not 0.
    const float t = (xf - start) / (w - 1.0f);
    const float u = 1.0f - t;
    const float centre = start + 0.5f * (w - 1.0f);
    const float inverseSquare = 1.0f / (sigma * sigma);
    // With sigma 20 the taps run from k = -40 to 39 for the offset kernel and to 40 for the plain
    // one.
    const int first = static_cast<int>(std::floor(0.5f - 2.0f * sigma));
    const float end = offset ? 2.0f * sigma : 2.0f * sigma + 0.5f;
    for (int k = first; static_cast<float>(k) < end; ++k) {
        const int p = x + k;
        // For w = 64 and start 0 the centre is 31.5, so p = 63 passes at distance 31.5 and p = 64
        // fails at 32.5. The test against row.end() serves a last column cut short by the image
        // edge.
        const bool inside =
            std::fabs(static_cast<float>(p) - centre) < 0.5f * w && p >= 0 && p < row.end();
        // The offset kernel peaks at k = -u: one pixel to the left for the column's first pixel,
        // on the pixel itself for its last.
        const float weight =
            gaussian(offset ? static_cast<float>(k) + u : static_cast<float>(k), inverseSquare);
        // The weight is added without the left mask, so in the left variant the masked taps still
        // lower the result.
        if (offset || inside) {
            norm += weight;
        }
        if (inside) {
            // The clamp gives 1 for k < 0, t for k = 0 and 0 for k > 0. The column's first pixel
            // has t = 0 and so comes out as 0 in the left variant.
            const float mask = left ? std::clamp(t - static_cast<float>(k), 0.0f, 1.0f) : 1.0f;
            const float* s = row.at(p);
            for (int c = 0; c < 4; ++c) {
                acc[c] += mask * weight * s[c];
            }
        }
    }
}

// Kernel type 2 at column x.
void boxTaps(const SourceRow& row, int x, int width, float sigma, bool left, float* acc,
             float& norm) {
    const int radius = static_cast<int>(sigma);
    const int column = x / width;
    // For width 64, sigma 20 and x = 70 the window 50 to 90 is cut to 64 to 90. It still holds x,
    // so the normaliser is at least 1.
    const int lo = std::max(x - radius, column * width);
    const int hi = std::min({x + radius, (column + 1) * width - 1, row.end() - 1});
    for (int p = lo; p <= hi; ++p) {
        if (!left || p <= x) {
            const float* s = row.at(p);
            for (int c = 0; c < 4; ++c) {
                acc[c] += s[c];
            }
        }
    }
    // The left variant divides by the full window as well: in the example above it sums the 7 taps
    // from 64 to 70 and divides by 27.
    norm = static_cast<float>(hi - lo + 1);
}

}  // namespace

int columnWidth(const FilterData& data) {
    return static_cast<int>(clampedParameter(data, FilterData::String("histogramWidth")));
}

ColumnBlurFilterBaseCPU::ColumnBlurFilterBaseCPU(bool left, bool cacheTiles, int32_t kernelType)
    : CPUFilter(0, cacheTiles), _left(left), _kernelType(kernelType) {
    // The kernel tests only for Box and OffsetGaussian and would run any other number as Gaussian,
    // so unknown types have to be stopped here.
    if (kernelType < OffsetGaussian || kernelType > Box) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                              "unknown column blur kernel type",
                                              "filters/ColumnBlurFilters");
    }
    addSource(String("inputImage"));
    const ParameterSpec parameters[] = {{"histogramWidth", 64.0f, 4.0f, 256.0f, true},
                                        {"sigma2", 20.0f, 0.5f, 200.0f}};
    addParameters(*this, parameters);
}

ImagePtr ColumnBlurFilterBaseCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), _left, _kernelType);
    return lumo::imaging::Image::create(source->selfRef());
}

ColumnBlurFilterBaseCPU::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                                  const std::vector<ImagePtr>& inputs,
                                                  const Vec2i& tileSize, bool left,
                                                  int32_t kernelType)
    : CPUFilter::ImageSource(filter, size, inputs, tileSize, lumo::imaging::PfRGBA16F),
      _left(left),
      _kernelType(kernelType) {}

lumo::util::SharedPtr<FilterTask> ColumnBlurFilterBaseCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info),
                 ColumnBlurTaskState{_left, _kernelType}));
}

Recti ColumnBlurFilterBaseCPU::ImageSource::inputRect(const FilterDataPtr& data,
                                                      const std::vector<Vec2i>& sourceSizes,
                                                      uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const int w = columnWidth(*data);
    const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    // Rounds the left edge down and the right edge up to a column border: with w = 64, 70 to 100
    // becomes 64 to 128. The right edge needs floorDiv, because plain division takes -70 / 64 to
    // -1 and would lose the second column.
    const Recti columns(Vec2i(floorDiv(outputRect.mins.x, w) * w, outputRect.mins.y),
                        Vec2i(-floorDiv(-outputRect.maxs.x, w) * w, outputRect.maxs.y));
    return columns & Recti(sourceSizes[0]);
}

struct ColumnBlurKernel : FixedFormatKernel<lumo::imaging::PfRGBA32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile, const ColumnBlurTaskState& state) {
        // Surplus grids are reported and ignored; with nothing to read the tile is left unwritten.
        if (tile.grids.size() != 1 || tile.inputRects.empty() || tile.inputOrigins.empty()) {
            LUMO_FAIL("sources.size() == 1");
            if (tile.grids.empty() || tile.inputRects.empty() || tile.inputOrigins.empty()) {
                return;
            }
        }
        const int width = columnWidth(*tile.data);
        const float sigma = sigmaOf(*tile.data);
        const Recti dst = tile.info.tileRect;
        SourceRow row(tile.grids[0], tile.inputRects[0], tile.inputOrigins[0]);
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<lumo::imaging::PfRGBA16F>();
        const int columns = std::min(dst.width(), tile.result->width());
        const int rows = std::min(dst.height(), tile.result->height());
        for (int y = 0; y < rows; ++y) {
            row.load(dst.mins.y + y);
            lumo::imaging::half* line = out->line(y);
            for (int i = 0; i < columns; ++i) {
                const int x = dst.mins.x + i;
                float acc[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                float norm = 0.0f;
                if (state.kernelType == ColumnBlurFilterBaseCPU::Box) {
                    boxTaps(row, x, width, sigma, state.left, acc, norm);
                } else {
                    gaussianTaps(row, x, width, sigma, state.left,
                                 state.kernelType == ColumnBlurFilterBaseCPU::OffsetGaussian, acc,
                                 norm);
                }
                for (int c = 0; c < 3; ++c) {
                    line[4 * i + c] = lumo::imaging::floatToHalf(acc[c] / norm);
                }
                line[4 * i + 3] = lumo::imaging::floatToHalf(1.0f);
            }
        }
    }
};

// Defined here, where the kernel is complete; the header only declares it.
ColumnBlurFilterBaseCPU::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
