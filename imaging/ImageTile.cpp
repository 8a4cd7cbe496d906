/*
 * Keeps the pixels of one tile in one or more storage kinds and converts between them on demand.
 * Reading goes through getStorageUnlocked(), which adds the wanted kind beside the others, so all
 * copies show the same image. Writing goes through getDataTargetGeneric(), which leaves only the
 * wanted kind, because the other copies would become stale. The CPU kind is the bridge when two
 * kinds cannot convert directly. `_mutex` guards the storage map; helpers that take a Lock need it
 * held and may release it for a while during a read back.
 */
#include "imaging/ImageTile.h"

#include <thread>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/util/SharedPtrRegistry.h"
#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageStorage.h"
#include "imaging/ImageStorageManager.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace imaging {

using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

// True when someone besides the given pointer holds the storage; a null pointer is not shared.
bool isShared(const SharedPtr<ImageStorage>& storage) {
    return storage && !storage.unique();
}

void warnShared(const char* file, int line, const char* format, const ImageTile::StorageType& kind,
                const SharedPtr<ImageStorage>& storage) {
    lumo::debug::logf(file, line, lumo::debug::WARNING, format) % kind;
    lumo::util::print_shared_pointer(storage.get());
}

}  // namespace

SharedPtr<ImageTile> ImageTile::create(const Vec2i& size, RawPixelFormat pixelFormat,
                                       const DrawParameters& drawParameters) {
    SharedPtr<ImageTile> tile(new ImageTile(size, pixelFormat, drawParameters));
    // Can be set only once an owning pointer exists. Storages receive `_selfRef` as their parent,
    // which is how the manager finds the tile again for eviction.
    tile->_selfRef = tile;
    return tile;
}

ImageTile::ImageTile(const Vec2i& size, RawPixelFormat pixelFormat,
                     const DrawParameters& drawParameters)
    : _size(size), _pixelFormat(pixelFormat), _drawParameters(drawParameters) {}

ImageTile::~ImageTile() {
    Lock lock(_mutex);
    clearUnlocked();
}

DrawParameters ImageTile::drawParameters() const {
    Lock lock(_mutex);
    return _drawParameters;
}

// Holding at least one storage is enough, even one whose pixels have not been written yet.
bool ImageTile::valid() const {
    Lock lock(_mutex);
    return !_storages.empty();
}

// Adds up all kinds, so an image held twice counts twice: 100 bytes on the CPU and 100 in a
// texture give 200.
uint64_t ImageTile::memorySize() const {
    Lock lock(_mutex);
    uint64_t bytes = 0;
    for (const auto& entry : _storages) {
        bytes += entry.second->memorySize();
    }
    return bytes;
}

bool ImageTile::hasStorage(const StorageType& kind, bool touch) const {
    Lock lock(_mutex);
    if (touch) {
        const_cast<ImageTile*>(this)->touchUnlocked(kind);
    }
    return _storages.count(kind) != 0;
}

SharedPtr<ImageStorage> ImageTile::getStorage(const StorageType& kind) const {
    Lock lock(_mutex);
    return const_cast<ImageTile*>(this)->getStorageUnlocked(kind, lock, true);
}

SharedPtr<ImageStorage> ImageTile::getTargetStorage(const StorageType& kind) {
    Lock lock(_mutex);
    return getDataTargetGeneric(kind, lock, true);
}

void ImageTile::touchUnlocked(const StorageType& kind) {
    auto it = _storages.find(kind);
    if (it == _storages.end()) {
        return;
    }
    const RawPixelFormat format = it->second->getCurrentPixelFormat();
    // Without a valid format there is no buffer registered under this storage, hence nothing to
    // move in the usage order.
    if (format != PfInvalid) {
        ImageStorageManager::instance().touch(it->second, format);
    }
}

// Does not enter the storage into the map; that is left to the caller, which may still drop it. An
// unknown kind gives null.
SharedPtr<ImageStorage> ImageTile::createStorageUnlocked(const StorageType& kind) {
    if (kind == ImageFormatRegistry::cpuStorageType()) {
        // An empty CPU storage; its first access allocates the buffer.
        return (new RawImageStorage(_size.x, _size.y, _selfRef))->selfRef();
    }
    const ImageFormatInfo* fmt = ImageFormatRegistry::getImageFormatInfo(kind);
    return fmt ? fmt->handler->createStorage(_size, _pixelFormat, _selfRef, _drawParameters)
               : SharedPtr<ImageStorage>();
}

