/*
 * Provides tests with an image storage whose pixels are directly addressable words, so exact
 * values can be written and compared. Registering the kind installs a handler that creates planes;
 * after that, the two free functions at the end fetch a tile's plane for writing or reading.
 * Region copies work row by row and can mirror or flip on the way.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageStorage.h"
#include "imaging/ImageTile.h"

namespace lumo {
namespace imaging {
namespace testing {

// A plain storage kind for the engine's tests and benchmarks: one 32-bit word per pixel in
// contiguous rows, with region copies between storages of its kind; its memory is not
// accounted.
class PlaneStorage : public ImageStorage {
public:
    // The vector starts zeroed, and widening size.x first keeps the product out of int arithmetic.
    // The format is merely reported: a pixel takes one word whatever it says.
    PlaneStorage(const lumo::math::Vec2i& size, RawPixelFormat format,
                 const lumo::util::WeakSharedPtr<ImageTile>& parent)
        : ImageStorage(parent), _size(size), _format(format), _pixels(size_t(size.x) * size.y) {}

    // The registry check makes repeated calls harmless, so each user can call this before creating
    // tiles.
    static void registerKind() {
        if (!ImageFormatRegistry::isImageFormatRegistered(storageTypeName<PlaneStorage>())) {
            ImageFormatRegistry::registerImageFormat(new Handler(),
                                                     storageTypeName<PlaneStorage>());
        }
    }

    void unregisterMemory() override {}
    RawPixelFormat getCurrentPixelFormat() const override { return _format; }
    int32_t width() const override { return _size.x; }
    int32_t height() const override { return _size.y; }
    uint64_t memorySize() const override { return _pixels.size() * 4; }

    // Rows carry no padding. The pointer stays valid for the storage's lifetime because the vector
    // is not resized; y is not range-checked.
    uint32_t* row(int y) { return _pixels.data() + size_t(y) * _size.x; }
    const uint32_t* row(int y) const { return _pixels.data() + size_t(y) * _size.x; }

    // Bit 2 of the mode mirrors columns, bit 4 flips rows, and 6 does both. The caller must keep
    // the rectangle inside both planes, as nothing here clips it.
    bool copyRegion(const lumo::util::SharedPtr<ImageStorage>& src,
                    const lumo::math::Recti& srcrect, const lumo::math::Vec2i& dstoffset,
                    RegionCopyMode mode) override {
        // An empty pointer or another storage kind fails the cast, and nothing is written.
        const PlaneStorage* from = dynamic_cast<const PlaneStorage*>(src.get());
        if (!from) {
            return false;
        }
        const int w = srcrect.width();
        const int h = srcrect.height();
        for (int y = 0; y < h; ++y) {
            // Flipping stays within the region: for source rows 4 to 5, y = 0 reads row 5 and y =
            // 1 reads row 4.
            const int sy = (mode & 4) ? srcrect.maxs.y - 1 - y : srcrect.mins.y + y;
            const uint32_t* in = from->row(sy) + srcrect.mins.x;
            uint32_t* out = row(dstoffset.y + y) + dstoffset.x;
            if (mode & 2) {
                for (int x = 0; x < w; ++x) {
                    // With w = 3, out[0] takes in[2] and out[2] takes in[0].
                    out[x] = in[w - 1 - x];
                }
            } else {
                // memcpy needs source and target rows that do not overlap, which matters when a
                // plane is copied onto itself.
                std::memcpy(out, in, size_t(w) * 4);
            }
        }
        return true;
    }

private:
    class Handler : public ImageStorageHandler {
    public:
        bool supportsReadBack() const override { return true; }
        lumo::util::SharedPtr<ImageStorage> createStorage(
            const lumo::math::Vec2i& size, RawPixelFormat format,
            const lumo::util::WeakSharedPtr<ImageTile>& parent, const DrawParameters&) override {
            return (new PlaneStorage(size, format, parent))->selfRef();
        }
        lumo::util::SharedPtr<ImageStorage> createFromRaw(
            const lumo::util::SharedPtr<RawImageStorage>&, RawPixelFormat,
            const lumo::util::WeakSharedPtr<ImageTile>&, const DrawParameters&) override {
            // An empty pointer means this kind cannot be built from raw pixels.
            return lumo::util::SharedPtr<ImageStorage>();
        }
    };

    lumo::math::Vec2i _size;
    RawPixelFormat _format;
    std::vector<uint32_t> _pixels;
};

// Write access to a tile's pixels, which makes the plane its only storage.
inline lumo::util::SharedPtr<PlaneStorage> planeForWriting(
    const lumo::util::SharedPtr<ImageTile>& tile) {
    return tile->getTargetStorage<PlaneStorage>();
}

// Read access for const tiles; use planeForWriting when the pixels are going to change.
inline lumo::util::SharedPtr<PlaneStorage> planeOf(
    const lumo::util::SharedPtr<const ImageTile>& tile) {
    return tile->getStorage<PlaneStorage>();
}

}  // namespace testing
}  // namespace imaging
}  // namespace lumo
