#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

class GenericViewport;

// The mouse cursor. Standard cursors are numbered kinds, each drawn from a PNG of the
// resource folder's "cursors" with a fixed hot spot; kinds 2, 3 and 6 have no image (the back
// end shows system cursors for them). The back end makes and shows the cursor itself.
class Cursor {
public:
    using String = text::FastString<char>;
    using HotSpot = math::GenVec<int, 2>;

    static constexpr uint32_t LastKind = 32;

    virtual ~Cursor() = default;
    // The hot spot of a kind's image, in pixels from its top-left corner; (0, 0) with an
    // assertion for a kind without an image.
    virtual HotSpot hotSpot(uint32_t kind) const;
    virtual bool createFromImage(const util::SharedPtr<imaging::Image>& image,
                                 const HotSpot& hotSpot) = 0;
    // Loads the image of a standard kind from the resource folder; false for a kind without
    // an image, without touching the file system.
    virtual bool load(uint32_t kind, const String& resourcePath);
    virtual bool loadFromFile(const String& path, const HotSpot& hotSpot) = 0;
    virtual void applyTo(GenericViewport* viewport) = 0;
    virtual HotSpot currentHotSpot() const = 0;

    // The image file of a kind, or null for a kind without one.
    static const char* imageFile(uint32_t kind);
};

}  // namespace lumo::gui
