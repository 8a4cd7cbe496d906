/*
 * Chains a local-structure engine, soft focus, vignette, grain and a film-type curves stage into
 * one look, with the curves shown as the graph's result. The constructor wires the stages, writes
 * the settings that stay fixed, and then adds the graph's own parameters, sending each default
 * through parameterChanged. That method routes a slider to its stage, in places under another name
 * or in another unit. Film types come from a constant table and are switched through the
 * double-buffered FilmTypeCurvesStage, which must be connected before a type is applied.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypeNostalgic.h"

#include "filtering/ParameterTable.h"
#include "filters/GrainBlurAndMixFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ClassicalSoftFocus.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmLookPreset.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscEngineEffectFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

namespace {

// Types 0 to 11: RGB, R, G, B, SmartBrightness; the lower end (0, black), the upper end
// (1, white) and the nodes in the order they are added.
const FilmTypeCurves kNostalgicTypes[12] = {
    {{{},
      {3, {{1, 1}, {0, 0.233333f}, {0.172222f, 0.115942f}}},
      {2, {{1, 0.838889f}, {0, 0}}},
      {4, {{1, 0.844444f}, {0, 0.333333f}, {0.533333f, 0.366667f}, {0.555556f, 0.408333f}}},
      {}}},  // 0
    {{{4, {{1, 1}, {0, 0}, {0.711111f, 0.811111f}, {0.2f, 0.155556f}}},
      {3, {{1, 1}, {0, 0}, {0.605556f, 0.516667f}}},
      {4, {{1, 1}, {0, 0}, {0.3f, 0.160377f}, {0.627778f, 0.555556f}}},
      {},
      {}}},  // 1
    {{{},
      {3, {{1, 1}, {0, 0.233333f}, {0.172222f, 0.115942f}}},
      {},
      {3, {{1, 0.844444f}, {0, 0.177778f}, {0.533333f, 0.366667f}}},
      {}}},  // 2
    {{{},
      {4, {{1, 1}, {0, 0}, {0.927778f, 0.977778f}, {0.672222f, 0.8f}}},
      {4, {{1, 0.927778f}, {0, 0}, {0.777778f, 0.850299f}, {0.116667f, 0.0658682f}}},
      {2, {{1, 0.577778f}, {0, 0.0555556f}}},
      {5,
       {{1, 1},
        {0, 0},
        {0.916667f, 0.972222f},
        {0.566667f, 0.705556f},
        {0.05f, 0.0166667f}}}}},  // 3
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

// Each row holds the name, the default, the minimum and the maximum. The maximum of "lacCurves" is
// the last index of kNostalgicTypes and must change together with the table's size and with the 11
// passed to presetIndex. The two protections run from 0 to 1 here and are scaled to percent on
// their way to the engine.
const lumo::filtering::ParameterSpec kParameters[] = {{"brightness", 0.25f, -0.5f, 0.75f},
                                                      {"totalStrength", 80.0f, 0.0f, 100.0f},
                                                      {"diffuseStrength", 0.4f, 0.0f, 1.0f},
                                                      {"vigStrength", 10.0f, 0.0f, 50.0f},
                                                      {"grainSliderStrength", 450.0f, 1.0f, 500.0f},
                                                      {"strength_f5", 80.0f, 0.0f, 100.0f},
                                                      {"lacCurves", 0.0f, 0.0f, 11.0f},
                                                      {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                                      {"protect_hilights", 0.0f, 0.0f, 1.0f}};

// Written to the engine once, at construction. "totalStrength" is only a starting value, since the
// graph's own parameter replaces 100 with its default of 80. "brightness" is the engine's own: the
// graph's parameter of that name goes to the soft focus, so parameterChanged leaves this 0 alone.
const EngineSetting kEngineSettings[] = {{"sinterStrucLscMode0", 2},
                                         {"sinterStrucLscMode1", 2},
                                         {"tileSizeLevel0", 2},
                                         {"tileSizeLevel1", 2},
                                         {"selectedChannel0", 2},
                                         {"selectedChannel1", 3},
                                         {"sigma20", 40},
                                         {"sigma21", 40},
                                         {"lemmingType0", 0},
                                         {"lemmingType1", 0},
                                         {"maxDeriv0", 8},
                                         {"maxDeriv1", 8},
                                         {"strength0", 100},
                                         {"strength1", 100},
                                         {"strengthFactor", 100},
                                         {"totalStrength", 100},
                                         {"brightness", 0},
                                         {"contrast", 0},
                                         {"saturation", -25},
                                         {"csStrength", 0},
                                         {"deltaT", 0},
                                         {"numberOfTimesteps", 2},
                                         {"modifier_A", 0.75f},
                                         {"modifier_B", 48},
                                         {"modifier_C", 3},
                                         {"modifier_D", 75}};

}  // namespace

// The member `_curves` has already created its two filters when this body starts; the other four
// stages are created here and must exist before anything is connected or locked.
FilmTypeNostalgicFilter::FilmTypeNostalgicFilter(bool cacheTiles) : CombinedFilter(0, cacheTiles) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    _softFocus = Filter::makeSharedFilter(new pluginfilter::ClassicalSoftFocusFilter(true));
    _vignette = Filter::makeSharedFilter(new VignetteFilter(true));
    _grain = lumo::filtering::GrainFilter::create(true);
    // The engine's input is left to this call: the constructor itself uses neither addSource nor
    // connectInput.
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    connect(_softFocus, String("inputImage"), _engine);
    connect(_vignette, String("inputImage"), _softFocus);
    connect(_grain, String("inputImage"), _vignette);
    // The engine is not in this list, and the curves stage maps the size for itself in its
    // connect.
    for (const lumo::filtering::SharedFilter& stage : {_softFocus, _vignette, _grain}) {
        mapParameter(String("originalWidth"), stage);
        mapParameter(String("originalHeight"), stage);
    }
    {
        // One lock spans the whole table, and the block ends it before the next stage is set up.
        const auto engine = _engine->writeLock();
        for (const EngineSetting& setting : kEngineSettings) {
            engine->setParameter(String(setting.name), setting.value);
        }
    }
    {
        // These two values stay fixed; the soft focus's "brightness" and "strength" follow from
        // the graph's own parameters below.
        const auto softFocus = _softFocus->writeLock();
        softFocus->setParameter(String("method"), 2.0f);
        softFocus->setParameter(String("diffuse"), 0.5f);
    }
    // The size is fixed, and only "vigStrength" is exposed.
    _vignette->writeLock()->setParameter(String("vigSize"), 60.0f);
    _grain->writeLock()->setParameter(String("grainSliderStrength"), 450.0f);
    // No consumer is passed, so the curves shown become the graph's result. This has to precede
    // apply, which reaches the graph through the pointer stored here.
    _curves.connect(*this, _grain);
    // Writes type 0 into the copy not shown and shows it. The default of "lacCurves" applies type
    // 0 again below, to the other copy, so both hold a complete type once construction is over.
    _curves.apply(kNostalgicTypes[0]);
    // Runs after the wiring and the fixed settings, because parameterChanged writes to the stages
    // and its values must win over the starting ones. Each parameter is added first, so that
    // parameterIndex can find it. In this constructor the call resolves to this class's
    // parameterChanged, even if a class is derived from it.
    for (const lumo::filtering::ParameterSpec& p : kParameters) {
        const lumo::filtering::ParameterSpec one[] = {p};
        lumo::filtering::addParameters(*this, one);
        parameterChanged(parameterIndex(String(p.name)));
    }
}

FilmTypeNostalgicFilter::~FilmTypeNostalgicFilter() = default;

lumo::filtering::SharedFilter FilmTypeNostalgicFilter::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new FilmTypeNostalgicFilter(cacheTiles));
}

// The base class handles the change first; then the first component of the value goes to the stage
// that the name selects. Names without a branch, such as the mapped "originalWidth", need nothing
// more here.
void FilmTypeNostalgicFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    // One slider drives a protection and its matching boost with the same percentage, under a
    // single lock so that the two change together: 0.35 sets both to 35.
    const auto pair = [&](const char* protect, const char* boost) {
        const auto engine = _engine->writeLock();
        engine->setParameter(String(protect), v * 100.0f);
        engine->setParameter(String(boost), v * 100.0f);
    };
    if (name == String("lacCurves")) {
        // The fraction is dropped, so 7.2 and 7.9 both select type 7. Moving between them still
        // rewrites the type and swaps the copies.
        _curves.apply(kNostalgicTypes[presetIndex(v, 11)]);
    } else if (name == String("brightness")) {
        _softFocus->writeLock()->setParameter(name, v);
    } else if (name == String("totalStrength")) {
        _engine->writeLock()->setParameter(name, v);
    } else if (name == String("diffuseStrength")) {
        // The stage calls this "strength"; the graph uses a longer name because several of its
        // stages have a strength.
        _softFocus->writeLock()->setParameter(String("strength"), v);
    } else if (name == String("vigStrength")) {
        _vignette->writeLock()->setParameter(name, v);
    } else if (name == String("grainSliderStrength")) {
        _grain->writeLock()->setParameter(name, v);
    } else if (name == String("strength_f5")) {
        // Goes to both copies, so the next change of film type keeps the fade.
        _curves.setStrength(v);
    } else if (name == String("protect_shadows")) {
        pair("protectShadows", "boostShadows");
    } else if (name == String("protect_hilights")) {
        pair("protectHighlights", "boostHighlights");
    }
}

}  // namespace brisa
}  // namespace lumo