// Returns the storage of `kind`, creating it from what the tile holds. An existing one is returned
// as it is, an empty tile gets an empty storage, the CPU kind is read back from another kind, and
// other kinds are built from the storages at hand. The sources stay in the map next to the new
// storage. Null means that no way led to the kind.
SharedPtr<ImageStorage> ImageTile::getStorageUnlocked(const StorageType& kind, Lock& lock,
                                                      bool touch) {
    const ImageFormatInfo* fmt = ImageFormatRegistry::getImageFormatInfo(kind);
    if (!fmt) {
        LUMO_FAIL("fmt");
        return SharedPtr<ImageStorage>();
    }
    if (touch) {
        touchUnlocked(kind);
    }
    auto it = _storages.find(kind);
    if (it != _storages.end()) {
        return it->second;
    }
    SharedPtr<ImageStorage> newStorage;
    const StorageType cpu = ImageFormatRegistry::cpuStorageType();
    if (_storages.empty()) {
        newStorage = createStorageUnlocked(kind);
    } else if (kind == cpu) {
        // The CPU storage is the hub: read another kind back, outside the lock.
        const std::vector<std::pair<StorageType, SharedPtr<ImageStorage>>> held(_storages.begin(),
                                                                                _storages.end());
        // Walks a copy of the map, since others may change the map while the lock is released. The
        // copied pointers also keep each source alive during its read back.
        for (const auto& entry : held) {
            lock.unlock();
            SharedPtr<ImageStorage> readBack = entry.second->readBack(_pixelFormat, nullptr);
            lock.lock();
            if (!readBack) {
                continue;
            }
            auto source = _storages.find(entry.first);
            // If the source was dropped or replaced in the meantime, the pixels just read may be
            // out of date. The search then starts over with the current map, without touching the
            // usage order twice.
            if (source == _storages.end() || source->second != entry.second) {
                return getStorageUnlocked(kind, lock, false);
            }
            newStorage = readBack;
            break;
        }
        if (!newStorage) {
            return SharedPtr<ImageStorage>();
        }
    } else {
        // The first storage that can be converted directly wins. A CPU source has its own entry
        // point, createFromRaw(), and the default createFrom() declines with null.
        for (const auto& entry : _storages) {
            newStorage = entry.first == cpu ? fmt->handler->createFromRaw(
                                                  entry.second.static_cast_to<RawImageStorage>(),
                                                  _pixelFormat, _selfRef, _drawParameters)
                                            : fmt->handler->createFrom(entry.second, _pixelFormat,
                                                                       _selfRef, _drawParameters);
            if (newStorage) {
                break;
            }
        }
        // The detour over the CPU: when kind A cannot become kind B, A is read back and B is built
        // from the result, so the tile then holds A, CPU and B. With a CPU copy already present,
        // the loop above has tried this conversion.
        if (!newStorage && !_storages.count(cpu)) {
            const SharedPtr<ImageStorage> raw = getStorageUnlocked(cpu, lock, false);
            if (raw) {
                newStorage = fmt->handler->createFromRaw(raw.static_cast_to<RawImageStorage>(),
                                                         _pixelFormat, _selfRef, _drawParameters);
            }
        }
    }
    if (!newStorage) {
        LUMO_FAIL("newStorage");
        return SharedPtr<ImageStorage>();
    }
    _storages[kind] = newStorage;
    return newStorage;
}

// Prepares `kind` for writing. The current pixels are brought into it first, so a caller may
// overwrite just a part. A tile with CPU and texture copies that is asked for the CPU kind ends up
// with the CPU copy alone.
SharedPtr<ImageStorage> ImageTile::getDataTargetGeneric(const StorageType& kind, Lock& lock,
                                                        bool touch) {
    const ImageFormatInfo* fmt = ImageFormatRegistry::getImageFormatInfo(kind);
    if (!fmt) {
        LUMO_FAIL("getImageFormatInfo(formatstoragetype)");
        return SharedPtr<ImageStorage>();
    }
    // The target becomes the sole copy, so its kind must be able to give the pixels back for later
    // conversions.
    LUMO_ASSERT(fmt->handler->supportsReadBack());
    if (_storages.empty()) {
        SharedPtr<ImageStorage> created = createStorageUnlocked(kind);
        if (created) {
            _storages[kind] = created;
            return created;
        }
    }
    SharedPtr<ImageStorage> storage = getStorageUnlocked(kind, lock, touch);
    if (!storage || _storages.size() == 1) {
        return storage;
    }
    // Whoever still holds one of the other storages keeps the old pixels and will not see the
    // coming write; this is only reported.
    for (const auto& entry : _storages) {
        if (entry.first != kind && isShared(entry.second)) {
            warnShared(__FILE__, __LINE__, "%* not unique on ImageTile::getDataTargetGeneric()!",
                       entry.first, entry.second);
        }
    }
    // `storage` holds its own reference, so the target survives the clearing and goes back in
    // alone.
    _storages.clear();
    _storages[kind] = storage;
    return storage;
}

