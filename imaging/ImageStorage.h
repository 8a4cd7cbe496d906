#pragma once

#include <cstdint>
#include <typeinfo>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/ImageTile.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {

class RawImageStorage;
struct DrawParameters;

// The run-time type name that registries and the storage manager key kinds by.
template <class Storage>
lumo::text::FastString<char> storageTypeName() {
    return lumo::text::FastString<char>(typeid(Storage).name(), lumo::text::MrmStatic);
}

// The pixels of a tile in one kind of memory (CPU buffers, a texture, ...).
// Created for one tile and shared through selfRef(); the memory it holds is
// registered with the storage manager and unregistered just before deletion.
class ImageStorage {
public:
    explicit ImageStorage(const lumo::util::WeakSharedPtr<ImageTile>& parent) : _parent(parent) {}
    ImageStorage(const ImageStorage&) = delete;
    ImageStorage& operator=(const ImageStorage&) = delete;
    virtual ~ImageStorage() = default;

    // The one owning pointer, made on the first call; its releaser unregisters
    // the memory before the storage is deleted.
    virtual lumo::util::SharedPtr<ImageStorage> selfRef();
    virtual void unregisterMemory();
    virtual RawPixelFormat getCurrentPixelFormat() const = 0;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    // This storage's image as a CPU storage (into `target` when given), or
    // null when the kind cannot be read back.
    virtual lumo::util::SharedPtr<RawImageStorage> readBack(RawPixelFormat format,
                                                            RawImageStorage* target);
    virtual void setDrawParameters(const DrawParameters& parameters);
    virtual void generateMipmaps();
    // Copies `srcrect` of `src` to `dstoffset`; false when this kind cannot
    // copy from the source's kind. `mode` holds the region copy flags.
    virtual bool copyRegion(const lumo::util::SharedPtr<ImageStorage>& src,
                            const lumo::math::Recti& srcrect, const lumo::math::Vec2i& dstoffset,
                            RegionCopyMode mode);
    virtual uint64_t memorySize() const = 0;
    // Frees the buffer of `format` when another copy of the data remains.
    virtual bool discardFormat(RawPixelFormat format);

    const lumo::util::WeakSharedPtr<ImageTile>& parent() const { return _parent; }

    // The storage type name of this storage's class.
    lumo::text::FastString<char> storageType() const {
        return lumo::text::FastString<char>(typeid(*this).name(), lumo::text::MrmStatic);
    }

protected:
    const lumo::util::WeakSharedPtr<ImageStorage>& weakSelf() const { return _selfRef; }

private:
    lumo::util::WeakSharedPtr<ImageTile> _parent;
    lumo::util::WeakSharedPtr<ImageStorage> _selfRef;
};

// The stateless companion of a storage kind: whether it reads back and how it
// creates storages of its kind (null when it cannot).
class ImageStorageHandler {
public:
    virtual ~ImageStorageHandler() = default;
    virtual bool supportsReadBack() const = 0;
    virtual lumo::util::SharedPtr<ImageStorage> createStorage(
        const lumo::math::Vec2i& size, RawPixelFormat format,
        const lumo::util::WeakSharedPtr<ImageTile>& parent, const DrawParameters& parameters) = 0;
    virtual lumo::util::SharedPtr<ImageStorage> createFromRaw(
        const lumo::util::SharedPtr<RawImageStorage>& raw, RawPixelFormat format,
        const lumo::util::WeakSharedPtr<ImageTile>& parent, const DrawParameters& parameters) = 0;
    virtual lumo::util::SharedPtr<ImageStorage> createFrom(
        const lumo::util::SharedPtr<ImageStorage>& other, RawPixelFormat format,
        const lumo::util::WeakSharedPtr<ImageTile>& parent, const DrawParameters& parameters) {
        return lumo::util::SharedPtr<ImageStorage>();
    }
};

}  // namespace imaging
}  // namespace lumo
