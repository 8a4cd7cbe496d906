/*
 * Wires four filters into one chain, engine to key filter to tone curve to contrast curve, and
 * steers them from a small set of public parameters. A constant Settings record holds what differs
 * between the two effects, so one constructor and one parameterChanged serve both. The constructor
 * connects the nodes, declares the parameters, writes the fixed curves and engine values, and last
 * pushes each declared default through parameterChanged, the same path that later edits take.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/KeyEffect2.h"

#include <vector>

#include "filtering/ParameterTable.h"
#include "filters/LevelsAndCurvesChannel.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/HighKey.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LowKey.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using lumo::filtering::ParameterSpec;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

namespace {

using Point = lumo::filtering::LevelsAndCurvesData::Point;

constexpr int kRGB = 0;
constexpr int kSmartBrightness = 4;

// Parallel to Settings::engine: entry i names the engine parameter that receives engine[i].
// Inserting or moving a name here means doing the same in both settings records.
const char* const kEngineNames[23] = {"sinterStrucLscMode0",
                                      "sinterStrucLscMode1",
                                      "tileSizeLevel0",
                                      "tileSizeLevel1",
                                      "selectedChannel0",
                                      "selectedChannel1",
                                      "sigma20",
                                      "sigma21",
                                      "lemmingType0",
                                      "lemmingType1",
                                      "maxDeriv0",
                                      "maxDeriv1",
                                      "strengthFactor",
                                      "totalStrength",
                                      "brightness",
                                      "contrast",
                                      "csStrength",
                                      "deltaT",
                                      "numberOfTimesteps",
                                      "modifier_A",
                                      "modifier_B",
                                      "modifier_C",
                                      "modifier_D"};

// The curve through the end points (0, 0) and (1, 1) and `points`, without gamma.
lumo::filtering::LevelsAndCurvesData curveThrough(const std::vector<Point>& points) {
    return lumo::filtering::LevelsAndCurvesData(Point(0.0f, 0.0f), Point(1.0f, 1.0f), points.data(),
                                                points.size(), 0.0f);
}

// Each call makes a separate filter, so the tone and contrast curves keep their own channels and
// strengths.
SharedFilter levels() {
    return Filter::makeSharedFilter(new lumo::filtering::LevelsAndCurvesFilter2(true));
}

}  // namespace

// What tells the two graphs apart.
struct KeyGraphFilter::Settings {
    // Selects the key filter, and decides whether "glow" and the key filter's saturation are
    // driven by parameterChanged or left to the key filter.
    bool high;
    // The graph's own parameters in declaration order; Low Key's "glow" is the key filter's.
    std::vector<ParameterSpec> parameters;
    // Name of the public parameter that fades in the tone curve; it must also appear in the
    // parameters list, or the curve's strength is never set from here.
    const char* toneStrength;
    std::vector<Point> tonePoints;
    std::vector<Point> contrastPoints;
    float engine[23];
    // Engine saturation = factor * v - 70.
    float saturationFactor;
};

namespace {

// The tone points lie below the diagonal, 0.4 going to 0.283, so raising "strength_bl" darkens.
// The contrast points push 0.08 down to 0.02 and 0.92 up to 0.98.
const KeyGraphFilter::Settings kHighKey2 = {
    true,
    {{"glow", 0.66f, 0.0f, 1.0f},
     {"strength_gl", 0.16f, 0.0f, 1.0f},
     {"combo_lsc", 0.41667f, 0.0f, 1.0f},
     {"saturation", 0.28f, 0.0f, 1.0f},
     {"strength_bl", 0.0f, 0.0f, 100.0f},
     {"contrast", 86.0f, 0.0f, 100.0f},
     {"protect_shadows", 0.0f, 0.0f, 1.0f},
     {"protect_hilights", 0.0f, 0.0f, 1.0f}},
    "strength_bl",
    {{0.216667f, 0.094445f}, {0.4f, 0.283333f}, {0.566667f, 0.51667f}},
    {{0.08f, 0.02f}, {0.92f, 0.98f}},
    {1, 1, 0, 2, 1, 1, 30, 60, 1, 1, 7, 7, 100, 100, 0, 0, 1, 30, 4, 0.75f, 48, 3, 75},
    100.0f};

// Here the tone points lie above the diagonal, 0.533 going to 0.656, so raising "strength_wh"
// brightens.
const KeyGraphFilter::Settings kLowKey2 = {
    false,
    {{"strength_gl", 0.3f, 0.0f, 1.0f},
     {"combo_lsc", 0.0f, 0.0f, 1.0f},
     {"saturation", 0.7f, 0.0f, 1.0f},
     {"strength_wh", 10.0f, 0.0f, 50.0f},
     {"contrast", 100.0f, 0.0f, 100.0f},
     {"protect_shadows", 0.0f, 0.0f, 1.0f},
     {"protect_hilights", 0.0f, 0.0f, 1.0f}},
    "strength_wh",
    {{0.188889f, 0.194444f}, {0.533333f, 0.655556f}, {0.777778f, 0.938889f}},
    {{0.07f, 0.03f}, {0.92f, 0.98f}},
    {1, 1, 1, 3, 1, 1, 30, 30, 2, 2, 7, 7, 100, 100, 0, 0, 1, 30, 4, 0.75f, 48, 3, 75},
    80.0f};

}  // namespace

// The settings are kept by reference, so they must outlive the graph; both records in use are
// namespace constants.
KeyGraphFilter::KeyGraphFilter(bool cacheTiles, const Settings& settings)
    : CombinedFilter(0, cacheTiles), _settings(settings) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    _key = settings.high ? Filter::makeSharedFilter(new pluginfilter::HighKeyFilter(true))
                         : Filter::makeSharedFilter(new pluginfilter::LowKeyFilter(true));
    _contrast = levels();
    _tone = levels();
    // Declares the eight engine sources on this graph and must come before any other source is
    // added, because feedFrom addresses them by index from 0.
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    connect(_key, String("inputImage"), _engine);
    connect(_tone, String("inputImage"), _key);
    connect(_contrast, String("inputImage"), _tone);
    setResultFilter(_contrast);
    for (const char* name : {"originalWidth", "originalHeight"}) {
        mapParameter(String(name), _contrast);
        mapParameter(String(name), _tone);
    }
    // Low Key declares no "glow" in its settings and exposes the key filter's parameter directly;
    // High Key declares its own and forwards it in parameterChanged.
    if (!settings.high) {
        mapParameter(String("glow"), _key);
    }
    for (const ParameterSpec& p : settings.parameters) {
        addParameter(String(p.name), 1, &p.defaultValue, &p.minimum, &p.maximum, false);
    }
    {
        // The tone curve goes into two channels, the contrast curve below only into RGB. The
        // braces end the write lock before parameterChanged locks the same filter again.
        const auto tone = _tone->writeLock();
        lumo::filtering::setCurveChannel(*tone, kRGB, curveThrough(settings.tonePoints));
        lumo::filtering::setCurveChannel(*tone, kSmartBrightness,
                                         curveThrough(settings.tonePoints));
    }
    lumo::filtering::setCurveChannel(*_contrast->writeLock(), kRGB,
                                     curveThrough(settings.contrastPoints));
    // No later code in this class touches Low Key's key saturation, so this zero stays; High Key's
    // is set from "saturation" instead.
    if (!settings.high) {
        _key->writeLock()->setParameter(String("saturation"), 0.0f);
    }
    {
        // These include "csStrength" 1 and "deltaT" 30, both non-zero, which makes the engine
        // switch its result from the mix to the gradient fix.
        const auto engine = _engine->writeLock();
        for (size_t i = 0; i < 23; ++i) {
            engine->setParameter(String(kEngineNames[i]), settings.engine[i]);
        }
    }
    // Declared defaults reach the inner filters only through this loop, so it runs after all
    // nodes, parameters and fixed values are in place.
    for (const ParameterSpec& p : settings.parameters) {
        parameterChanged(parameterIndex(String(p.name)));
    }
}

KeyGraphFilter::~KeyGraphFilter() = default;

// Translates one public parameter into the inner filters' units, choosing the target by name.
// Names that match no branch, such as "originalWidth", are left to the base class call.
void KeyGraphFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    // Protection goes to the engine as a percentage and the matching boost as half of it: 0.4
    // gives 40 and 20.
    const auto protect = [&](const char* protection, const char* boost) {
        const auto engine = _engine->writeLock();
        engine->setParameter(String(protection), v * 100.0f);
        engine->setParameter(String(boost), (v * 100.0f) * 0.5f);
    };
    if (name == String(_settings.toneStrength)) {
        _tone->writeLock()->setParameter(String("strength"), v);
    } else if (name == String("protect_shadows")) {
        protect("protectShadows", "boostShadows");
    } else if (name == String("protect_hilights")) {
        protect("protectHighlights", "boostHighlights");
    } else if (name == String("strength_gl")) {
        _key->writeLock()->setParameter(String("strength"), v);
    } else if (name == String("combo_lsc")) {
        // Both lanes get the same strength; High Key's default of 0.41667 becomes about 25.
        const auto engine = _engine->writeLock();
        engine->setParameter(String("strength0"), v * 60.0f);
        engine->setParameter(String("strength1"), v * 60.0f);
    } else if (name == String("saturation")) {
        const auto engine = _engine->writeLock();
        // High Key's default 0.28 gives 100 * 0.28 - 70 = -42, and Low Key's 0.7 gives 80 * 0.7 -
        // 70 = -14. Over 0 to 1 the engine sees -70 to 30 in High Key and -70 to 10 in Low Key.
        engine->setParameter(String("saturation"), _settings.saturationFactor * v - 70.0f);
        if (_settings.high) {
            _key->writeLock()->setParameter(String("saturation"), v * 0.5f);
        }
    } else if (name == String("contrast")) {
        // This is the strength of the last curve, already 0 to 100; the engine has a "contrast" of
        // its own, which the settings hold at 0.
        _contrast->writeLock()->setParameter(String("strength"), v);
    } else if (_settings.high && name == String("glow")) {
        _key->writeLock()->setParameter(String("glow"), v);
    }
}

HighKey2Filter::HighKey2Filter(bool cacheTiles) : KeyGraphFilter(cacheTiles, kHighKey2) {}

LowKey2Filter::LowKey2Filter(bool cacheTiles) : KeyGraphFilter(cacheTiles, kLowKey2) {}

}  // namespace brisa
}  // namespace lumo
