#pragma once

#include "plugin/pellow/src/filtermodule/testing/TestHost.h"

namespace tolvar_test {

// Every slider of the control-point filter applied and at 0, and a levels-and-curves
// setting without curve points, as the dialog stores them for a new image.
inline void SetNeutralSettings(pellow_test::TestHost& host) {
    for (const char* mute :
         {"MuteHue", "MuteRed", "MuteGreen", "MuteBlue", "MuteWarmth", "MuteShadow"}) {
        host.set(mute, int32_t(1));
    }
    for (const char* g :
         {"GlobalBrightness", "GlobalContrast", "GlobalSaturation", "GlobalRed", "GlobalGreen",
          "GlobalBlue", "GlobalWarmth", "GlobalHue", "GlobalStructure", "GlobalShadow"}) {
        host.set(g, 0.0);
    }
    host.set("LevelsAndCurves.Number_CP_RGB", int32_t(0));
}

}  // namespace tolvar_test
