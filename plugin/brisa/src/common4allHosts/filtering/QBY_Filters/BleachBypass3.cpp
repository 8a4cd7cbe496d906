/*
 * Defines an effect wholly by data: the tables below describe its parameters, the engine's
 * settings and the links between them, and the base class receives them together with the caching
 * flag. The filter adds no processing of its own here, so a change to the look is a change to the
 * tables.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BleachBypass3.h"

namespace lumo {
namespace brisa {

namespace {

// The first table gives each parameter's name, default, minimum and maximum; the second sets
// engine values by name; the third leads from an effect parameter to an engine parameter with a
// factor. A protect_shadows of 0.25 thus becomes protectShadows 25, while a contrast of 55 stays
// 55. The tables are joined by these strings alone, so a renamed parameter must change in the
// first, third and last alike. Brightness, saturation, contrast and strengthFactor stand in the
// second table too, with values of their own.
const EngineEffectTables kTables = {{{"brightness", 0.0f, -50.0f, 50.0f},
                                     {"saturation", -50.0f, -90.0f, 20.0f},
                                     {"contrast", 55.0f, 20.0f, 90.0f},
                                     {"strengthFactor", 50.0f, 0.0f, 100.0f},
                                     {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                     {"protect_hilights", 0.0f, 0.0f, 1.0f}},
                                    {{"sinterStrucLscMode0", 2},
                                     {"sinterStrucLscMode1", 1},
                                     {"tileSizeLevel0", 0},
                                     {"tileSizeLevel1", 0},
                                     {"selectedChannel0", 1},
                                     {"selectedChannel1", 1},
                                     {"sigma20", 35},
                                     {"sigma21", 40},
                                     {"lemmingType0", 0},
                                     {"lemmingType1", 0},
                                     {"maxDeriv0", 7},
                                     {"maxDeriv1", 4},
                                     {"strength0", 60},
                                     {"strength1", 30},
                                     {"strengthFactor", 100},
                                     {"totalStrength", 100},
                                     {"brightness", 0},
                                     {"contrast", 20},
                                     {"saturation", 0},
                                     {"csStrength", 1},
                                     {"deltaT", 27},
                                     {"numberOfTimesteps", 4},
                                     {"modifier_A", 1},
                                     {"modifier_B", 20},
                                     {"modifier_C", 3},
                                     {"modifier_D", 255}},
                                    {{"protect_shadows", "protectShadows", 100, 0},
                                     {"protect_hilights", "protectHighlights", 100, 0},
                                     {"brightness", "brightness", 1, 0},
                                     {"saturation", "saturation", 1, 0},
                                     {"contrast", "contrast", 1, 0},
                                     {"strengthFactor", "strengthFactor", 1, 0}},
                                    {"brightness", "saturation", "contrast", "strengthFactor",
                                     "protect_shadows", "protect_hilights"}};

}  // namespace

// kTables has static storage, so it stays valid for as long as a filter exists. Being const and
// shared by all instances, it cannot hold anything that belongs to one filter.
BleachBypass3Filter::BleachBypass3Filter(bool cacheTiles)
    : LscEngineEffectFilter(cacheTiles, kTables) {}

lumo::filtering::SharedFilter BleachBypass3Filter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new BleachBypass3Filter(cacheTiles));
}

}  // namespace brisa
}  // namespace lumo
