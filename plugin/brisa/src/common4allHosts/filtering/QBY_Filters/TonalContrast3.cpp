/*
 * Drives a contrast engine followed by a levels filter and gives the pair a small set of
 * parameters. The constructor connects the two, writes the engine's base settings and then pushes
 * each default through parameterChanged(), the path later changes take too. parameterChanged()
 * copies a value to the engine, scaled or renamed where needed, while the contrast type goes to
 * applyContrastType(), which writes a whole row of kTypes. That step reads the midtones' strength
 * back from the engine, so the strength has to be there first.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/TonalContrast3.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterFilter.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

namespace {

struct EngineValue {
    const char* name;
    float value;
};

// Written once by the constructor. Entries such as modifier_B, deltaT and numberOfTimesteps are in
// no preset and keep these values; others are replaced as soon as the default type is applied,
// contrast for example going from 12 to 0.
const EngineValue kEngineSettings[] = {{"sinterStrucLscMode0", 5},
                                       {"sinterStrucLscMode1", 1},
                                       {"tileSizeLevel0", 0},
                                       {"tileSizeLevel1", 0},
                                       {"selectedChannel0", 1},
                                       {"selectedChannel1", 1},
                                       {"sigma20", 30},
                                       {"sigma21", 40},
                                       {"lemmingType0", 0},
                                       {"lemmingType1", 0},
                                       {"maxDeriv0", 3},
                                       {"maxDeriv1", 2},
                                       {"strength0", 100},
                                       {"strength1", 0},
                                       {"strengthFactor", 100},
                                       {"totalStrength", 100},
                                       {"brightness", 0},
                                       {"contrast", 12},
                                       {"saturation", 0},
                                       {"csStrength", 1},
                                       {"deltaT", 27},
                                       {"numberOfTimesteps", 4},
                                       {"modifier_A", 0.9f},
                                       {"modifier_B", 20},
                                       {"modifier_C", 2.5f},
                                       {"modifier_D", 255}};

// The order matters: strength0_med must come before TCTypeCombo, because the constructor applies
// the rows in turn and the type reads the midtones' strength.
const lumo::filtering::ParameterSpec kParameters[] = {
    {"strength0_hi", 25.0f, -100.0f, 100.0f},  {"strength0_med", 50.0f, -100.0f, 100.0f},
    {"strength0_low", 25.0f, -100.0f, 100.0f}, {"saturation", 20.0f, -100.0f, 100.0f},
    {"TCTypeCombo", 0.0f, 0.0f, 4.0f, true},   {"protect_shadows", 0.0f, 0.0f, 1.0f},
    {"protect_hilights", 0.0f, 0.0f, 1.0f}};

// The engine's parameters of one contrast type, in the order they are written; the second
// lane's strength, a share of the midtones' strength, follows.
struct ContrastType {
    float tileSizeLevel0;
    float sigma20;
    float strength0;
    float sigma21;
    float contrast;
    float modifierA;
    float modifierC;
    float strength1Share;
};

// The row number is the value of TCTypeCombo, so a further type needs a row here, a higher maximum
// in kParameters and a higher bound in the search loop.
const ContrastType kTypes[5] = {{1, 37, 100, 37, 0, 1.0f, 2.5f, 0},
                                {1, 200, 40, 200, 0, 2.0f, 2.5f, 0},
                                {0, 27, 100, 37, 0, 0.8f, 2.5f, 0},
                                {2, 30, 75, 37, -8, 0.6f, 2.5f, 40},
                                {0, 30, 75, 37, -20, 2.2f, 2.2f, 50}};

}  // namespace

TonalContrast3Filter::TonalContrast3Filter(bool cacheTiles) : CombinedFilter(0, cacheTiles) {
    _engine = pluginfilter::LscAndSinterFilter::create(true);
    _levels = Filter::makeSharedFilter(new lumo::filtering::LevelsAndCurvesFilter2(true));
    pluginfilter::LscAndSinterFilter::feedFrom(*this, _engine);
    connect(_levels, String("inputImage"), _engine);
    setResultFilter(_levels);
    for (const char* name : {"originalWidth", "originalHeight"}) {
        mapParameter(String(name), _levels);
    }
    {
        // The enclosing block releases this write lock before the loop below, whose
        // parameterChanged() calls lock the engine again.
        const auto engine = _engine->writeLock();
        for (const EngineValue& v : kEngineSettings) {
            engine->setParameter(String(v.name), v.value);
        }
    }
    _levels->writeLock()->setParameter(String("strength"), 0.0f);
    for (const lumo::filtering::ParameterSpec& p : kParameters) {
        // Added one at a time, as a table of one row, so that the parameter exists when its
        // default is sent on.
        const lumo::filtering::ParameterSpec one[] = {p};
        lumo::filtering::addParameters(*this, one);
        parameterChanged(parameterIndex(String(p.name)));
    }
}

TonalContrast3Filter::~TonalContrast3Filter() = default;

void TonalContrast3Filter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const String name = parameterName(pidx);
    const float v = parameterValues(pidx)[0];
    const auto forward = [&](const char* target, float value) {
        _engine->writeLock()->setParameter(String(target), value);
    };
    // These four have the same name and scale in the engine.
    for (const char* same : {"strength0_hi", "strength0_med", "strength0_low", "saturation"}) {
        if (name == String(same)) {
            forward(same, v);
            return;
        }
    }
    // Both protections run from 0 to 1 here and go to the engine times 100: 0.25 arrives as 25.
    if (name == String("protect_shadows")) {
        forward("protectShadows", v * 100.0f);
    } else if (name == String("protect_hilights")) {
        forward("protectHighlights", v * 100.0f);
    } else if (name == String("TCTypeCombo")) {
        applyContrastType(v);
    }
}

void TonalContrast3Filter::applyContrastType(float type) {
    // The read lock is a temporary that ends with this statement, before the write lock on the
    // same filter is requested. Negative midtones count as 0 from here on.
    const float m =
        std::max(0.0f, _engine->readLock()->parameterValues(String("strength0_med"))[0]);
    // This lock and the one on the levels filter are held until the function returns, so nothing
    // that waits for them sees half a preset.
    const auto engine = _engine->writeLock();
    engine->setParameter(String("csStrength"), m / 100.0f);
    const auto levels = _levels->writeLock();
    int index = -1;
    for (int i = 0; i < 5; ++i) {
        // Exact comparison works because 0 to 4 are exact as floats; a value such as 1.5 matches
        // no row and ends in the failure below.
        if (type == float(i)) {
            index = i;
        }
    }
    if (index < 0) {
        LUMO_FAIL("false");
        return;
    }
    const ContrastType& t = kTypes[index];
    const EngineValue preset[] = {{"sinterStrucLscMode0", 5},
                                  {"tileSizeLevel0", t.tileSizeLevel0},
                                  {"sigma20", t.sigma20},
                                  {"maxDeriv0", 3},
                                  {"strength0", t.strength0},
                                  {"sinterStrucLscMode1", 1},
                                  {"tileSizeLevel1", 0},
                                  {"sigma21", t.sigma21},
                                  {"maxDeriv1", 3},
                                  {"contrast", t.contrast},
                                  {"modifier_A", t.modifierA},
                                  {"modifier_C", t.modifierC}};
    for (const EngineValue& v : preset) {
        engine->setParameter(String(v.name), v.value);
    }
    levels->setParameter(String("strength"), 0.0f);
    // With midtones at 50, type 3 gives 50 * 40 / 100 = 20 and type 4 gives 25, while types 0 to 2
    // have a share of 0 and give 0.
    engine->setParameter(String("strength1"), m * t.strength1Share / 100.0f);
}

}  // namespace brisa
}  // namespace lumo
