/*
 * Holds one native GLFW cursor with its hot spot and shows it on a window. Each way of loading
 * first releases the old cursor, then either asks GLFW for a standard shape or brings pixels into
 * packed RGBA8 and hands them to make. Loading does not touch any window: applyTo has to be called
 * for the new cursor to appear. A failed load leaves the pointer null, which applyTo passes on as
 * the default arrow.
 */
#include "gui/mac/CursorMac.h"

#include <GLFW/glfw3.h>

#include <exception>
#include <filesystem>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/WindowMac.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"
#include "imaging/NSImageStorage.h"
#include "platform/imagefile/ImageFile.h"

namespace lumo::gui {

namespace {

// The system cursor of a kind, 0 for the kinds drawn from their images.
int systemShape(uint32_t kind) {
    switch (kind) {
        case 0:
        case 2:
        case 3:
            return GLFW_ARROW_CURSOR;
        case 4:
        case 6:
            return GLFW_HAND_CURSOR;
        case 24:
            return GLFW_IBEAM_CURSOR;
        default:
            return 0;
    }
}

}  // namespace

CursorMac::~CursorMac() {
    release();
}

// GLFW puts the default arrow back on a window whose current cursor is destroyed, so a cursor may
// be released while it is shown. The hot spot is reset as well, so it never outlives its cursor.
void CursorMac::release() {
    if (_cursor) {
        glfwDestroyCursor(_cursor);
        _cursor = nullptr;
    }
    _hotSpot = HotSpot(0, 0);
}

// Call release first: _cursor is overwritten here without destroying what it held. GLFW copies the
// pixels before returning, so the caller's buffer may be a local one.
bool CursorMac::make(int width, int height, const uint8_t* rgba, const HotSpot& hotSpot) {
    if (width <= 0 || height <= 0 || !rgba) {
        return false;
    }
    GLFWimage image;
    image.width = width;
    image.height = height;
    // GLFWimage declares its pixels non-const, though GLFW only reads them.
    image.pixels = const_cast<unsigned char*>(rgba);
    _cursor = glfwCreateCursor(&image, hotSpot.x, hotSpot.y);
    _hotSpot = _cursor ? hotSpot : HotSpot(0, 0);
    return _cursor != nullptr;
}

bool CursorMac::createFromImage(const util::SharedPtr<imaging::Image>& image,
                                const HotSpot& hotSpot) {
    release();
    if (!image || image->size().x <= 0 || image->size().y <= 0) {
        return false;
    }
    imaging::registerNSImageStorage();
    const util::SharedPtr<const imaging::ImageTile> tile = image->createTileFromRegion(
        math::Recti(math::Vec2i(0, 0), image->size()), false, imaging::HandleCallback());
    const imaging::NativeImage* native = nullptr;
    if (tile) {
        tile->getNative(native);
    }
    if (!native || !native->pixels) {
        return false;
    }
    // The native view's rows may be padded; the cursor wants them packed.
    const size_t row = size_t(native->width) * 4;
    // A row 3 pixels wide takes 12 bytes; if bytesPerRow is 16, the last 4 bytes of each row are
    // left out.
    std::vector<uint8_t> packed(row * size_t(native->height));
    for (int y = 0; y < native->height; ++y) {
        std::copy(native->pixels + size_t(y) * native->bytesPerRow,
                  native->pixels + size_t(y) * native->bytesPerRow + row, packed.data() + y * row);
    }
    return make(native->width, native->height, packed.data(), hotSpot);
}

bool CursorMac::load(uint32_t kind, const String& resourcePath) {
    release();
    // A shape of 0 falls through to the base class. For a standard cursor the hot spot stays at
    // the (0, 0) set by release.
    if (const int shape = systemShape(kind)) {
        _cursor = glfwCreateStandardCursor(shape);
        return _cursor != nullptr;
    }
    return Cursor::load(kind, resourcePath);
}

CursorMac::String CursorMac::preferredFile(const String& path) {
    const std::string p = path.c_str();
    const size_t png = p.find(".png");
    if (png != std::string::npos && png + 4 == p.size()) {
        const std::string tiff = p.substr(0, png) + ".tiff";
        std::error_code error;
        // With an error_code a path that cannot be examined answers false instead of throwing.
        if (std::filesystem::is_regular_file(tiff, error)) {
            return String(tiff);
        }
    }
    return path;
}

bool CursorMac::readRGBA(const String& path, int& width, int& height, std::vector<uint8_t>& rgba) {
    using orvane::imagefile::ColorMode;
    try {
        const orvane::imagefile::ImageFile file =
            orvane::imagefile::readImageFile(std::string(path.c_str()));
        if (file.mode != ColorMode::RGB && file.mode != ColorMode::Grey) {
            return false;
        }
        const int channels = file.channels();
        const int bytes = file.bitsPerSample / 8;
        width = file.width;
        height = file.height;
        // Alpha starts at 255, so a file without an alpha channel gives opaque pixels.
        rgba.assign(size_t(width) * size_t(height) * 4, 255);
        // The high byte of a 16-bit sample in native order.
        const int high = bytes == 2 ? 1 : 0;
        for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
            const uint8_t* s = file.samples.data() + i * size_t(channels * bytes);
            uint8_t* d = rgba.data() + i * 4;
            for (int c = 0; c < 3; ++c) {
                // Samples of a pixel lie side by side, colour first and alpha after it: in 16-bit
                // RGB the alpha's high byte is at 3 * 2 + 1 = 7. Grey repeats its single channel
                // in all three.
                d[c] = s[(file.colorChannels == 1 ? 0 : c) * bytes + high];
            }
            if (file.alpha) {
                d[3] = s[file.colorChannels * bytes + high];
            }
        }
        return width > 0 && height > 0;
    } catch (const std::exception& e) {
        debug::logf(__FILE__, __LINE__, debug::DEBUG, "Cursor image not loaded: %*") % e.what();
        return false;
    }
}

bool CursorMac::makeFromFile(const String& path, const HotSpot& hotSpot) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    return readRGBA(path, width, height, rgba) && make(width, height, rgba.data(), hotSpot);
}

bool CursorMac::loadFromFile(const String& path, const HotSpot& hotSpot) {
    release();
    const String file = preferredFile(path);
    // A preferred file that fails to load falls back to the path given; the comparison avoids
    // trying the same file twice.
    if (file != path && makeFromFile(file, hotSpot)) {
        return true;
    }
    return makeFromFile(path, hotSpot);
}

void CursorMac::applyTo(GenericViewport* viewport) {
    // The cast also gives null for a null viewport, so both cases end here.
    auto* desktop = dynamic_cast<GenericViewportMac*>(viewport);
    if (!desktop) {
        return;
    }
    auto* window = dynamic_cast<WindowMac*>(desktop->window());
    if (window && window->glfwWindow()) {
        // No cursor of its own: GLFW shows the arrow.
        glfwSetCursor(window->glfwWindow(), _cursor);
    }
}

Cursor::HotSpot CursorMac::currentHotSpot() const {
    return _cursor ? _hotSpot : HotSpot(0, 0);
}

}  // namespace lumo::gui
