#pragma once

#include <cstdint>

#include "imaging/ImageData.h"
#include "imaging/ImageStorage.h"

namespace lumo {
namespace imaging {

// The desktop back end's native image: a view of 8-bit RGBA samples (straight alpha, device
// RGB), rows from the top, `bytesPerRow` apart. It reads the pixels in place.
struct NativeImage {
    int32_t width = 0;
    int32_t height = 0;
    uint64_t bytesPerRow = 0;
    const uint8_t* pixels = nullptr;
};

// A one-way storage that hands a tile's pixels to the window system: made from the tile's CPU
// storage, it shares that storage's RGBA8 data without copying and is read only through its
// native image (cursors, menu and drag pictures). It cannot be read back, copied into or
// emptied.
class NSImageStorage : public ImageStorage {
public:
    using Data = ImageData<uint8_t, 4>;

    explicit NSImageStorage(const lumo::util::WeakSharedPtr<ImageTile>& parent)
        : ImageStorage(parent) {}
    ~NSImageStorage() override;

    RawPixelFormat getCurrentPixelFormat() const override { return PfRGBA8; }
    int32_t width() const override;
    int32_t height() const override;
    lumo::util::SharedPtr<RawImageStorage> readBack(RawPixelFormat format,
                                                    RawImageStorage* target) override;
    bool copyRegion(const lumo::util::SharedPtr<ImageStorage>& src,
                    const lumo::math::Recti& srcrect, const lumo::math::Vec2i& dstoffset,
                    RegionCopyMode mode) override;
    uint64_t memorySize() const override;
    bool discardFormat(RawPixelFormat format) override { return false; }

    // Replaces the data and the image over it; an empty pointer leaves the storage empty.
    bool setData(const lumo::util::SharedPtr<Data>& data);
    // The image over the data, null when empty; valid while the storage lives.
    const NativeImage* image() const { return _image; }

private:
    lumo::util::SharedPtr<Data> _data;
    NativeImage* _image = nullptr;
};

// Registers the storage kind, its handler and the getter of its `const NativeImage*`, once.
void registerNSImageStorage();

}  // namespace imaging
}  // namespace lumo
