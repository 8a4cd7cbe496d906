/*
 * Builds two chains over one selected channel and makes the end of one of them the result. The
 * first divides the left blur by the plain blur and passes the ratio through _lemming; the second
 * weights the bins by _identityScale, blurs them and divides by the same plain blur. _select and
 * _blur thus serve both chains. Parameters set on this filter are passed on to the inner nodes,
 * and parameterChanged moves the result between the chains.
 */
#include "plugin/sorrel/src/common/filtering/qby_filters/TransferFunctionsFromHistogramsFilter.h"

#include "filters/ColumnBlurFilters.h"
#include "filters/ColumnIdentityScaleFilter.h"
#include "filters/ColumnLemmingFilter.h"
#include "filters/DivideFilters.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/SelectChannelFilter.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

TransferFunctionsFromHistogramsFilter::TransferFunctionsFromHistogramsFilter(bool cacheTiles)
    : CombinedFilter(64, false) {
    addSource(String("histogram"));
    _select = Filter::makeSharedFilter(new SelectChannelFilter(cacheTiles));
    _blur = Filter::makeSharedFilter(new lumo::filtering::ColumnBlurFilterCPU(cacheTiles, 1));
    _leftBlur =
        Filter::makeSharedFilter(new lumo::filtering::ColumnLeftBlurFilterCPU(cacheTiles, 1));
    _firstRatio = Filter::makeSharedFilter(new lumo::filtering::DivideFilter(cacheTiles));
    _lemming = Filter::makeSharedFilter(new lumo::filtering::ColumnLemmingFilter(cacheTiles));
    connectInput(_select, String("inputImage"), 0);
    connect(_blur, String("inputImage"), _select);
    connect(_leftBlur, String("inputImage"), _select);
    connect(_firstRatio, String("numerator"), _leftBlur);
    connect(_firstRatio, String("denominator"), _blur);
    connect(_lemming, String("inputImage"), _firstRatio);

    _identityScale =
        Filter::makeSharedFilter(new lumo::filtering::ColumnIdentityScaleFilter(cacheTiles));
    _scaledBlur = Filter::makeSharedFilter(new lumo::filtering::ColumnBlurFilterCPU(cacheTiles, 1));
    _secondRatio = Filter::makeSharedFilter(new lumo::filtering::DivideFilter(cacheTiles));
    connect(_identityScale, String("inputImage"), _select);
    connect(_scaledBlur, String("inputImage"), _identityScale);
    connect(_secondRatio, String("numerator"), _scaledBlur);
    // Numerator and denominator are blurred in the same way, so the count of pixels cancels out
    // and a weighted mean of the bin positions remains: a blurred weighted sum of 3 over a blurred
    // count of 4 gives 0.75.
    connect(_secondRatio, String("denominator"), _blur);

    const float mode = 1.0f;
    const float lastMode = 7.0f;
    addParameter(String("sinterStrucLscMode"), 1, &mode, &mode, &lastMode, true);
    mapParameter(String("selectedChannel"), _select);
    for (const lumo::filtering::SharedFilter& blur : {_blur, _leftBlur, _scaledBlur}) {
        mapParameter(String("histogramWidth"), blur);
    }
    // The limiter knows the setting under another name. Mapping it from the same outer parameter
    // keeps its columns as wide as those of the blurs.
    mapParameter(String("histogramWidth"), _lemming, String("columnWidth"));
    // The three blurs have to share one sigma2, because each ratio divides one of them by another;
    // with different widths the quotients would no longer be normalised.
    for (const lumo::filtering::SharedFilter& blur : {_blur, _leftBlur, _scaledBlur}) {
        mapParameter(String("sigma2"), blur);
    }
    mapParameter(String("maxDeriv"), _lemming);
    mapParameter(String("lemmingType"), _lemming);
    // Matches the default mode of 1.
    setResultFilter(_lemming);
}

// Releases the nodes from the ends of both chains back to their start, each one before the nodes
// it reads; _select, on which both chains rest, goes last.
TransferFunctionsFromHistogramsFilter::~TransferFunctionsFromHistogramsFilter() {
    _secondRatio = lumo::filtering::SharedFilter();
    _scaledBlur = lumo::filtering::SharedFilter();
    _identityScale = lumo::filtering::SharedFilter();
    _lemming = lumo::filtering::SharedFilter();
    _firstRatio = lumo::filtering::SharedFilter();
    _leftBlur = lumo::filtering::SharedFilter();
    _blur = lumo::filtering::SharedFilter();
    _select = lumo::filtering::SharedFilter();
}

void TransferFunctionsFromHistogramsFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    if (!(parameterName(pidx) == String("sinterStrucLscMode"))) {
        return;
    }
    const float mode = parameterValues(pidx)[0];
    // Mode 2 selects the second chain, for example, and so does a fractional value such as 1.5.
    setResultFilter(mode == 1.0f || mode == 6.0f ? _lemming : _secondRatio);
}

}  // namespace sorrel
}  // namespace lumo
