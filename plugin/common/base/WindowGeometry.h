#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenRect.h"

namespace lumo::plugin_common {

class Configuration;

// The product window's place, size and state (1 normal, 2 full screen) as kept from run to
// run in "Sticky UI States" ("WindowPositionX", "WindowPositionY", "WindowWidth",
// "WindowHeight", "WindowMode", with the screen setup it was stored on: "NumberOfScreens",
// "ScreenResolutionWidth", "ScreenResolutionHeight"). Screens are given by their bounds, the
// primary one first.
struct WindowGeometry {
    using Rect = math::GenRect<int>;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int mode = 1;

    // 80 % of `screen`, centred across and a third of the free height from its top.
    static WindowGeometry centredOn(const Rect& screen);
    // No larger than `screen` and moved in so that the whole frame is on it; the mode stays.
    WindowGeometry fittedInto(const Rect& screen) const;

    // The stored geometry, fitted into its screen, when it was stored on the same number of
    // screens and its centre lies on a screen of the stored size; otherwise centred on the
    // primary screen (the stored mode is kept either way).
    static WindowGeometry restore(const Configuration& configuration,
                                  const std::vector<Rect>& screens);
    // Writes the geometry with the current screen setup; the group is created when missing.
    void store(Configuration& configuration, const std::vector<Rect>& screens) const;
};

}  // namespace lumo::plugin_common
