/*
 * Manages the pixel buffers of a CPU image storage and keeps their registrations in step with
 * them. Reads and writes pass through switchToFormat(), which allocates, reuses or converts a
 * buffer and tells its caller whether the requested format is the native one. The two format
 * fields say which slots count as native and converted, and setAllocatedFormats() is where changes
 * to them are reported to the storage manager. The private helpers take no lock themselves, so
 * their callers must hold the mutex.
 */
#include "imaging/RawImageStorage.h"

#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImageDataConversion.h"
#include "imaging/ImageDataOps.h"
#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace imaging {

using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;

namespace {

// Names for the destructor's warning, indexed by storageFormatIndex(), so the order must follow
// the slot order.
const char* const kSlotNames[21] = {
    "_dataLum8",   "_dataLum16",   "_dataLum32",   "_dataLum16F", "_dataLum32F", "_dataRGB8",
    "_dataRGB16",  "_dataRGB32",   "_dataRGB16F",  "_dataRGB32F", "_dataRGBA8",  "_dataRGBA16",
    "_dataRGBA32", "_dataRGBA16F", "_dataRGBA32F", "_dataBGRA8",  "_dataRed8",   "_dataRed16",
    "_dataRed32",  "_dataRed16F",  "_dataRed32F"};

}  // namespace

RawImageStorage::RawImageStorage(int32_t width, int32_t height,
                                 const WeakSharedPtr<ImageTile>& parent)
    : ImageStorage(parent), _width(width), _height(height) {}

// A buffer that someone else still references would outlive its storage, so each such slot is
// logged by name and reported as a failure.
RawImageStorage::~RawImageStorage() {
    for (RawPixelFormat format : kStorageFormats) {
        forStorageFormat(format, [&](auto tag) {
            const auto& buffer = slot<decltype(tag)::value>();
            if (buffer && !buffer.unique()) {
                LUMO_LOGF(WARNING, "%* not unique on ~RawImageStorage!") %
                    kSlotNames[storageFormatIndex(format)];
                LUMO_FAIL("false");
            }
        });
    }
}

// Withdraws the manager's entries while leaving the buffers and the format fields as they are.
void RawImageStorage::unregisterMemory() {
    ImageStorageManager& manager = ImageStorageManager::instance();
    if (_nativeFormat != PfInvalid) {
        manager.unregisterStorage(weakSelf(), _nativeFormat);
    }
    if (_convertedFormat != PfInvalid) {
        manager.unregisterStorage(weakSelf(), _convertedFormat);
    }
}

RawPixelFormat RawImageStorage::getCurrentPixelFormat() const {
    Lock lock(_mutex);
    return _nativeFormat;
}

int32_t RawImageStorage::width() const {
    Lock lock(_mutex);
    return _width;
}

int32_t RawImageStorage::height() const {
    Lock lock(_mutex);
    return _height;
}

// This storage already is the raw one, so it hands out an owning pointer to itself and ignores the
// target. The requested format has to be the native one.
SharedPtr<RawImageStorage> RawImageStorage::readBack(RawPixelFormat format, RawImageStorage*) {
    LUMO_ASSERT(format == getCurrentPixelFormat());
    return weakSelf().lock().static_cast_to<RawImageStorage>();
}

uint64_t RawImageStorage::memorySize() const {
    return imageMemorySize(_width, _height, _nativeFormat) +
           imageMemorySize(_width, _height, _convertedFormat);
}

// Frees one format if that loses no needed data. It does not wait for the mutex: a storage in use
// answers false and keeps its buffers.
bool RawImageStorage::discardFormat(RawPixelFormat format) {
    Lock lock(_mutex, false);
    if (!lock.tryLock()) {
        return false;
    }
    const SharedPtr<ImageTile> tile = parent().lock();
    // The native data may go only when the converted copy has the tile's own pixel format and can
    // take over. With native RGBA8, converted RGB8 and an RGB8 tile, discarding RGBA8 leaves RGB8
    // as native.
    if (tile && _convertedFormat == tile->pixelFormat() && format == _nativeFormat &&
        _convertedFormat != PfInvalid) {
        // Both formats are registered already, so the fields are swapped directly. The call to
        // setAllocatedFormats() below then sees just the discarded format disappear and
        // unregisters that one.
        std::swap(_nativeFormat, _convertedFormat);
    } else if (format != _convertedFormat || format == PfInvalid) {
        // Neither a replaceable native format nor the current converted copy, so there is nothing
        // that may be freed.
        return false;
    }
    freeFormatBuffer(format);
    setAllocatedFormats(_nativeFormat, PfInvalid);
    return true;
}

bool RawImageStorage::hasBuffers() const {
    bool any = false;
    std::apply([&](const auto&... buffers) { any = (static_cast<bool>(buffers) || ...); }, _slots);
    return any;
}

// Empties the slots without touching the format fields or the registrations; setData() resets
// those beforehand.
void RawImageStorage::releaseAllBuffers() {
    std::apply([](auto&... buffers) { ((buffers = std::decay_t<decltype(buffers)>()), ...); },
               _slots);
}

