#pragma once

#include <cstdint>
#include <vector>

#include "gui/Cursor.h"

struct GLFWcursor;

namespace lumo::gui {

// A cursor of the desktop back end: a GLFW cursor made from an image (RGBA8 through the
// image's native view), from an image file (a TIFF beside a PNG preferred), or one of the
// system's for the kinds 0, 2, 3 (arrow), 4 and 6 (hand) and 24 (text). Every load drops the
// cursor held before, so a failed one leaves none and the window shows the arrow.
class CursorMac : public Cursor {
public:
    CursorMac() = default;
    ~CursorMac() override;
    CursorMac(const CursorMac&) = delete;
    CursorMac& operator=(const CursorMac&) = delete;

    bool createFromImage(const util::SharedPtr<imaging::Image>& image,
                         const HotSpot& hotSpot) override;
    bool load(uint32_t kind, const String& resourcePath) override;
    bool loadFromFile(const String& path, const HotSpot& hotSpot) override;
    // Shows the cursor over the window of a desktop viewport (the arrow when there is none);
    // other viewports are left alone.
    void applyTo(GenericViewport* viewport) override;
    HotSpot currentHotSpot() const override;

    GLFWcursor* nativeCursor() const { return _cursor; }
    // Drops the native cursor.
    void release();

    // The file a cursor image is loaded from: for a path ending in ".png" the ".tiff" beside
    // it when that exists, else the path itself.
    static String preferredFile(const String& path);
    // Straight-alpha RGBA8 pixels of an image file, rows top first, without padding; false
    // for a file that cannot be read or has no RGB or grey pixels.
    static bool readRGBA(const String& path, int& width, int& height, std::vector<uint8_t>& rgba);

private:
    bool make(int width, int height, const uint8_t* rgba, const HotSpot& hotSpot);
    bool makeFromFile(const String& path, const HotSpot& hotSpot);

    GLFWcursor* _cursor = nullptr;
    HotSpot _hotSpot{0, 0};
};

}  // namespace lumo::gui
