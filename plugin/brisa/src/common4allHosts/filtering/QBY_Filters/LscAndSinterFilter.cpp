/*
 * Assembles the local contrast engine as a graph: two lanes work on "originalImage" and the
 * histograms, the mix joins them with "inputImage", and the gradient fix compares the mix with
 * "inputImage". The constructor makes the nodes, connects them and forwards the public parameters,
 * some of them to several nodes at once. After that the only decision left at run time is in
 * parameterChanged, which picks the mix or the gradient fix as the result.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

#include <string>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaGradfixFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixFilter.h"
#include "plugin/sorrel/src/common/filtering/LscAndSinterCpFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/LscAndSinterLaneFilter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

namespace {

// Callers pass temporary strings whose characters die at the end of the statement, so the result
// must not point into them.
String named(const std::string& name) {
    return String(name.c_str(), lumo::text::MrmCopy);
}

// The order is fixed, since connections elsewhere use the indices: 0 is "inputImage", 1 is
// "originalImage", and 2 to 7 are the histograms.
void addEngineSources(lumo::filtering::FilterData& data) {
    data.addSource(String("inputImage"));
    data.addSource(String("originalImage"));
    for (int k = 0; k < 6; ++k) {
        data.addSource(named("histogram" + std::to_string(k)));
    }
}

}  // namespace

SharedFilter LscAndSinterFilter::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new LscAndSinterFilter(cacheTiles));
}

// The graph must have no sources yet: the loop takes its sources 0 to 7 to be the ones just added
// and feeds each to the engine's source of that name.
void LscAndSinterFilter::feedFrom(CombinedFilter& graph, const SharedFilter& engine) {
    addEngineSources(graph);
    for (int32_t i = 0; i < 8; ++i) {
        graph.connectInput(engine, graph.sourceName(uint32_t(i)), i);
    }
    for (const char* name : {"originalWidth", "originalHeight"}) {
        graph.mapParameter(String(name), engine);
    }
}

LscAndSinterFilter::LscAndSinterFilter(bool) : CombinedFilter(0, false) {
    addEngineSources(*this);

    _lane0 = Filter::makeSharedFilter(new lumo::sorrel::LscAndSinterLaneFilter(true));
    _lane1 = Filter::makeSharedFilter(new lumo::sorrel::LscAndSinterLaneFilter(true));
    _mix = Filter::makeSharedFilter(new LscAndSinterMixFilter(true));
    _gradientFix = Filter::makeSharedFilter(new BrisaGradfixFilter(3, 0, 1));

    // Lanes read source 1, the original image, while the mix and the gradient fix read source 0.
    // An effect can therefore feed an already changed image without altering what the lanes
    // analyse.
    const SharedFilter lanes[2] = {_lane0, _lane1};
    for (const SharedFilter& lane : lanes) {
        connectInput(lane, String("inputImage"), 1);
        for (int k = 0; k < 6; ++k) {
            connectInput(lane, named("histogram" + std::to_string(k)), 2 + k);
        }
    }
    connectInput(_mix, String("inputImage"), 0);
    connect(_mix, String("lane0"), _lane0);
    connect(_mix, String("lane1"), _lane1);
    connectInput(_gradientFix, String("inputImage"), 0);
    connect(_gradientFix, String("processedImage"), _mix);

    // Publishes a lane parameter twice with the lane number appended: "tileSizeLevel1" here drives
    // "tileSizeLevel" of lane 1.
    const auto perLane = [&](const char* base) {
        for (int i = 0; i < 2; ++i) {
            mapParameter(named(base + std::to_string(i)), lanes[i], String(base));
        }
    };
    perLane("sinterStrucLscMode");
    perLane("tileSizeLevel");
    perLane("selectedChannel");
    // One public "histogramWidth" serves both lanes, which share the same six histograms.
    mapParameter(String("histogramWidth"), _lane0);
    mapParameter(String("histogramWidth"), _lane1);

    // The forwarding copies no value when it is made: the lanes get the curve's value of the
    // default directly.
    const float sigma = 40.0f;
    const float low = 0.5f;
    const float high = 200.0f;
    // The public sigma is declared here rather than taken from the lanes, because its value and
    // the lanes' value differ by the laneSigma curve.
    for (int i = 0; i < 2; ++i) {
        addParameter(named("sigma2" + std::to_string(i)), 1, &sigma, &low, &high);
        lanes[i]->writeLock()->setParameter(String("sigma2"),
                                            lumo::sorrel::LscAndSinterCpFilter::laneSigma(sigma));
    }
    // Only the first component goes through the curve; the other three pass unchanged.
    const Transform toLane([](const Values& v) {
        return Values{lumo::sorrel::LscAndSinterCpFilter::laneSigma(v[0]), v[1], v[2], v[3]};
    });
    mapParameter(String("sigma20"), _lane0, String("sigma2"), toLane);
    mapParameter(String("sigma21"), _lane1, String("sigma2"), toLane);

    perLane("maxDeriv");
    perLane("lemmingType");
    for (const char* name : {"originalWidth", "originalHeight"}) {
        for (const SharedFilter& lane : lanes) {
            mapParameter(String(name), lane);
        }
    }
    mapParameter(String("originalWidth"), _gradientFix);

    // The channel and mode names were already forwarded to the lanes above; mapping them here as
    // well keeps the mix in step with how each lane was computed.
    for (const char* name :
         {"strength0",           "strength0_hi",        "strength0_med",    "strength0_low",
          "strength1",           "strength1_hi",        "strength1_med",    "strength1_low",
          "strengthFactor",      "totalStrength",       "selectedChannel0", "selectedChannel1",
          "sinterStrucLscMode0", "sinterStrucLscMode1", "brightness",       "contrast",
          "saturation",          "boostShadows",        "boostHighlights",  "protectShadows",
          "protectHighlights"}) {
        mapParameter(String(name), _mix);
    }

    for (const char* name : {"modifier_A", "modifier_B", "modifier_C", "modifier_D"}) {
        mapParameter(String(name), _gradientFix);
    }
    // The gradient fix calls this "strength"; the public name keeps it apart from the lane
    // strengths.
    mapParameter(String("csStrength"), _gradientFix, String("strength"));
    mapParameter(String("deltaT"), _gradientFix);
    mapParameter(String("numberOfTimesteps"), _gradientFix);

    // Set on the node itself; an owner can still change it through the engine's parameter, as the
    // key graphs do with 4.
    _gradientFix->writeLock()->setParameter(String("numberOfTimesteps"), 2.0f);
    // With a zero "deltaT" the engine starts without the gradient fix, in line with the mix being
    // made the result on the next line.
    setParameter(String("deltaT"), 0.0f);
    setResultFilter(_mix);
}

// The members go in reverse order: the gradient fix, the mix, lane 1, lane 0.
LscAndSinterFilter::~LscAndSinterFilter() = default;

// Chooses the result node again when "deltaT" or "csStrength" changes; other parameters cannot
// affect the choice and return early.
void LscAndSinterFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    if (pidx != parameterIndex(String("deltaT"), false) &&
        pidx != parameterIndex(String("csStrength"), false)) {
        return;
    }
    const float* deltaT = parameterValues(String("deltaT"));
    const float* strength = parameterValues(String("csStrength"));
    // A missing parameter counts as zero. With "csStrength" 1 and "deltaT" 30 the gradient fix is
    // the result, and setting either to 0 brings back the mix.
    const bool fixed = deltaT && strength && deltaT[0] != 0.0f && strength[0] != 0.0f;
    const SharedFilter& wanted = fixed ? _gradientFix : _mix;
    // The result is replaced only when it really changes, so moving "deltaT" from 30 to 20 leaves
    // the graph as it is.
    if (resultFilter() != wanted) {
        setResultFilter(wanted);
    }
}

}  // namespace pluginfilter
}  // namespace lumo