// Drops the storage's reference to one buffer and leaves the bookkeeping to the caller. PfInvalid
// is accepted, so a converted copy that does not exist can be discarded without a check.
void RawImageStorage::freeFormatBuffer(RawPixelFormat format) {
    if (format == PfInvalid) {
        return;
    }
    const bool known = forStorageFormat(format, [&](auto tag) {
        auto& buffer = slot<decltype(tag)::value>();
        buffer = std::decay_t<decltype(buffer)>();
    });
    if (!known) {
        LUMO_FAIL("false");
    }
}

// The registered size comes from the current _width and _height, so these must be set before a
// format is announced.
void RawImageStorage::registerFormat(RawPixelFormat format) {
    ImageStorageManager::instance().registerStorage(storageTypeName<RawImageStorage>(), weakSelf(),
                                                    format,
                                                    imageMemorySize(_width, _height, format));
}

// Compares the old pair of formats with the new one and reports the differences to the manager.
void RawImageStorage::setAllocatedFormats(RawPixelFormat native, RawPixelFormat converted) {
    if (native == _nativeFormat && converted == _convertedFormat) {
        return;
    }
    ImageStorageManager& manager = ImageStorageManager::instance();
    const RawPixelFormat oldNative = _nativeFormat;
    const RawPixelFormat oldConverted = _convertedFormat;
    // Unregistering comes before registering because a format can move from converted to native.
    // In the other order the entry just made for that format would be withdrawn again.
    if (native != oldNative && oldNative != PfInvalid) {
        manager.unregisterStorage(weakSelf(), oldNative);
    }
    if (converted != oldConverted && oldConverted != PfInvalid) {
        manager.unregisterStorage(weakSelf(), oldConverted);
    }
    _nativeFormat = native;
    _convertedFormat = converted;
    if (native != oldNative && native != PfInvalid) {
        registerFormat(native);
    }
    if (converted != oldConverted && converted != PfInvalid) {
        registerFormat(converted);
    }
}

void RawImageStorage::discardConvertedData() {
    // The buffer goes first, since the field that names it is reset by the next call.
    freeFormatBuffer(_convertedFormat);
    setAllocatedFormats(_nativeFormat, PfInvalid);
}

// Leaves the converted copy as the sole buffer with no native format set. getDataTarget() relies
// on this and promotes the copy right afterwards.
void RawImageStorage::discardNativeData() {
    freeFormatBuffer(_nativeFormat);
    setAllocatedFormats(PfInvalid, _convertedFormat);
}

// Makes a buffer in the given format available and returns true if it is the native one, false if
// it is the converted copy. getDataTarget() decides by this result which other buffer to drop:
// with native RGBA8, a request for L8 converts and returns false, and the writer then discards
// RGBA8.
bool RawImageStorage::switchToFormat(RawPixelFormat format, bool readAccess) {
    if (!hasBuffers()) {
        const bool known = forStorageFormat(format, [&](auto tag) {
            auto& buffer = slot<decltype(tag)::value>();
            buffer = createBuffer<decltype(tag)::value>(_width, _height);
            if (readAccess) {
                // Nothing was ever written: readers see black, not old memory.
                const auto data = buffer->getData(false);
                // The stride counts samples, not bytes, hence the factor for the sample size.
                std::memset(data->data(), 0,
                            data->stride() * data->height() * sizeof(*data->data()));
            }
        });
        if (!known) {
            LUMO_FAIL("false");
        }
        setAllocatedFormats(format, PfInvalid);
        return true;
    }
    ImageStorageManager& manager = ImageStorageManager::instance();
    if (format == _nativeFormat) {
        manager.touch(weakSelf(), format);
        return true;
    }
    if (format == _convertedFormat) {
        manager.touch(weakSelf(), format);
        return false;
    }
    // One converted copy is kept at a time, so the previous one is released before the new
    // conversion starts.
    discardConvertedData();
    if (!convertTo(format)) {
        LUMO_LOGF(CRITICAL, "Trying to switch TO unsupported pixel format: %*") %
            pixelFormatToString(format);
        LUMO_FAIL("false");
    }
    setAllocatedFormats(_nativeFormat, format);
    return false;
}

// Returns an empty pointer whatever the arguments, so a caller must be ready for null.
SharedPtr<ImageStorage> RawImageStorageHandler::createStorage(const Vec2i&, RawPixelFormat,
                                                              const WeakSharedPtr<ImageTile>&,
                                                              const DrawParameters&) {
    return SharedPtr<ImageStorage>();
}

// Reaching this is reported as a failure, and the result is an empty pointer.
SharedPtr<ImageStorage> RawImageStorageHandler::createFromRaw(const SharedPtr<RawImageStorage>&,
                                                              RawPixelFormat,
                                                              const WeakSharedPtr<ImageTile>&,
                                                              const DrawParameters&) {
    LUMO_FAIL("false");
    return SharedPtr<ImageStorage>();
}

}  // namespace imaging
}  // namespace lumo
