#pragma once

#include <cstdint>
#include <map>
#include <typeinfo>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/DrawParameters.h"
#include "imaging/ImageData.h"
#include "imaging/PixelFormat.h"
#include "imaging/PixelFormatTraits.h"
#include "imaging/RegionCopyFlags.h"

namespace lumo {
namespace imaging {

class ImageStorage;
class RawImageStorage;

template <class Storage>
lumo::text::FastString<char> storageTypeName();

// The unit of pixel data: a fixed size and pixel format, and the pixels in at most one storage
// per storage kind, all holding the same image. A missing kind is made on demand from one the
// tile holds; a write access to one kind drops every other kind. Shared through the pointer
// that create() returns; every storage keeps the tile's weak self reference as its parent.
class ImageTile {
public:
    using StorageType = lumo::text::FastString<char>;
    using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

    static lumo::util::SharedPtr<ImageTile> create(const lumo::math::Vec2i& size,
                                                   RawPixelFormat pixelFormat,
                                                   const DrawParameters& drawParameters);
    virtual ~ImageTile();
    ImageTile(const ImageTile&) = delete;
    ImageTile& operator=(const ImageTile&) = delete;

    int32_t width() const { return _size.x; }
    int32_t height() const { return _size.y; }
    lumo::math::Vec2i size() const { return _size; }
    virtual RawPixelFormat pixelFormat() const { return _pixelFormat; }
    DrawParameters drawParameters() const;

    // Whether the tile holds any storage.
    bool valid() const;
    // The bytes that the tile's storages hold.
    uint64_t memorySize() const;
    bool hasStorage(const StorageType& kind, bool touch) const;

    // Read access to the storage of `kind`, made from another kind when the tile lacks it;
    // that leaves the image unchanged, so const tiles allow it.
    lumo::util::SharedPtr<ImageStorage> getStorage(const StorageType& kind) const;
    // Write access: afterwards the returned storage is the tile's only one.
    lumo::util::SharedPtr<ImageStorage> getTargetStorage(const StorageType& kind);

    template <class S>
    lumo::util::SharedPtr<S> getStorage() const {
        return getStorage(storageTypeName<S>()).template static_cast_to<S>();
    }
    template <class S>
    lumo::util::SharedPtr<S> getTargetStorage() {
        return getTargetStorage(storageTypeName<S>()).template static_cast_to<S>();
    }

    // Typed pixel data through the CPU storage, which converts between formats on demand. A
    // setter's data must have the tile's size; afterwards the CPU storage is the only one.
    template <RawPixelFormat PF>
    using DataPtr = lumo::util::SharedPtr<ImageData<SampleOf<PF>, PixelFormatTraits<PF>::channels>>;
#define LUMO_TILE_DATA_ACCESS(NAME)                    \
    DataPtr<Pf##NAME> getData##NAME() const;           \
    void setData##NAME(const DataPtr<Pf##NAME>& data); \
    DataPtr<Pf##NAME> getDataTarget##NAME();
    LUMO_TILE_DATA_ACCESS(R8)
    LUMO_TILE_DATA_ACCESS(R16)
    LUMO_TILE_DATA_ACCESS(R32F)
    LUMO_TILE_DATA_ACCESS(L32F)
    LUMO_TILE_DATA_ACCESS(RGB8)
    LUMO_TILE_DATA_ACCESS(RGB16)
    LUMO_TILE_DATA_ACCESS(RGBA8)
    LUMO_TILE_DATA_ACCESS(RGBA16)
    LUMO_TILE_DATA_ACCESS(RGB32F)
    LUMO_TILE_DATA_ACCESS(RGBA32F)
    LUMO_TILE_DATA_ACCESS(BGRA8)
#undef LUMO_TILE_DATA_ACCESS

