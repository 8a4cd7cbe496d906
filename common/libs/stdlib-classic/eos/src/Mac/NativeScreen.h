#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/Screen.h"
#include "platform/machine/Screens.h"

#include <cstdint>
#include <vector>

namespace lumo {
namespace eos {

// The screen operations over a given list (index = position, position 0 primary).
namespace screen_list {

Screen toScreen(const orvane::machine::NativeScreen* screen, int index, bool primary);
std::vector<Screen> all(const std::vector<orvane::machine::NativeScreen>& screens);
Screen primary(const std::vector<orvane::machine::NativeScreen>& screens);
Screen fromPoint(const std::vector<orvane::machine::NativeScreen>& screens, const Point& point);
Screen fromRect(const std::vector<orvane::machine::NativeScreen>& screens,
                const math::GenRect<int>& rect);
Screen fromHandle(const std::vector<orvane::machine::NativeScreen>& screens, void* handle);
math::GenRect<int> bounds(const std::vector<orvane::machine::NativeScreen>& screens,
                          const Point& point);
math::GenRect<int> workingArea(const std::vector<orvane::machine::NativeScreen>& screens,
                               const Point& point);
std::uint32_t displayId(const std::vector<orvane::machine::NativeScreen>& screens, int index);

}  // namespace screen_list
}  // namespace eos
}  // namespace lumo