// Makes `storage` the tile's only content. It must be non-null and created for this tile, and its
// run-time type selects the kind. An unregistered kind leaves the tile as it was.
void ImageTile::setStorage(const SharedPtr<ImageStorage>& storage) {
    LUMO_ASSERT(storage->parent() == _selfRef);
    const StorageType kind = storage->storageType();
    Lock lock(_mutex);
    if (!ImageFormatRegistry::getImageFormatInfo(kind)) {
        LUMO_FAIL("fmt");
        return;
    }
    clearUnlocked();
    _storages[kind] = storage;
}

void ImageTile::clear() {
    Lock lock(_mutex);
    clearUnlocked();
}

// Only the tile's references are dropped. A shared storage lives on, with its bytes still counted,
// until the last holder lets go.
void ImageTile::clearUnlocked() {
    for (const auto& entry : _storages) {
        if (isShared(entry.second)) {
            warnShared(__FILE__, __LINE__, "%* not unique on ImageTile::clearUnlocked()!",
                       entry.first, entry.second);
        }
    }
    _storages.clear();
}

// Does not check whether another copy remains, so callers must make sure of that first.
bool ImageTile::discardDataGenericUnlocked(const StorageType& kind) {
    auto it = _storages.find(kind);
    if (it == _storages.end()) {
        return false;
    }
    if (isShared(it->second)) {
        warnShared(__FILE__, __LINE__, "%* not unique on ImageTile::discardDataGenericUnlocked()!",
                   kind, it->second);
    }
    _storages.erase(it);
    return true;
}

// Drops `kind` only if the image can be rebuilt from another storage: a CPU copy will do, or a
// kind that converts to `kind` and whose format converts to the tile's. With CPU and texture
// present the texture can go; a texture on its own stays.
bool ImageTile::discardRedundantDataUnlocked(const StorageType& kind) {
    const StorageType cpu = ImageFormatRegistry::cpuStorageType();
    auto own = _storages.find(kind);
    // Erasing a shared storage would free nothing while the other holder keeps it.
    if (kind == cpu && own != _storages.end() && isShared(own->second)) {
        return false;
    }
    for (const auto& entry : _storages) {
        if (entry.first == kind) {
            continue;
        }
        if (entry.first == cpu ||
            (isConvertible(entry.second->getCurrentPixelFormat(), _pixelFormat) &&
             ImageFormatRegistry::storageConvertsTo(entry.first, kind))) {
            discardDataGenericUnlocked(kind);
            return true;
        }
    }
    return false;
}

// Called during eviction, so it does not wait for a busy tile but lets the run move on. Waiting
// could deadlock two threads that each hold one tile's lock while evicting from the other's.
bool ImageTile::tryDiscardData(const StorageType& kind) {
    Lock lock(_mutex, false);
    if (!lock.tryLock()) {
        return false;
    }
    return discardRedundantDataUnlocked(kind);
}

bool ImageTile::tryReadBackToCpu() {
    Lock lock(_mutex, false);
    if (!lock.tryLock()) {
        return false;
    }
    // An empty tile is refused, as the call would otherwise create a blank CPU storage. The usage
    // order is not touched, since eviction is not a use.
    return !_storages.empty() &&
           getStorageUnlocked(ImageFormatRegistry::cpuStorageType(), lock, false);
}

void ImageTile::setDrawParameters(const DrawParameters& parameters) {
    Lock lock(_mutex);
    LUMO_ASSERT(parameters.isValid());
    if (parameters == _drawParameters) {
        return;
    }
    // Stored as well as passed on: storages created later take their parameters from here.
    _drawParameters = parameters;
    for (const auto& entry : _storages) {
        entry.second->setDrawParameters(parameters);
    }
}

void ImageTile::generateMipmaps() {
    if (!_drawParameters.isMipmapped()) {
        return;
    }
    for (const auto& entry : _storages) {
        entry.second->generateMipmaps();
    }
}

