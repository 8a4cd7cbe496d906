#pragma once

#include "common/libs/stdlib-classic/eos/src/Core/GenRect.h"

#include <cstdint>
#include <vector>

namespace lumo {
namespace eos {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Keeps a platform screen handle alive while a Screen holds it.
struct ScreenRetainer {
    void (*retain)(void*);
    void (*release)(void*);
};

// One screen in the framework's coordinates: origin at the top left of the
// main screen, y growing downwards.
class Screen {
public:
    Screen();
    Screen(const math::GenRect<int>& bounds, const math::GenRect<int>& workingArea,
           int bitsPerPixel, bool primary, void* handle, int index, const ScreenRetainer* retainer);
    Screen(const Screen& other);
    Screen& operator=(const Screen& other);
    ~Screen();

    static Screen invalidScreen();
    static std::vector<Screen> getAllScreens();
    static Screen getPrimaryScreen();
    static Screen getScreenFromPoint(const Point& point);
    static Screen getScreenFromRect(const math::GenRect<int>& rect);
    static Screen getScreenFromHandle(void* handle);
    static math::GenRect<int> getScreenBounds(const Point& point);
    static math::GenRect<int> getScreenWorkingArea(const Point& point);

    const math::GenRect<int>& bounds() const { return _bounds; }
    const math::GenRect<int>& workingArea() const { return _workingArea; }
    bool isPrimary() const { return _primary; }
    bool isValid() const { return _valid; }
    int bitsPerPixel() const { return _bitsPerPixel; }
    void* handle() const { return _handle; }
    int index() const { return _index; }
    std::uint32_t displayID() const;

private:
    math::GenRect<int> _bounds;
    math::GenRect<int> _workingArea;
    bool _primary = false;
    bool _valid = false;
    std::int32_t _bitsPerPixel = 0;
    void* _handle = nullptr;
    ScreenRetainer _retainer;
    std::int32_t _index = -1;
};

}  // namespace eos
}  // namespace lumo
