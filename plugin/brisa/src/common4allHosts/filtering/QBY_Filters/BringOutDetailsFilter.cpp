/*
 * Supplies the tables that turn the shared contrast-engine effect into a detail extractor; the
 * base class does the work from them. They hold the user's parameters with their defaults and
 * ranges, the fixed engine settings, and the rules that carry a user value to an engine parameter.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BringOutDetailsFilter.h"

namespace lumo {
namespace brisa {

namespace {

const EngineEffectTables kTables = {{{"strengthFactor", 25.0f, 0.0f, 85.0f},
                                     {"contrast", 0.0f, -50.0f, 85.0f},
                                     {"saturation", 0.0f, -50.0f, 85.0f},
                                     {"DiameterComboBox", 1.0f, 0.0f, 2.0f, true},
                                     {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                     {"protect_hilights", 0.0f, 0.0f, 1.0f}},
                                    {{"sinterStrucLscMode0", 3}, {"sinterStrucLscMode1", 1},
                                     {"tileSizeLevel0", 2},      {"tileSizeLevel1", 1},
                                     {"selectedChannel0", 1},    {"selectedChannel1", 1},
                                     {"sigma20", 140},           {"sigma21", 40},
                                     {"lemmingType0", 0},        {"lemmingType1", 0},
                                     {"maxDeriv0", 8},           {"maxDeriv1", 8},
                                     {"strength0", 25},          {"strength1", 75},
                                     {"totalStrength", 100},     {"brightness", 0},
                                     {"csStrength", 1},          {"deltaT", 40},
                                     {"numberOfTimesteps", 4},   {"modifier_A", 1.5f},
                                     {"modifier_B", 18},         {"modifier_C", 4},
                                     {"modifier_D", 220}},
                                    {{"protect_shadows", "protectShadows", 100, 0},
                                     {"protect_hilights", "protectHighlights", 100, 0},
                                     {"DiameterComboBox", "tileSizeLevel1", 1, 0},
                                     {"DiameterComboBox", "modifier_A", 0.5f, 1},
                                     {"saturation", "saturation", 1, 0},
                                     {"contrast", "contrast", 1, 0},
                                     {"strengthFactor", "strengthFactor", 1, 0}},
                                    {"strengthFactor", "contrast", "saturation", "DiameterComboBox",
                                     "protect_shadows", "protect_hilights"}};

}  // namespace

BringOutDetailsFilter::BringOutDetailsFilter(bool cacheTiles)
    : LscEngineEffectFilter(cacheTiles, kTables) {}

}  // namespace brisa
}  // namespace lumo
