/*
 * Wires up a graph with six levels, one per tile size, and then only chooses which node delivers
 * the result. On each level a histogram source feeds _transfer, whose transfer functions go with
 * the shared image into three tile transfer nodes. The mode parameter acts in two places: mapped
 * to the _transfer filters it selects their estimator, and in parameterChanged it selects the tile
 * transfer node that belongs to it. The level index ties together the histogram source, the tile
 * size and the nodes.
 */
#include "plugin/sorrel/src/common/filtering/qby_filters/LscAndSinterLaneFilter.h"

#include <string>

#include "filters/TileTransferFullResolutionFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/TransferFunctionsFromHistogramsFilter.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

namespace {

constexpr uint32_t kStructureStep = 2;
// The tile transfer writes one 16-bit channel.
constexpr int32_t kSingleChannel = 1;

SharedFilter tileTransfer(uint32_t flags) {
    return Filter::makeSharedFilter(
        new lumo::filtering::TileTransferFullResolutionFilter(flags, kSingleChannel, true));
}

}  // namespace

// The sizes are not in ascending order: levels 4 and 5 are the two smallest. The position is the
// value of "tileSizeLevel" and the number of the histogram source, so a reordering has to be
// matched by whoever connects the histograms.
const float LscAndSinterLaneFilter::kTileSizes[kLevels] = {0.02f, 0.05f, 0.1f, 0.2f, 0.01f, 0.005f};

LscAndSinterLaneFilter::LscAndSinterLaneFilter(bool) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    for (int k = 0; k < kLevels; ++k) {
        // The text lives in a temporary std::string that is gone after this statement, so a String
        // merely pointing to it would dangle.
        addSource(String(("histogram" + std::to_string(k)).c_str(), lumo::text::MrmCopy));
    }
    for (int k = 0; k < kLevels; ++k) {
        _transfer[k] = Filter::makeSharedFilter(new TransferFunctionsFromHistogramsFilter(true));
    }
    for (int k = 0; k < kLevels; ++k) {
        _a[k] = tileTransfer(0);
        _c[k] = tileTransfer(0);
        // Only _b gets the structure step. _a and _c are built and connected alike and differ in
        // the modes that select them.
        _b[k] = tileTransfer(kStructureStep);
    }
    for (int k = 0; k < kLevels; ++k) {
        // Source 0 is the image, so histogram k is source k + 1.
        connectInput(_transfer[k], String("histogram"), k + 1);
    }
    for (int k = 0; k < kLevels; ++k) {
        for (const SharedFilter& node : {_a[k], _b[k], _c[k]}) {
            connectInput(node, String("inputImage"), 0);
            connect(node, String("transferFunctions"), _transfer[k]);
        }
    }
    const float zero = 0.0f;
    const float last = float(kLevels - 1);
    addParameter(String("tileSizeLevel"), 1, &zero, &zero, &last, true);
    for (const char* name : {"sinterStrucLscMode", "selectedChannel", "histogramWidth"}) {
        for (const SharedFilter& transfer : _transfer) {
            mapParameter(String(name), transfer);
        }
    }
    for (const SharedFilter& transfer : _transfer) {
        for (const char* name : {"sigma2", "maxDeriv", "lemmingType"}) {
            mapParameter(String(name), transfer);
        }
    }
    for (const char* name : {"originalWidth", "originalHeight", "selectedChannel"}) {
        for (int k = 0; k < kLevels; ++k) {
            for (const SharedFilter& node : {_a[k], _b[k], _c[k]}) {
                mapParameter(String(name), node);
            }
        }
    }
    for (int k = 0; k < kLevels; ++k) {
        for (const SharedFilter& node : {_a[k], _b[k], _c[k]}) {
            node->writeLock()->setParameter(String("tileSize"), kTileSizes[k], kTileSizes[k]);
        }
    }
    // Fits the starting values, mode 1 and level 0, until parameterChanged runs.
    setResultFilter(_a[0]);
}

LscAndSinterLaneFilter::~LscAndSinterLaneFilter() {
    // Nodes that read others are released first: the tile transfers, then the transfer functions
    // they take as input.
    for (int k = kLevels - 1; k >= 0; --k) {
        _c[k] = SharedFilter();
        _b[k] = SharedFilter();
        _a[k] = SharedFilter();
    }
    for (int k = kLevels - 1; k >= 0; --k) {
        _transfer[k] = SharedFilter();
    }
}

void LscAndSinterLaneFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    if (!(name == String("sinterStrucLscMode")) && !(name == String("tileSizeLevel"))) {
        return;
    }
    const float mode = parameterValues(String("sinterStrucLscMode"))[0];
    const float level = parameterValues(String("tileSizeLevel"))[0];
    int k = -1;
    for (int i = 0; i < kLevels; ++i) {
        // Compares exactly, so a level such as 2.5 matches nothing and the present result stays.
        if (level == float(i)) {
            k = i;
        }
    }
    if (k < 0) {
        return;
    }
    // A mode outside the listed values also leaves the result as it is. Mode 7 with level 2, for
    // example, selects _b[2], the structure step at tile size 0.1.
    if (mode == 1.0f || mode == 6.0f) {
        setResultFilter(_a[k]);
    } else if (mode == 2.0f || mode == 7.0f) {
        setResultFilter(_b[k]);
    } else if (mode == 3.0f || mode == 4.0f || mode == 5.0f) {
        setResultFilter(_c[k]);
    }
}

}  // namespace sorrel
}  // namespace lumo