bool ImageTile::copyFromStorageUnlocked(const SharedPtr<ImageStorage>& source, const Recti& srcrect,
                                        const Vec2i& dstoffset, RegionCopyMode mode, Lock& lock) {
    for (const auto& entry : _storages) {
        if (entry.second->copyRegion(source, srcrect, dstoffset, mode)) {
            // Copied because the next call may clear the map that `entry` points into. For the
            // same reason the loop must not continue after it. The call itself drops the kinds
            // that did not receive the new pixels.
            const StorageType kind = entry.first;
            getDataTargetGeneric(kind, lock, true);
            return true;
        }
    }
    return false;
}

void ImageTile::copyRegionFrom(const SharedPtr<ImageStorage>& source, const Recti& srcrect,
                               const Vec2i& dstoffset, RegionCopyMode mode) {
    Lock lock(_mutex);
    // An empty tile has no storage that could accept the copy, so it gets a CPU storage to copy
    // into.
    if (_storages.empty()) {
        getDataTargetGeneric(ImageFormatRegistry::cpuStorageType(), lock, true);
    }
    if (!copyFromStorageUnlocked(source, srcrect, dstoffset, mode, lock)) {
        LUMO_FAIL("false");
    }
}

// Copies between two tiles, preferably within the kinds they already hold. If no pair of storages
// can do it directly, the source is brought to the CPU and the copy goes through the storage
// overload.
void ImageTile::copyRegionFrom(const SharedPtr<const ImageTile>& source, const Recti& srcrect,
                               const Vec2i& dstoffset, RegionCopyMode mode) {
    ImageTile& src = const_cast<ImageTile&>(*source);
    Lock own(_mutex, false);
    Lock other(src._mutex, false);
    // Takes both locks without ever waiting for one while holding the other. Two threads copying A
    // to B and B to A therefore cannot block each other. Each round waits for one lock and only
    // tries the second, then swaps roles; both are held when the loop ends.
    for (;;) {
        own.lock();
        if (other.tryLock()) {
            break;
        }
        own.unlock();
        std::this_thread::yield();
        other.lock();
        if (own.tryLock()) {
            break;
        }
        other.unlock();
        std::this_thread::yield();
    }
    if (!_storages.empty()) {
        for (const auto& mine : _storages) {
            for (auto it = src._storages.rbegin(); it != src._storages.rend(); ++it) {
                if (mine.second->copyRegion(it->second, srcrect, dstoffset, mode)) {
                    // The source's pixels are copied by now, so its lock is given back before this
                    // tile drops its stale kinds.
                    other.unlock();
                    const StorageType kind = mine.first;
                    getDataTargetGeneric(kind, own, true);
                    return;
                }
            }
        }
    } else {
        for (const auto& theirs : src._storages) {
            // An empty tile takes over a kind of the source, which avoids a conversion. The new
            // storage is entered only after its copy succeeded, so a failed attempt leaves the
            // tile empty.
            SharedPtr<ImageStorage> created = createStorageUnlocked(theirs.first);
            if (created && created->copyRegion(theirs.second, srcrect, dstoffset, mode)) {
                _storages[theirs.first] = created;
                return;
            }
        }
    }
    const StorageType cpu = ImageFormatRegistry::cpuStorageType();
    SharedPtr<ImageStorage> lockedStorage = src.getStorageUnlocked(cpu, other, true);
    other.unlock();
    // The storage overload takes this tile's lock itself, so it has to be free. Because others may
    // change the tile in between, that overload checks again whether the tile is empty.
    own.unlock();
    if (!lockedStorage) {
        LUMO_FAIL("lockedStorage");
        return;
    }
    copyRegionFrom(lockedStorage, srcrect, dstoffset, mode);
}

// Gives a CPU storage whose old content does not matter, because setData replaces the whole image.
// If the present data cannot be converted, it is thrown away and an empty storage takes its place,
// so the result is not null.
SharedPtr<RawImageStorage> ImageTile::cpuStorageForOverwrite() {
    const StorageType cpu = ImageFormatRegistry::cpuStorageType();
    Lock lock(_mutex);
    SharedPtr<ImageStorage> storage = getDataTargetGeneric(cpu, lock, true);
    if (!storage) {
        clearUnlocked();
        storage = createStorageUnlocked(cpu);
        _storages[cpu] = storage;
    }
    return storage.static_cast_to<RawImageStorage>();
}

namespace {

// A tile whose data cannot be brought into the CPU kind has no typed pixel data to give.
SharedPtr<RawImageStorage> checkedCpuStorage(const SharedPtr<RawImageStorage>& storage) {
    if (!storage) {
        LUMO_FAIL("storage");
    }
    return storage;
}

}  // namespace

