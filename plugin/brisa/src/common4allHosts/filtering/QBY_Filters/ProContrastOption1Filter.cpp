/*
 * Describes the Pro Contrast effect almost wholly as data for LscEngineEffectFilter, which does
 * the work. One table sets up the correction that runs ahead of the engine, the other the engine's
 * own parameters, fixed settings and links, and it points to the first. Parameters are matched by
 * their name strings, so a renamed one has to be changed in each table that lists it.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastOption1Filter.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ProContrastFilter.h"

namespace lumo {
namespace brisa {

namespace {

// Stored in the table as a function, so no correction filter is created while the static tables
// are being set up.
lumo::filtering::SharedFilter makeCorrection() {
    return pluginfilter::ProContrastFilter::create(1);
}

// The correction's four inputs start at 0 and are then driven by the effect's parameters, whose
// names differ for the first two: "pro_contrast_fixcolor" feeds "correctColorCast" and
// "pro_contrast_fixbrightness" feeds "correctContrast". "totalStrength" is absent because it
// belongs to the engine alone.
const EngineFront kCorrection = {makeCorrection,
                                 {"minMaxAverage"},
                                 {{"correctColorCast", 0},
                                  {"correctContrast", 0},
                                  {"protect_shadows", 0},
                                  {"protect_hilights", 0}},
                                 {{"pro_contrast_fixcolor", "correctColorCast", 1, 0},
                                  {"pro_contrast_fixbrightness", "correctContrast", 1, 0},
                                  {"protect_shadows", "protect_shadows", 1, 0},
                                  {"protect_hilights", "protect_hilights", 1, 0}}};

// The two protections are linked here a second time, under the engine's spelling "protectShadows"
// and "protectHighlights", so one slider moves both stages; a "protect_shadows" of 0.4 reaches the
// engine as 0.4. The two "pro_contrast_" parameters have no engine link and act only through
// kCorrection. The engine's "totalStrength" of 0 is just a starting value, replaced through its
// link.
const EngineEffectTables kTables = {{{"pro_contrast_fixcolor", 0.0f, 0.0f, 1.0f},
                                     {"pro_contrast_fixbrightness", 0.0f, 0.0f, 1.0f},
                                     {"totalStrength", 0.0f, 0.0f, 100.0f},
                                     {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                     {"protect_hilights", 0.0f, 0.0f, 1.0f}},
                                    {{"sinterStrucLscMode0", 1},
                                     {"sinterStrucLscMode1", 1},
                                     {"tileSizeLevel0", 3},
                                     {"tileSizeLevel1", 3},
                                     {"selectedChannel0", 1},
                                     {"selectedChannel1", 1},
                                     {"sigma20", 140},
                                     {"sigma21", 30},
                                     {"lemmingType0", 0},
                                     {"lemmingType1", 2},
                                     {"maxDeriv0", 4},
                                     {"maxDeriv1", 7},
                                     {"strength0", 52},
                                     {"strength1", 0},
                                     {"strengthFactor", 100},
                                     {"totalStrength", 0},
                                     {"brightness", 0},
                                     {"contrast", 0},
                                     {"saturation", 25},
                                     {"csStrength", 0},
                                     {"deltaT", 30},
                                     {"numberOfTimesteps", 4},
                                     {"modifier_A", 0.75f},
                                     {"modifier_B", 48},
                                     {"modifier_C", 3},
                                     {"modifier_D", 75}},
                                    {{"totalStrength", "totalStrength", 1, 0},
                                     {"protect_shadows", "protectShadows", 1, 0},
                                     {"protect_hilights", "protectHighlights", 1, 0}},
                                    {"pro_contrast_fixcolor", "pro_contrast_fixbrightness",
                                     "totalStrength", "protect_shadows", "protect_hilights"},
                                    &kCorrection};

}  // namespace

// Adds no behaviour of its own; a change to the effect belongs in the tables.
ProContrastOption1Filter::ProContrastOption1Filter(bool cacheTiles)
    : LscEngineEffectFilter(cacheTiles, kTables) {}

}  // namespace brisa
}  // namespace lumo
