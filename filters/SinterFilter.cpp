/*
 * Wires existing filters into graphs and does no pixel work itself. The inner graph takes tile
 * histograms of the input, blurs them in two ways, divides one by the other, limits the quotient
 * and applies it to the input as transfer functions. The dual filter runs two such graphs on the
 * same input and blends both results with the original in a weighted sum.
 */
#include "filters/SinterFilter.h"

#include "filters/ColumnBlurFilters.h"
#include "filters/ColumnLemmingFilter.h"
#include "filters/DivideFilters.h"
#include "filters/HistogramWidthMapping.h"
#include "filters/TileHistogramFilter.h"
#include "filters/TileTransferFunctionFilter.h"
#include "filters/WeightedSumFilter.h"

namespace lumo {
namespace filtering {

// A resultKind of 2 returns the limited transfer functions themselves; any other value returns the
// transformed image, with 0 and non-zero selecting the mode given to the transfer stage. Caching
// is passed to the inner stages except the two blurs.
SinterFilter::SinterFilter(int32_t resultKind, bool cacheTiles) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    const TileHistogramGSFilter::DefaultMetrics metrics;
    _histogram =
        TileHistogramGSSwitchFilter::create(cacheTiles, lumo::imaging::PfRGBA8, &metrics, nullptr);
    _blurred = Filter::makeSharedFilter(new ColumnBlurFilterCPU(false, 0));
    _leftBlurred = Filter::makeSharedFilter(new ColumnLeftBlurFilterCPU(false, 0));
    _divide = Filter::makeSharedFilter(new DivideFilter(cacheTiles));
    _limiter = Filter::makeSharedFilter(new ColumnLemmingFilter(cacheTiles));
    _transfer = Filter::makeSharedFilter(
        new TileTransferFunctionFilter(0, resultKind != 0 ? 1 : 0, cacheTiles));

    connectInput(_histogram, String("inputImage"), 0);
    connect(_blurred, String("inputImage"), _histogram);
    connect(_leftBlurred, String("inputImage"), _histogram);
    connect(_divide, String("numerator"), _leftBlurred);
    connect(_divide, String("denominator"), _blurred);
    connect(_limiter, String("inputImage"), _divide);
    connectInput(_transfer, String("inputImage"), 0);
    connect(_transfer, String("transferFunctions"), _limiter);
    setResultFilter(resultKind == 2 ? _limiter : _transfer);

    mapHistogramWidth(*this, {{_histogram, String()},
                              {_blurred, String()},
                              {_leftBlurred, String()},
                              {_transfer, String()},
                              {_limiter, String("columnWidth")}});
    // Both blurs must share sigma2, as their results are divided by each other; likewise the
    // histogram and transfer stages share tileSize so that they agree on the tiles.
    mapParameter(String("sigma2"), _blurred);
    mapParameter(String("sigma2"), _leftBlurred);
    mapParameter(String("tileSize"), _histogram);
    mapParameter(String("tileSize"), _transfer);
    for (const char* name : {"maxDeriv", "maxDerivLeft", "maxDerivRight", "lemmingType"}) {
        mapParameter(String(name), _limiter);
    }
}

DualSinterFilter::DualSinterFilter(int32_t resultKind, bool cacheTiles)
    : CombinedFilter(0, false),
      _first(Filter::makeSharedFilter(new SinterFilter(resultKind, cacheTiles))),
      _second(Filter::makeSharedFilter(new SinterFilter(resultKind, cacheTiles))),
      _sum(Filter::makeSharedFilter(new WeightedSumFilter(3, cacheTiles))) {
    addSource(String("inputImage"));
    // Set once on the inner filter and not mapped, so it is not among the parameters offered here.
    _sum->writeLock()->setParameter(String("normalize"), 1.0f);
    connectInput(_first, String("inputImage"), 0);
    connectInput(_second, String("inputImage"), 0);
    connectInput(_sum, String("source0"), 0);
    connect(_sum, String("source1"), _first);
    connect(_sum, String("source2"), _second);
    setResultFilter(_sum);
    // The outer and inner numbers are shifted by one because source0 is the original image:
    // sourceWeight_0 drives sourceWeight1, the weight of _first.
    mapParameter(String("originalWeight"), _sum, String("sourceWeight0"));
    mapParameter(String("sourceWeight_0"), _sum, String("sourceWeight1"));
    mapParameter(String("sigma2_0"), _first, String("sigma2"));
    mapParameter(String("tileSize_0"), _first, String("tileSize"));
    mapParameter(String("sourceWeight_1"), _sum, String("sourceWeight2"));
    mapParameter(String("sigma2_1"), _second, String("sigma2"));
    mapParameter(String("tileSize_1"), _second, String("tileSize"));
}

}  // namespace filtering
}  // namespace lumo
