/*
 * Wires five nodes into one filter: two lanes work on the original image and its histograms, a fix
 * per lane sets the lane's output against the working image, and the mix joins both fixed lanes
 * with the working image. The constructor first declares the sources, then creates and connects
 * the nodes, and then maps the outer parameters onto them. The connections name the outer sources
 * by number, so they depend on the order of declaration.
 */
#include "plugin/sorrel/src/common/filtering/LscAndSinterCpFilter.h"

#include <string>

#include "filters/GradfixFilter.h"
#include "plugin/sorrel/src/common/filtering/LscAndSinterMixCpFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/LscAndSinterLaneFilter.h"

namespace lumo {
namespace sorrel {

using lumo::filtering::CombinedFilter;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

namespace {

String named(const std::string& name) {
    return String(name.c_str(), lumo::text::MrmCopy);
}

// What a lane gets for the outer default of 40.
constexpr float kDefaultLaneSigma = 8.320803f;

}  // namespace

// Bends the range 0.5 to 200 by squaring while both ends stay in place. For 40, t = 39.5 / 199.5 =
// 0.198, and t * t * 199.5 + 0.5 = 8.32; for the middle, 100.25, the result is 50.375.
float LscAndSinterCpFilter::laneSigma(float s) {
    const float t = (s - 0.5f) / 199.5f;
    return t * t * 199.5f + 0.5f;
}

LscAndSinterCpFilter::LscAndSinterCpFilter(bool cacheTiles) : CombinedFilter(64, false) {
    // The order fixes the numbers used by connectInput below: 0 the working image, 1 the original,
    // 2 to 7 the histograms, 8 "ssbImage" and 9 "cpParameterImage".
    addSource(String("inputImage"));
    addSource(String("originalImage"));
    for (int k = 0; k < 6; ++k) {
        addSource(named("histogram" + std::to_string(k)));
    }
    addSource(String("ssbImage"));
    addSource(String("cpParameterImage"));

    _lane0 = Filter::makeSharedFilter(new LscAndSinterLaneFilter(cacheTiles));
    _lane1 = Filter::makeSharedFilter(new LscAndSinterLaneFilter(cacheTiles));
    _fix0 = Filter::makeSharedFilter(new lumo::filtering::GradfixFilterCPU(3, 1, cacheTiles));
    _fix1 = Filter::makeSharedFilter(new lumo::filtering::GradfixFilterCPU(3, 1, cacheTiles));
    _mix = Filter::makeSharedFilter(new LscAndSinterMixCpFilter(cacheTiles));

    const SharedFilter lanes[2] = {_lane0, _lane1};
    const SharedFilter fixes[2] = {_fix0, _fix1};
    for (const SharedFilter& lane : lanes) {
        // A lane's "inputImage" is the original image (source 1), whereas the fixes and the mix
        // take the working image (source 0) under the same name.
        connectInput(lane, String("inputImage"), 1);
        for (int k = 0; k < 6; ++k) {
            connectInput(lane, named("histogram" + std::to_string(k)), 2 + k);
        }
    }
    for (int i = 0; i < 2; ++i) {
        connectInput(fixes[i], String("inputImage"), 0);
        connect(fixes[i], String("processedImage"), lanes[i]);
    }
    connectInput(_mix, String("inputImage"), 0);
    connect(_mix, String("lane0"), _fix0);
    connect(_mix, String("lane1"), _fix1);
    connectInput(_mix, String("ssbImage"), 8);
    connectInput(_mix, String("cpParameterImage"), 9);

    // Gives each lane its own outer parameter by appending the lane number: "tileSizeLevel1"
    // outside drives "tileSizeLevel" of lane 1.
    const auto perLane = [&](const char* base) {
        for (int i = 0; i < 2; ++i) {
            mapParameter(named(base + std::to_string(i)), lanes[i], String(base));
        }
    };
    perLane("sinterStrucLscMode");
    perLane("tileSizeLevel");
    perLane("selectedChannel");
    mapParameter(String("histogramWidth"), _lane0);
    mapParameter(String("histogramWidth"), _lane1);

    const float sigma = 40.0f;
    const float low = 0.5f;
    const float high = 200.0f;
    for (int i = 0; i < 2; ++i) {
        addParameter(named("sigma2" + std::to_string(i)), 1, &sigma, &low, &high);
        // Starts the lane at the curve's value for the outer default, so the two agree before
        // anyone changes "sigma20" or "sigma21". If the default of 40 or the curve changes,
        // kDefaultLaneSigma must change too.
        lanes[i]->writeLock()->setParameter(String("sigma2"), kDefaultLaneSigma);
    }
    // Only the first component goes through the curve; the other three pass unchanged.
    const Transform toLane([](const Values& v) {
        return Values{laneSigma(v[0]), v[1], v[2], v[3]};
    });
    mapParameter(String("sigma20"), _lane0, String("sigma2"), toLane);
    mapParameter(String("sigma21"), _lane1, String("sigma2"), toLane);

    perLane("maxDeriv");
    perLane("lemmingType");
    for (const SharedFilter& lane : lanes) {
        mapParameter(String("originalWidth"), lane);
    }
    for (const SharedFilter& lane : lanes) {
        mapParameter(String("originalHeight"), lane);
    }
    for (const SharedFilter& fix : fixes) {
        mapParameter(String("originalWidth"), fix);
    }

    // The channel and mode names were already mapped to the lanes above; mapping them to the mix
    // as well lets one outer value steer both, so a lane and its mixing cannot disagree.
    for (const char* name :
         {"strength0",           "strength0_hi",        "strength0_med",    "strength0_low",
          "strength1",           "strength1_hi",        "strength1_med",    "strength1_low",
          "strengthFactor",      "totalStrength",       "selectedChannel0", "selectedChannel1",
          "sinterStrucLscMode0", "sinterStrucLscMode1", "brightness",       "contrast",
          "saturation",          "boostShadows",        "boostHighlights",  "protectShadows",
          "protectHighlights"}) {
        mapParameter(String(name), _mix);
    }

    // These two settings are constants of this filter and are not offered as outer parameters.
    for (const SharedFilter& fix : fixes) {
        auto locked = fix->writeLock();
        locked->setParameter(String("numberOfTimesteps"), 2.0f);
        locked->setParameter(String("deltaT"), 10.0f);
    }
    mapHandleParameter(String("center"), _mix);
    setResultFilter(_mix);
}

LscAndSinterCpFilter::~LscAndSinterCpFilter() = default;

}  // namespace sorrel
}  // namespace lumo
