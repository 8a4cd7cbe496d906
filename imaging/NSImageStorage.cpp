/*
 * Lets the window system read a tile's RGBA8 pixels in place. The registered handler builds a
 * storage from the tile's raw storage, shares its data and enters the result with the storage
 * manager; the registered getter then hands out the native image. The storage owns that image and
 * a reference to the data, and the image holds a bare pointer into the data, so the two are always
 * replaced together.
 */
#include "imaging/NSImageStorage.h"

#include <typeinfo>

#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageStorageManager.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace imaging {

namespace registry = ImageFormatRegistry;

namespace {

class NSImageStorageHandler : public ImageStorageHandler {
public:
    bool supportsReadBack() const override { return false; }

    lumo::util::SharedPtr<ImageStorage> createStorage(const lumo::math::Vec2i&, RawPixelFormat,
                                                      const lumo::util::WeakSharedPtr<ImageTile>&,
                                                      const DrawParameters&) override {
        // There is no blank storage of this kind: one comes only from existing raw pixels, so the
        // caller gets null.
        return lumo::util::SharedPtr<ImageStorage>();
    }

    lumo::util::SharedPtr<ImageStorage> createFromRaw(
        const lumo::util::SharedPtr<RawImageStorage>& raw, RawPixelFormat,
        const lumo::util::WeakSharedPtr<ImageTile>& parent, const DrawParameters&) override {
        if (!raw) {
            return lumo::util::SharedPtr<ImageStorage>();
        }
        auto* storage = new NSImageStorage(parent);
        storage->setData(raw->getData<PfRGBA8>());
        // The storage's own reference becomes the owner; no second count is made for the raw
        // pointer.
        lumo::util::SharedPtr<ImageStorage> owner = storage->selfRef();
        const uint64_t pixels = static_cast<uint64_t>(static_cast<uint32_t>(storage->width()) *
                                                      static_cast<uint32_t>(storage->height()));
        ImageStorageManager::instance().registerStorage(storageTypeName<NSImageStorage>(), owner,
                                                        PfRGBA8, 4 * pixels);
        return owner;
    }
};

// Writes `out`, which must point to a `const NativeImage*`, only for a storage of this kind, and
// leaves it untouched otherwise. The image written still belongs to the storage.
void getImage(lumo::util::SharedPtr<ImageStorage> storage, void* out) {
    if (auto* ns = dynamic_cast<NSImageStorage*>(storage.get())) {
        *static_cast<const NativeImage**>(out) = ns->image();
    }
}

}  // namespace

NSImageStorage::~NSImageStorage() {
    // The image goes before the data it views.
    delete _image;
    _image = nullptr;
    _data = lumo::util::SharedPtr<Data>();
}

int32_t NSImageStorage::width() const {
    return _data ? _data->width() : 0;
}

int32_t NSImageStorage::height() const {
    return _data ? _data->height() : 0;
}

lumo::util::SharedPtr<RawImageStorage> NSImageStorage::readBack(RawPixelFormat, RawImageStorage*) {
    return lumo::util::SharedPtr<RawImageStorage>();
}

bool NSImageStorage::copyRegion(const lumo::util::SharedPtr<ImageStorage>&,
                                const lumo::math::Recti&, const lumo::math::Vec2i&,
                                RegionCopyMode) {
    return false;
}

uint64_t NSImageStorage::memorySize() const {
    if (!_image || !_data) {
        return 0;
    }
    // Four bytes per pixel without row padding, so 100 x 50 gives 20000, although the bytes are
    // shared with the raw storage.
    return 4 * static_cast<uint64_t>(width()) * static_cast<uint64_t>(height());
}

// Pointers got from image() earlier are invalid after this call, since the old image is deleted
// even when the same data is set again.
bool NSImageStorage::setData(const lumo::util::SharedPtr<Data>& data) {
    delete _image;
    _image = nullptr;
    _data = data;
    if (!_data) {
        return true;
    }
    _image = new NativeImage;
    _image->width = _data->width();
    _image->height = _data->height();
    // Taken from the stride and not from 4 * width, so padded rows are stepped over correctly.
    _image->bytesPerRow = _data->stride() * sizeof(uint8_t);
    _image->pixels = _data->data();
    return true;
}

void registerNSImageStorage() {
    const auto type = storageTypeName<NSImageStorage>();
    // Makes repeated calls harmless: the handler registered below is what this check finds the
    // next time.
    if (registry::isImageFormatRegistered(type)) {
        return;
    }
    ImageStorageManager::instance().registerStorageType(type, ImageStorageManager::Cpu);
    registry::registerImageFormat(new NSImageStorageHandler(), type);
    // The key is the name of the pointer-to-const type, so a lookup must ask for exactly `const
    // NativeImage*`.
    registry::registerNativeGetter(
        lumo::text::FastString<char>(typeid(const NativeImage*).name(), lumo::text::MrmStatic),
        type, lumo::util::Function2<void, lumo::util::SharedPtr<ImageStorage>, void*>(&getImage));
}

}  // namespace imaging
}  // namespace lumo
