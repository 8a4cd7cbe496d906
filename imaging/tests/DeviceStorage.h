/*
 * Gives tests a storage kind whose pixels live apart from the CPU storage, as RGBA8 image data.
 * After registerKind the registry knows a handler that creates such a storage either for a given
 * size or from a raw storage. Pixels are copied on the way in by createFromRaw and on the way out
 * by readBack, so the two storages share none and a change to one does not show in the other.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageStorage.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace imaging {
namespace testing {

// A stand-in for device memory (a texture): RGBA8 pixels made from the CPU storage. With
// `ReadBack` the pixels come back into a CPU storage; without, the kind cannot be read back and
// its handler says so.
template <bool ReadBack>
class DeviceStorage : public ImageStorage {
public:
    using Pixels = ImageData<uint8_t, 4>;

    DeviceStorage(const lumo::util::WeakSharedPtr<ImageTile>& parent,
                  const lumo::util::SharedPtr<Pixels>& pixels)
        : ImageStorage(parent), _pixels(pixels) {}

    static StorageTypeName kind() { return storageTypeName<DeviceStorage>(); }
    static void registerKind() {
        // The check lets several tests of one process call this without registering the kind a
        // second time.
        if (!ImageFormatRegistry::isImageFormatRegistered(kind())) {
            ImageFormatRegistry::registerImageFormat(new Handler(), kind());
        }
    }

    void unregisterMemory() override {}
    RawPixelFormat getCurrentPixelFormat() const override { return PfRGBA8; }
    int32_t width() const override { return _pixels->width(); }
    int32_t height() const override { return _pixels->height(); }
    // Widened to 64 bits before multiplying, so large sizes do not overflow; 256 x 128 pixels take
    // 131072 bytes.
    uint64_t memorySize() const override { return uint64_t(width()) * height() * 4; }
    const Pixels& pixels() const { return *_pixels; }

    // Neither the requested format nor the storage passed in is used: a successful call returns a
    // new RGBA8 storage with the same parent.
    lumo::util::SharedPtr<RawImageStorage> readBack(RawPixelFormat, RawImageStorage*) override {
        // Null tells the caller that there is nothing to read, in agreement with
        // supportsReadBack() of the handler.
        if (!ReadBack) {
            return lumo::util::SharedPtr<RawImageStorage>();
        }
        const lumo::util::SharedPtr<RawImageStorage> raw =
            (new RawImageStorage(width(), height(), parent()))
                ->selfRef()
                .template static_cast_to<RawImageStorage>();
        raw->setDataRGBA8(_pixels->copy(Recti(Vec2i(width(), height()))));
        return raw;
    }

private:
    class Handler : public ImageStorageHandler {
    public:
        bool supportsReadBack() const override { return ReadBack; }
        lumo::util::SharedPtr<ImageStorage> createStorage(
            const Vec2i& size, RawPixelFormat, const lumo::util::WeakSharedPtr<ImageTile>& parent,
            const DrawParameters&) override {
            // The requested format is ignored, since this kind holds RGBA8 only.
            return (new DeviceStorage(parent, Pixels::create(size.x, size.y)))->selfRef();
        }
        lumo::util::SharedPtr<ImageStorage> createFromRaw(
            const lumo::util::SharedPtr<RawImageStorage>& raw, RawPixelFormat,
            const lumo::util::WeakSharedPtr<ImageTile>& parent, const DrawParameters&) override {
            const lumo::util::SharedPtr<Pixels> data = raw->getDataRGBA8();
            // Copied rather than shared, so that later writes to the raw storage stay invisible
            // here until a new storage is made.
            return (new DeviceStorage(parent, data->copy(Recti(Vec2i(data->width(),
                                                                     data->height())))))
                ->selfRef();
        }
    };

    lumo::util::SharedPtr<Pixels> _pixels;
};

}  // namespace testing
}  // namespace imaging
}  // namespace lumo
