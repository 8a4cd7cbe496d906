/*
 * Supplies the constant tables that make the shared engine effect filter a darkening one. The
 * class adds no processing of its own: its constructor passes the tables to LscEngineEffectFilter,
 * which does the rest.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DarkContrastsFilter.h"

namespace lumo {
namespace brisa {

namespace {

// Four parts: the parameters with default, minimum and maximum, the engine's settings, the links
// from parameter to engine setting with a factor, and a list of the parameter names. A name has to
// be spelled alike in the first, third and last part. The defaults 80 and -40 also stand among the
// settings, so change both together. With the factors 1 and 100, a value of 0.5 reaches
// "protectShadows" as 0.5 from "protect_shadows" but as 50 from "protect_shadows_fixed".
const EngineEffectTables kTables = {
    {{"strengthFactor", 80.0f, 0.0f, 100.0f},
     {"brightness", -40.0f, -80.0f, 30.0f},
     {"contrast", -40.0f, -80.0f, 30.0f},
     {"saturation", -40.0f, -100.0f, 30.0f},
     {"protect_shadows", 1.0f, 0.0f, 1.0f},
     {"protect_hilights", 1.0f, 0.0f, 1.0f},
     {"protect_shadows_fixed", 0.0f, 0.0f, 1.0f},
     {"protect_hilights_fixed", 0.0f, 0.0f, 1.0f}},
    {{"sinterStrucLscMode0", 1},
     {"sinterStrucLscMode1", 2},
     {"tileSizeLevel0", 0},
     {"tileSizeLevel1", 1},
     {"selectedChannel0", 1},
     {"selectedChannel1", 1},
     {"sigma20", 40},
     {"sigma21", 40},
     {"lemmingType0", 2},
     {"lemmingType1", 0},
     {"maxDeriv0", 8},
     {"maxDeriv1", 8},
     {"strength0", 70},
     {"strength1", 50},
     {"strengthFactor", 80},
     {"totalStrength", 100},
     {"brightness", -40},
     {"contrast", -40},
     {"saturation", -40},
     {"csStrength", 1},
     {"deltaT", 40},
     {"numberOfTimesteps", 4},
     {"modifier_A", 1.5f},
     {"modifier_B", 20},
     {"modifier_C", 4},
     {"modifier_D", 250}},
    {{"protect_shadows", "protectShadows", 1, 0},
     {"protect_hilights", "protectHighlights", 1, 0},
     {"protect_shadows_fixed", "protectShadows", 100, 0},
     {"protect_hilights_fixed", "protectHighlights", 100, 0},
     {"brightness", "brightness", 1, 0},
     {"saturation", "saturation", 1, 0},
     {"contrast", "contrast", 1, 0},
     {"strengthFactor", "strengthFactor", 1, 0}},
    {"strengthFactor", "brightness", "contrast", "saturation", "protect_shadows_fixed",
     "protect_hilights_fixed", "protect_shadows", "protect_hilights"}};

}  // namespace

DarkContrastsFilter::DarkContrastsFilter(bool cacheTiles)
    : LscEngineEffectFilter(cacheTiles, kTables) {}

}  // namespace brisa
}  // namespace lumo
