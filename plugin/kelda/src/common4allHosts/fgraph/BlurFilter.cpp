/*
 * Blurs a luminance image with a strength set by radiusParam. BlurFilterS does the blur itself:
 * its task turns the parameter and the image size into a sigma and then copies, runs a direct
 * Gaussian in parallel bands, or runs three box means. BlurFilterH builds on it by blurring a
 * small image and scaling the result to the size of its first input. Library errors travel as
 * return codes up to Task::compute, which turns them into exceptions.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/BlurFilter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "imaging/Image.h"
#include "lbase/blur/lbGaussianBlur.h"
#include "lbase/blur/lbGaussianBlurBoxFilter.h"
#include "lbase/lbCopy.h"
#include "lbase/lbResample.h"
#include "lbase/lbTile.h"
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/PoolBands.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ScaleFilter.h"

namespace lumo::kelda {

namespace {

using filtering::FilterData;

const FilterData::String kLuminanceImage("luminanceImage");
const FilterData::String kMiiDataImage("miidataimg");
const FilterData::String kSmallImage("smallImageForBlur");
const FilterData::String kRadiusParam("radiusParam");

void addRadiusParameter(FilterData& data) {
    const filtering::ParameterSpec rows[] = {{"radiusParam", 0.5f, 0.0f, 1.0f, false}};
    filtering::addParameters(data, rows);
}

// Destroys its set at the end of the scope, so the early returns in boxBlur release what they
// created. Code that destroys the set itself must also null the pointer, or it would be destroyed
// twice.
struct SetDeleter {
    lbTileSet* set = nullptr;
    ~SetDeleter() {
        if (set) {
            lbDestroyTileSet(set);
        }
    }
};

// Three box means over integral images into the destination.
lbError boxBlur(lbTileSet* source, lbTileSet* destination, int32_t w, int32_t h, double sigma) {
    const lbRect rect{0, 0, w, h};
    SetDeleter whole, integral;
    lbError rc = lbCreateTileSet(&rect, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY, LB_BITMAP_INTERLEAVED,
                                 w, h, &whole.set, 32);
    if (rc != LB_ERROR_NONE) {
        LUMO_FAIL("0");
        return rc;
    }
    rc = lbCopyTileSet2TileSet(source, nullptr, 0, 0, whole.set);
    if (rc != LB_ERROR_NONE) {
        LUMO_FAIL("0");
        return rc;
    }
    rc = lbCreateIntegralImageTileSet(whole.set, w, h, &integral.set);
    if (rc != LB_ERROR_NONE) {
        LUMO_FAIL("0");
        return rc;
    }
    rc = lbIntegralImageTileSet2TileSet(whole.set, integral.set, nullptr, nullptr);
    // The copy is needed for the first integral image alone, so its memory is released before the
    // passes run.
    lbDestroyTileSet(whole.set);
    whole.set = nullptr;
    const int32_t m = boxHalfWidthForSigma(sigma);
    // The first pass uses the integral image built from the source; the next two rebuild it from
    // the destination. A mean reads the integral image and not the destination, so the destination
    // can be overwritten in place. Repeated box means approach a Gaussian, and with integral
    // images their cost does not grow with the box width.
    for (int pass = 0; pass < 3 && rc == LB_ERROR_NONE; ++pass) {
        if (pass > 0) {
            rc = lbIntegralImageTileSet2TileSet(destination, integral.set, nullptr, nullptr);
        }
        if (rc == LB_ERROR_NONE) {
            rc = lbBoxMeanTileSet2TileSet(integral.set, m, m, destination, nullptr, nullptr);
        }
    }
    return rc;
}

// The direct Gaussian of the destination rectangle in bands of rows on the pool. Each band wraps
// the tiles in library tiles of its own (their lock counts are not shared between threads) and
// blurs its rows from the whole source, so every pixel gets the bits of the whole-image blur.
lbError gaussianInBands(const filtering::InputTileGrid& input,
                        const filtering::OutputTileGrid& output, const lbRect& rect, double sigma) {
    // Sets the band height: a border of 10 gives the minimum of 64 rows, a border of 30 gives 120.
    int32_t border = 0;
    const lbError borderRc = lbGaussianBlurGetRequiredBorder(&border, sigma);
    if (borderRc != LB_ERROR_NONE) {
        return borderRc;
    }
    // Keeps the first error that a band reports; the exchange succeeds only while the value is
    // still LB_ERROR_NONE.
    std::atomic<int> failure{LB_ERROR_NONE};
    // Bands several borders high keep the rows blurred twice, where bands meet, few.
    forEachBand(rect.height, std::max<int64_t>(64, 4 * int64_t(border)),
                [&](int64_t first, int64_t end) {
                    lbTileSet* raw = nullptr;
                    lbwrap::check(lbwrap::createTileSet(input, &raw, 0, 0, imaging::PfR32F));
                    const lbwrap::TileSetPtr source = lbwrap::adoptTileSet(raw);
                    lbwrap::check(lbwrap::createTileSet(output, &raw, 0, 0, imaging::PfR32F));
                    const lbwrap::TileSetPtr destination = lbwrap::adoptTileSet(raw);
                    // Bands count from 0 inside the rectangle, so its origin is added: with rect.y
                    // = 100, band rows 64 to 128 are image rows 164 to 228.
                    const lbwrap::Rect rows(rect.x, rect.y + int32_t(first), rect.width,
                                            int32_t(end - first));
                    const lbError rc = lbGaussianBlurTileSet2TileSet(
                        source.get(), lbwrap::getTileSetCutout(destination, rows).get(), sigma);
                    // A fresh variable for each band, because a failed exchange overwrites it with
                    // the stored code.
                    int none = LB_ERROR_NONE;
                    if (rc != LB_ERROR_NONE) {
                        failure.compare_exchange_strong(none, rc);
                    }
                });
    return lbError(failure.load());
}

}  // namespace

int32_t boxHalfWidthForSigma(double sigma) {
    // For sigma = 30 the width is 56.4 + 0.5, cut to 56, and the half width is 28.
    const double width = std::sqrt(2.0 * 3.141592653589793) * (0.75 * sigma) + 0.5;
    // Converting a double beyond the int32_t range is undefined, so large widths, and NaN, for
    // which the comparison is false, take the fixed value.
    return width < 2.0e9 ? int32_t(width) / 2 : 1000000000;
}

BlurFilterS::BlurFilterS() : SimpleFilter(0, true) {
    // The order of the sources fixes their index: compute reads the luminance image as inputs[0].
    addSource(kLuminanceImage);
    addSource(kMiiDataImage);
    addRadiusParameter(*this);
}

// Sets up the image without blurring anything; the pixels come from Task::compute. With no sources
// or a null first one the result is a null pointer.
filtering::ImagePtr BlurFilterS::createResultImage(
    const std::vector<filtering::ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return filtering::ImagePtr();
    }
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize());
    return imaging::Image::create(source->selfRef());
}

util::SharedPtr<filtering::FilterTask> BlurFilterS::ImageSource::createTask(
    const filtering::FilterTaskInfo& info) {
    return util::SharedPtr<filtering::FilterTask>(
        new Task(this, static_cast<const SimpleFilter::TaskInfo&>(info)));
}

void BlurFilterS::Task::compute(const filtering::OutputTileGrid& destinationTiles,
                                const std::vector<filtering::InputTileGrid>& inputs,
                                const filtering::FilterDataPtr& data) {
    if (inputs.empty() || info().inputs.empty() || !info().inputs[0].image) {
        throw lbwrap::LBException(LB_ERROR_NULL_ARGUMENT);
    }
    // This is the size of the image being blurred, which inside BlurFilterH is the small image and
    // not the target.
    const math::Vec2i size = info().inputs[0].image->size();
    const float radius = std::min(std::max(data->parameterValues(kRadiusParam)[0], 0.0f), 1.0f);
    const double sigma = blurRadiusFromParam(size.x, size.y, radius);
    lbTileSet* raw = nullptr;
    lbwrap::check(lbwrap::createTileSet(inputs[0], &raw, 0, 0, imaging::PfR32F));
    // Takes over the set before raw is used again for the destination.
    const lbwrap::TileSetPtr source = lbwrap::adoptTileSet(raw);
    lbwrap::check(lbwrap::createTileSet(destinationTiles, &raw, 0, 0, imaging::PfR32F));
    const lbwrap::TileSetPtr destination = lbwrap::adoptTileSet(raw);
    lbError rc;
    // A sigma of 0.005 is copied, 0.2 is raised to 0.5 for the direct Gaussian, and 30 or more
    // goes to the box means, since the direct Gaussian grows more costly with sigma.
    if (sigma < double(0.01f)) {
        rc = lbCopyTileSet2TileSet(source.get(), nullptr, 0, 0, destination.get());
    } else if (sigma < 30.0) {
        rc = gaussianInBands(inputs[0], destinationTiles, destination->rect, std::max(sigma, 0.5));
    } else {
        rc = boxBlur(source.get(), destination.get(), size.x, size.y, sigma);
    }
    if (rc == LB_ERROR_NONE) {
        return;
    }
    // Cancelling is an expected outcome and is not reported, but it still leaves through the
    // exception below, so that a partly written destination does not pass for a result.
    if (rc != LB_ERROR_CANCELLED) {
        LUMO_FAIL("rc == LB_ERROR_CANCELLED");
    }
    if (rc == LB_ERROR_OUT_OF_MEMORY) {
        throw std::bad_alloc();
    }
    throw lbwrap::LBException(rc);
}

BlurFilterH::BlurFilterH() : CombinedFilter(0, false) {
    addSource(kLuminanceImage);
    addSource(kMiiDataImage);
    addSource(kSmallImage);
    _blur = makeSharedFilter(new BlurFilterS());
    _scale =
        makeSharedFilter(new ScaleFilter1f(imaging::preferredCPUTileSize(), LB_FILTER_TRIANGLE));
    // The numbers are positions in the addSource order above: input 2, the small image, becomes
    // the blur's luminance image, and input 0 gives the scaler its target size.
    connectInput(_blur, kLuminanceImage, 2);
    connectInput(_blur, kMiiDataImage, 1);
    connect(_scale, FilterData::String("anyImage"), _blur);
    connectInput(_scale, FilterData::String("targetSizeImage"), 0);
    setResultFilter(_scale);
    // A radius set on this filter reaches the inner blur through this mapping.
    mapParameter(kRadiusParam, _blur);
}

}  // namespace lumo::kelda
