/*
 * Gives the store the filter's starting values. The application runs it once at the start, and the
 * final processing runs it again for each image before loading that image's own block, so a value
 * absent from the block falls back to the one set here. The lock is held throughout, so another
 * thread that takes it cannot see a half-filled table.
 */
#include "plugin/pellow/src/app/ParameterTable.h"

#include "plugin/pellow/src/app/ParameterNames.h"

namespace pellow {

void initParameters(ParameterStore* store) {
    const auto lock = store->Lock();
    store->SetBoolParam("disable_brush", true, false);
    const wxString filter = kVelmFilter + ".";
    // The curve names lie one level deeper than the sliders: the filter's prefix, the
    // levels-and-curves name, then the parameter, parted by dots.
    const wxString curves = filter + NAME_CTRL_LEVELS_N_CURVES + ".";
    // Sets the value, then calls SetParamControl with a null control, which marks the parameter as
    // shown by the dialog without binding it to one.
    auto integer = [&](const wxString& name, long value) {
        store->SetIntParam(name, value, false);
        store->SetParamControl(name, nullptr, false);
    };
    auto real = [&](const wxString& name, double value) {
        store->SetDoubleParam(name, value, false);
        store->SetParamControl(name, nullptr, false);
    };
    integer(filter + NAME_CONTROLPOINT_COUNT, 0);
    for (const wxString* global :
         {&NAME_GLOBAL_BRIGHTNESS, &NAME_GLOBAL_CONTRAST, &NAME_GLOBAL_SATURATION, &NAME_GLOBAL_RED,
          &NAME_GLOBAL_GREEN, &NAME_GLOBAL_BLUE, &NAME_GLOBAL_WARMTH, &NAME_GLOBAL_HUE,
          &NAME_GLOBAL_STUCTURE, &NAME_GLOBAL_SHADOW}) {
        real(filter + *global, 0.0);
    }
    for (const wxString* mute : {&NAME_MUTE_HUE, &NAME_MUTE_RED, &NAME_MUTE_GREEN, &NAME_MUTE_BLUE,
                                 &NAME_MUTE_WARMTH, &NAME_MUTE_SHADOW}) {
        integer(filter + *mute, 1);
    }
    for (const wxString* count :
         {&NAME_LNC_NR_CP_RGB, &NAME_LNC_NR_CP_R, &NAME_LNC_NR_CP_G, &NAME_LNC_NR_CP_B}) {
        integer(curves + *count, 0);
    }
    // X and Y for each of RGB, R, G and B make eight names for the low end, matched by eight for
    // the high end below.
    for (const wxString* low :
         {&NAME_LNC_CP_LO_RGB_X, &NAME_LNC_CP_LO_RGB_Y, &NAME_LNC_CP_LO_R_X, &NAME_LNC_CP_LO_R_Y,
          &NAME_LNC_CP_LO_G_X, &NAME_LNC_CP_LO_G_Y, &NAME_LNC_CP_LO_B_X, &NAME_LNC_CP_LO_B_Y}) {
        real(curves + *low, 0.0);
    }
    for (const wxString* high :
         {&NAME_LNC_CP_HI_RGB_X, &NAME_LNC_CP_HI_RGB_Y, &NAME_LNC_CP_HI_R_X, &NAME_LNC_CP_HI_R_Y,
          &NAME_LNC_CP_HI_G_X, &NAME_LNC_CP_HI_G_Y, &NAME_LNC_CP_HI_B_X, &NAME_LNC_CP_HI_B_Y}) {
        real(curves + *high, 1.0);
    }
    for (const wxString* gamma :
         {&NAME_LNC_GAMMA_RGB, &NAME_LNC_GAMMA_R, &NAME_LNC_GAMMA_G, &NAME_LNC_GAMMA_B}) {
        real(curves + *gamma, 0.0);
    }
}

}  // namespace pellow
