/*
 * Builds a graph that turns tile histograms into transfer functions and, unless only these are
 * wanted, applies them to the input image. The histogram columns are blurred twice, once as they
 * are and once after scaling, and the quotient of the two blurs is the transfer-function image.
 * The constructor creates the stages, wires them, picks the result and then routes the parameters.
 */
#include "filters/LSCFilter.h"

#include "filters/ColumnBlurFilters.h"
#include "filters/ColumnIdentityScaleFilter.h"
#include "filters/DivideFilters.h"
#include "filters/HistogramWidthMapping.h"
#include "filters/TileHistogramFilter.h"
#include "filters/TileTransferFunctionFilter.h"

namespace lumo {
namespace filtering {

LSCFilter::LSCFilter(bool cacheTiles, uint32_t resultKind) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    const TileHistogramGSFilter::DefaultMetrics metrics;
    _histogram =
        TileHistogramGSSwitchFilter::create(true, lumo::imaging::PfRGBA8, &metrics, nullptr);
    _scaled = Filter::makeSharedFilter(new ColumnIdentityScaleFilter(false));
    _blurred = Filter::makeSharedFilter(new ColumnBlurFilterCPU(false, 0));
    _blurredScaled = Filter::makeSharedFilter(new ColumnBlurFilterCPU(false, 0));
    // The caller's caching flag goes to this stage and the transfer stage, the two that can become
    // the result.
    _divide = Filter::makeSharedFilter(new DivideFilter(cacheTiles));
    _transfer = Filter::makeSharedFilter(
        new TileTransferFunctionFilter(resultKind == 1 ? 2 : 1, 1, cacheTiles));

    connectInput(_histogram, String("inputImage"), 0);
    connect(_scaled, String("inputImage"), _histogram);
    connect(_blurred, String("inputImage"), _histogram);
    connect(_blurredScaled, String("inputImage"), _scaled);
    connect(_divide, String("numerator"), _blurredScaled);
    connect(_divide, String("denominator"), _blurred);
    connectInput(_transfer, String("inputImage"), 0);
    connect(_transfer, String("transferFunctions"), _divide);
    setResultFilter(resultKind > 1 ? _divide : _transfer);

    mapHistogramWidth(*this, {{_histogram, String()},
                              {_scaled, String("columnWidth")},
                              {_blurred, String()},
                              {_blurredScaled, String()},
                              {_transfer, String()}});
    // Both blurs need the same sigma2: the quotient is a weighted mean only while numerator and
    // denominator carry the same weights.
    mapParameter(String("sigma2"), _blurred);
    mapParameter(String("sigma2"), _blurredScaled);
    // The transfer stage must divide the image into the same tiles as the histogram, or a pixel
    // would meet another tile's function.
    mapParameter(String("tileSize"), _histogram);
    mapParameter(String("tileSize"), _transfer);
    mapParameter(String("rgbMode"), _histogram);
    mapParameter(String("structureStrength"), _transfer);
    mapParameter(String("structureSpread"), _transfer);
}

}  // namespace filtering
}  // namespace lumo
