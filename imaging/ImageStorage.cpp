/*
 * Ties a storage's lifetime to the memory account and supplies the defaults for optional
 * abilities. A null or false default means "not supported", which lets ImageTile and the storage
 * manager go on to their next choice.
 */
#include "imaging/ImageStorage.h"

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/SharedPtrCount.h"
#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace imaging {

using lumo::util::SharedPtr;
using lumo::util::SharedPtrCount;

SharedPtr<ImageStorage> ImageStorage::selfRef() {
    if (!_selfRef.isNull()) {
        LUMO_FAIL("_selfRef.isNull()");
        return _selfRef.lock();
    }
    ImageStorage* self = this;
    auto* count = new SharedPtrCount(lumo::util::Function0<void>([self] {
        // Must precede the delete: unregisterMemory() still calls the virtual
        // getCurrentPixelFormat() on the living object.
        self->unregisterMemory();
        delete self;
    }));
    // The count block starts with the one reference that `owner` adopts.
    SharedPtr<ImageStorage> owner(this, count);
    SharedPtrCount::releaseRef(count);
    _selfRef = owner;
    return owner;
}

// The manager keys entries by the count block of `_selfRef`, so this works although no owning
// pointer remains.
void ImageStorage::unregisterMemory() {
    ImageStorageManager::instance().unregisterStorage(_selfRef, getCurrentPixelFormat());
}

SharedPtr<RawImageStorage> ImageStorage::readBack(RawPixelFormat, RawImageStorage*) {
    return SharedPtr<RawImageStorage>();
}

void ImageStorage::setDrawParameters(const DrawParameters&) {}

void ImageStorage::generateMipmaps() {}

bool ImageStorage::copyRegion(const SharedPtr<ImageStorage>&, const lumo::math::Recti&,
                              const lumo::math::Vec2i&, uint32_t) {
    return false;
}

// False makes eviction try to drop the whole storage instead.
bool ImageStorage::discardFormat(RawPixelFormat) {
    return false;
}

}  // namespace imaging
}  // namespace lumo
