/*
 * Wires a fixed chain of filters into one preset: the structure engine feeds the haze, the haze
 * feeds the grain, and the curves stage sits between the grain and the vignette, whose output is
 * the result. The constructor builds and connects the stages, writes the settings that have no
 * public parameter, then pushes the public defaults through parameterChanged. From then on
 * parameterChanged carries a changed value to the stage that uses it, so the stages must exist
 * before it first runs.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmtypesStaleAndFaded2.h"

#include "filtering/ParameterTable.h"
#include "filters/GrainBlurAndMixFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurAndBlendFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscEngineEffectFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

namespace {

// Types 0 to 11 (shown as "1" to "12"): RGB, R, G, B, SmartBrightness.
const FilmTypeCurves kFadedTypes[12] = {
    {{{},
      {4, {{1, 0.922222f}, {0, 0}, {0.605556f, 0.783133f}, {0.283333f, 0.217687f}}},
      {4, {{1, 1}, {0, 0}, {0.838889f, 0.966667f}, {0.333333f, 0.294444f}}},
      {3, {{1, 0.816667f}, {0, 0}, {0.783333f, 0.870748f}}},
      {}}},  // 0
    {{{},
      {4, {{1, 1}, {0, 0}, {0.4f, 0.325301f}, {0.277778f, 0.127778f}}},
      {4, {{1, 1}, {0, 0}, {0.455556f, 0.566667f}, {0.161111f, 0.116667f}}},
      {3, {{1, 0.888889f}, {0, 0}, {0.816667f, 0.9125f}}},
      {}}},  // 1
    {{{4, {{1, 1}, {0, 0}, {0.433333f, 0.555556f}, {0.188889f, 0.105556f}}},
      {3, {{1, 1}, {0, 0}, {0.622222f, 0.527778f}}},
      {4, {{1, 1}, {0, 0}, {0.877778f, 0.888889f}, {0.622222f, 0.494444f}}},
      {4, {{1, 1}, {0, 0}, {0.855556f, 0.894444f}, {0.4f, 0.261111f}}},
      {}}},                  // 2
    {{{}, {}, {}, {}, {}}},  // 3
    {{{},
      {3, {{1, 1}, {0, 0.405556f}, {0.233333f, 0.0373824f}}},
      {4, {{1, 1}, {0, 0}, {0.844444f, 0.955556f}, {0.622222f, 0.755556f}}},
      {},
      {}}},  // 4
    {{{},
      {3, {{1, 1}, {0, 0}, {0.494444f, 0.333333f}}},
      {5, {{1, 1}, {0, 0}, {0.811111f, 0.888889f}, {0.327778f, 0.227778f}, {0.605556f, 0.616667f}}},
      {4, {{1, 1}, {0, 0}, {0.755556f, 0.855556f}, {0.322222f, 0.422222f}}},
      {}}},                                                                        // 5
    {{{}, {2, {{1, 1}, {0, 0.244444f}}}, {}, {2, {{1, 1}, {0, 0.272222f}}}, {}}},  // 6
    {{{},
      {},
      {4, {{1, 1}, {0, 0}, {0.833333f, 0.916667f}, {0.188889f, 0.0833333f}}},
      {},
      {}}},  // 7
    {{{},
      {4, {{1, 1}, {0, 0}, {0.0944444f, 0.255556f}, {0.422222f, 0.722222f}}},
      {4, {{1, 1}, {0, 0}, {0.833333f, 0.916667f}, {0.316667f, 0.45f}}},
      {3, {{1, 1}, {0, 0}, {0.316667f, 0.344444f}}},
      {}}},  // 8
    {{{},
      {4, {{1, 1}, {0, 0}, {0.594444f, 0.766667f}, {0.255556f, 0.172222f}}},
      {3, {{1, 0.855556f}, {0, 0}, {0.4f, 0.514286f}}},
      {3, {{1, 0.694444f}, {0, 0}, {0.488889f, 0.56f}}},
      {}}},  // 9
    {{{},
      {4, {{1, 1}, {0, 0}, {0.594444f, 0.75f}, {0.305556f, 0.261111f}}},
      {4, {{1, 1}, {0, 0}, {0.822222f, 0.938889f}, {0.222222f, 0.155556f}}},
      {3, {{1, 1}, {0, 0}, {0.627778f, 0.722222f}}},
      {}}},  // 10
    {{{},
      {3, {{1, 1}, {0, 0}, {0.744444f, 0.811111f}}},
      {4, {{1, 1}, {0, 0}, {0.822222f, 0.938889f}, {0.222222f, 0.155556f}}},
      {3, {{1, 1}, {0, 0}, {0.688889f, 0.633333f}}},
      {}}},  // 11
};

// Each row holds a name, the default and the lowest and highest value, so brightness starts at 40
// within 25 to 55. The constructor walks this table again to push the defaults; a row added here
// also needs a branch in parameterChanged, or its value reaches no stage from there.
const lumo::filtering::ParameterSpec kParameters[] = {
    {"brightness", 40.0f, 25.0f, 55.0f},    {"contrast", 50.0f, 35.0f, 65.0f},
    {"saturation", -20.0f, -100.0f, 25.0f}, {"blending", 40.0f, 20.0f, 60.0f},
    {"vigStrength", 33.0f, -40.0f, 50.0f},  {"grainSliderStrength", 400.0f, 1.0f, 500.0f},
    {"strength", 70.0f, 0.0f, 100.0f},      {"lacCurves", 0.0f, 0.0f, 11.0f, true},
    {"protect_shadows", 0.0f, 0.0f, 1.0f},  {"protect_hilights", 0.2f, 0.0f, 1.0f}};

// Written to the engine once, ahead of the public defaults. The rows for brightness, contrast and
// saturation are therefore replaced during construction: 20, 40 and -50 give way to 40, 50 and -20
// from kParameters.
const EngineSetting kEngineSettings[] = {{"sinterStrucLscMode0", 2},
                                         {"sinterStrucLscMode1", 2},
                                         {"tileSizeLevel0", 2},
                                         {"tileSizeLevel1", 2},
                                         {"selectedChannel0", 2},
                                         {"selectedChannel1", 3},
                                         {"sigma20", 35},
                                         {"sigma21", 35},
                                         {"lemmingType0", 0},
                                         {"lemmingType1", 0},
                                         {"maxDeriv0", 7},
                                         {"maxDeriv1", 7},
                                         {"strength0", 80},
                                         {"strength1", 80},
                                         {"strengthFactor", 100},
                                         {"totalStrength", 100},
                                         {"brightness", 20},
                                         {"contrast", 40},
                                         {"saturation", -50},
                                         {"csStrength", 1},
                                         {"deltaT", 0},
                                         {"numberOfTimesteps", 2},
                                         {"modifier_A", 1.5f},
                                         {"modifier_B", 20},
                                         {"modifier_C", 4},
                                         {"modifier_D", 80}};

}  // namespace

FilmtypesStaleAndFaded2Filter::FilmtypesStaleAndFaded2Filter(bool cacheTiles)
    : CombinedFilter(0, cacheTiles) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    _haze = Filter::makeSharedFilter(new BlurAndBlendFilter());
    _grain = lumo::filtering::GrainFilter::create(true);
    _vignette = Filter::makeSharedFilter(new VignetteFilter(true));
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    connect(_haze, String("inputImage"), _engine);
    connect(_grain, String("inputImage"), _haze);
    // The curves stage takes both neighbours in one call, so the grain and the vignette have to be
    // created before this line.
    _curves.connect(*this, _grain, _vignette);
    setResultFilter(_vignette);
    for (const lumo::filtering::SharedFilter& stage : {_haze, _grain, _vignette}) {
        mapParameter(String("originalWidth"), stage);
        mapParameter(String("originalHeight"), stage);
    }
    lumo::filtering::addParameters(*this, kParameters);
    // These three values have no public parameter, so parameterChanged leaves them alone; it sets
    // only blending, grainSliderStrength and vigStrength on the same stages.
    _haze->writeLock()->setParameter(String("blurRadius"), 0.05f);
    _grain->writeLock()->setParameter(String("grainSliderSoftness"), 0.0f);
    _vignette->writeLock()->setParameter(String("vigSize"), 50.0f);
    {
        // One write lock covers the whole table, and the inner block ends it before the loop
        // below, where parameterChanged locks the engine again.
        const auto engine = _engine->writeLock();
        for (const EngineSetting& setting : kEngineSettings) {
            engine->setParameter(String(setting.name), setting.value);
        }
    }
    // Pushes the defaults along the same path a later change takes. It must follow the engine
    // table, or that table's brightness, contrast and saturation would win. Inside a constructor
    // the call resolves to this class's parameterChanged, not to an override in a derived class.
    for (const lumo::filtering::ParameterSpec& p : kParameters) {
        parameterChanged(parameterIndex(String(p.name)));
    }
}

// Members are destroyed in reverse order of declaration, so the vignette's handle is released
// first and the engine's last, each consumer before its source.
FilmtypesStaleAndFaded2Filter::~FilmtypesStaleAndFaded2Filter() = default;

lumo::filtering::SharedFilter FilmtypesStaleAndFaded2Filter::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new FilmtypesStaleAndFaded2Filter(cacheTiles));
}

// Picks the stage by parameter name and locks it just for the write. A name with no branch here
// gets the base class call and nothing more.
void FilmtypesStaleAndFaded2Filter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    // Scales 0 to 1 up to 0 to 100 and writes it to two engine parameters under one lock, so a
    // protection and its boost stay equal: the default 0.2 of protect_hilights gives 20 for both
    // protectHighlights and boostHighlights.
    const auto pair = [&](const char* protect, const char* boost) {
        const auto engine = _engine->writeLock();
        engine->setParameter(String(protect), v * 100.0f);
        engine->setParameter(String(boost), v * 100.0f);
    };
    if (name == String("lacCurves")) {
        // The 11 is the last index of kFadedTypes and has to change with the table's length. It
        // keeps a stored value such as 14 from reading past the end; that one picks type 11.
        _curves.apply(kFadedTypes[presetIndex(v, 11)]);
    } else if (name == String("protect_shadows")) {
        pair("protectShadows", "boostShadows");
    } else if (name == String("protect_hilights")) {
        pair("protectHighlights", "boostHighlights");
    } else if (name == String("strength")) {
        _curves.setStrength(v);
    } else if (name == String("grainSliderStrength")) {
        _grain->writeLock()->setParameter(String("grainSliderStrength"), v);
    } else if (name == String("vigStrength")) {
        _vignette->writeLock()->setParameter(String("vigStrength"), v);
    } else if (name == String("blending")) {
        _haze->writeLock()->setParameter(String("blending"), v);
    } else if (name == String("saturation") || name == String("contrast") ||
               name == String("brightness")) {
        _engine->writeLock()->setParameter(name, v);
    }
}

}  // namespace brisa
}  // namespace lumo