// Wraps the pixels in a temporary CPU storage of the source's size, so that the storage overload
// can do the work. The wrapper never enters the tile's map and serves for this one copy.
void ImageTile::copyRegionFrom(const DataPtr<PfRGBA8>& source, const Recti& srcrect,
                               const Vec2i& dstoffset, RegionCopyMode mode) {
    const SharedPtr<RawImageStorage> staging =
        (new RawImageStorage(source->width(), source->height(), _selfRef))
            ->selfRef()
            .static_cast_to<RawImageStorage>();
    staging->setDataRGBA8(source);
    copyRegionFrom(staging.static_cast_to<ImageStorage>(), srcrect, dstoffset, mode);
}

namespace {

// The accessor of a native type, or null (reported) when it or its function is missing.
const NativeFunctionInfo* usableAccessor(const NativeFunctionInfo* nfi) {
    if (!nfi) {
        LUMO_FAIL("nfi");
        return nullptr;
    }
    if (!nfi->func) {
        LUMO_FAIL("nfi->func");
        return nullptr;
    }
    return nfi;
}

// With a null storage the function is not called, and `object` stays as the caller left it.
void callAccessor(const NativeFunctionInfo* nfi, const SharedPtr<ImageStorage>& storage,
                  void* object) {
    if (!storage) {
        LUMO_FAIL("storage");
        return;
    }
    nfi->func(storage, object);
}

}  // namespace

// The native type name leads to a function and to the storage kind it works on. The tile is
// converted to that kind, and the function runs on the storage while the tile's lock is held. If
// any step fails, `result` is left unchanged.
void ImageTile::getNative(const StorageType& nativeTypeName, void* result) const {
    const NativeFunctionInfo* nfi =
        usableAccessor(ImageFormatRegistry::getNativeGetterInfo(nativeTypeName));
    if (!nfi) {
        return;
    }
    Lock lock(_mutex);
    callAccessor(nfi,
                 const_cast<ImageTile*>(this)->getStorageUnlocked(nfi->formattypename, lock, true),
                 result);
}

// Same path as getNative(), but through the write access: the other kinds are dropped, since the
// caller may change the pixels through `result`.
void ImageTile::getNativeTarget(const StorageType& nativeTypeName, void* result) {
    const NativeFunctionInfo* nfi =
        usableAccessor(ImageFormatRegistry::getNativeTargetGetterInfo(nativeTypeName));
    if (!nfi) {
        return;
    }
    Lock lock(_mutex);
    callAccessor(nfi, getDataTargetGeneric(nfi->formattypename, lock, true), result);
}

void ImageTile::setNative(const StorageType& nativeTypeName, void* value) {
    const NativeFunctionInfo* nfi =
        usableAccessor(ImageFormatRegistry::getNativeSetterInfo(nativeTypeName));
    if (!nfi) {
        return;
    }
    Lock lock(_mutex);
    // The tile's present content is converted to the setter's kind before the setter runs, and the
    // other kinds are dropped.
    callAccessor(nfi, getDataTargetGeneric(nfi->formattypename, lock, true), value);
}

// Generates the three typed accessors of one pixel format. The getter leaves other kinds in place,
// the target getter drops them, and the setter replaces the whole image, so its data must match
// the tile's width and height. Both getters return an empty pointer when the CPU kind cannot be
// reached.
#define LUMO_TILE_DATA_ACCESS(NAME)                                                              \
    ImageTile::DataPtr<Pf##NAME> ImageTile::getData##NAME() const {                              \
        const SharedPtr<RawImageStorage> raw = checkedCpuStorage(getStorage<RawImageStorage>()); \
        return raw ? raw->getData##NAME() : DataPtr<Pf##NAME>();                                 \
    }                                                                                            \
    void ImageTile::setData##NAME(const DataPtr<Pf##NAME>& data) {                               \
        LUMO_ASSERT(data->width() == width() && data->height() == height());                     \
        cpuStorageForOverwrite()->setData##NAME(data);                                           \
    }                                                                                            \
    ImageTile::DataPtr<Pf##NAME> ImageTile::getDataTarget##NAME() {                              \
        const SharedPtr<RawImageStorage> raw =                                                   \
            checkedCpuStorage(getTargetStorage<RawImageStorage>());                              \
        return raw ? raw->lockedGetDataTarget##NAME() : DataPtr<Pf##NAME>();                     \
    }
// A further format needs a line here, the matching declarations in ImageTile, and the three
// functions of the same suffix in RawImageStorage.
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

}  // namespace imaging
}  // namespace lumo