    // Native objects of a storage kind (a texture name, a platform image...), through the
    // accessor registered for the native type's run-time type name. A getter fills the object at
    // `result`; a target getter and a setter take the kind for writing first.
    void getNative(const StorageType& nativeTypeName, void* result) const;
    void getNativeTarget(const StorageType& nativeTypeName, void* result);
    void setNative(const StorageType& nativeTypeName, void* value);
    template <class Native>
    void getNative(Native& result) const {
        getNative(nativeTypeName<Native>(), &result);
    }
    template <class Native>
    void getNativeTarget(Native& result) {
        getNativeTarget(nativeTypeName<Native>(), &result);
    }
    template <class Native>
    void setNative(Native& value) {
        setNative(nativeTypeName<Native>(), &value);
    }
    template <class Native>
    static StorageType nativeTypeName() {
        return StorageType(typeid(Native).name(), lumo::text::MrmStatic);
    }

    // Makes `storage`, created for this tile, its only storage.
    void setStorage(const lumo::util::SharedPtr<ImageStorage>& storage);
    void clear();
    // Drops the storage of `kind` when its data survives in another kind of the tile; false at
    // once when the tile is busy. The storage manager's eviction calls it.
    virtual bool tryDiscardData(const StorageType& kind);
    // Whether the tile could make its data available in the CPU kind without waiting; the
    // storage manager asks it on the OpenGL thread before it drops a texture.
    virtual bool tryReadBackToCpu();

    void setDrawParameters(const DrawParameters& parameters);
    // Only for tiles that no other thread holds yet.
    void generateMipmaps();

    // Region copies into this tile, placed by `mode`.
    void copyRegionFrom(const lumo::util::SharedPtr<ImageStorage>& source,
                        const lumo::math::Recti& srcrect, const lumo::math::Vec2i& dstoffset,
                        RegionCopyMode mode);
    void copyRegionFrom(const lumo::util::SharedPtr<const ImageTile>& source,
                        const lumo::math::Recti& srcrect, const lumo::math::Vec2i& dstoffset,
                        RegionCopyMode mode);
    void copyRegionFrom(const DataPtr<PfRGBA8>& source, const lumo::math::Recti& srcrect,
                        const lumo::math::Vec2i& dstoffset, RegionCopyMode mode);

protected:
    // Only for stand-ins of the storage manager's tests.
    ImageTile() : ImageTile(lumo::math::Vec2i(0, 0), PfInvalid, DrawParameters()) {}

private:
    ImageTile(const lumo::math::Vec2i& size, RawPixelFormat pixelFormat,
              const DrawParameters& drawParameters);

    void touchUnlocked(const StorageType& kind);
    lumo::util::SharedPtr<ImageStorage> getStorageUnlocked(const StorageType& kind, Lock& lock,
                                                           bool touch);
    lumo::util::SharedPtr<ImageStorage> getDataTargetGeneric(const StorageType& kind, Lock& lock,
                                                             bool touch);
    lumo::util::SharedPtr<ImageStorage> createStorageUnlocked(const StorageType& kind);
    void clearUnlocked();
    // The CPU storage for a write of the whole image: when the tile's data cannot be read back
    // into the CPU kind, nothing of it would survive the write anyway, so a fresh CPU storage
    // replaces it.
    lumo::util::SharedPtr<RawImageStorage> cpuStorageForOverwrite();
    bool discardDataGenericUnlocked(const StorageType& kind);
    bool discardRedundantDataUnlocked(const StorageType& kind);
    bool copyFromStorageUnlocked(const lumo::util::SharedPtr<ImageStorage>& source,
                                 const lumo::math::Recti& srcrect,
                                 const lumo::math::Vec2i& dstoffset, RegionCopyMode mode,
                                 Lock& lock);

    mutable lumo::thread::Mutex _mutex;
    const lumo::math::Vec2i _size;
    const RawPixelFormat _pixelFormat;
    lumo::util::WeakSharedPtr<ImageTile> _selfRef;
    std::map<StorageType, lumo::util::SharedPtr<ImageStorage>> _storages;
    DrawParameters _drawParameters;
};

}  // namespace imaging
}  // namespace lumo
