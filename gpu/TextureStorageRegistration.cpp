/*
 * Makes texture-backed image storage known to the format registry and the storage manager, and
 * lets textures given up on other threads be dropped on the OpenGL thread. Registration installs a
 * handler that creates storages, accessors that pass texture and target pointers through void*,
 * and the conversions to and from CPU storage. release() puts a target in the collector's queue,
 * and collect() erases the entries that nothing else holds. Where both mutexes are held,
 * lifeMutex() is taken before the collector's own _mutex; keep that order, or two threads could
 * block each other.
 */
#include <typeinfo>

#include "common/libs/stdlib/debug/Report.h"
#include "gpu/Renderer.h"
#include "gpu/TextureImageStorage.h"
#include "imaging/ImageFormatRegistry.h"
#include "imaging/ImageStorageManager.h"

namespace lumo {
namespace gpu {

using imaging::DrawParameters;
using imaging::ImageStorage;
using imaging::ImageStorageManager;
using imaging::RawImageStorage;
using imaging::RawPixelFormat;

namespace registry = imaging::ImageFormatRegistry;

TextureStorageCollector* TextureStorageCollector::_instance = nullptr;

namespace {

// Also false while there is no renderer, so storages cannot be created then either.
bool onRenderThread() {
    util::SharedPtr<Renderer> current = renderer();
    return current && current->isValidRenderThread();
}

util::SharedPtr<ImageStorage> registered(TextureImageStorage* storage) {
    // The bare pointer is turned into a counted one before the manager sees the storage, and the
    // caller gets that same owner.
    util::SharedPtr<ImageStorage> owner = storage->selfRef();
    ImageStorageManager::instance().registerStorage(
        imaging::storageTypeName<TextureImageStorage>(), owner, storage->getCurrentPixelFormat(),
        TextureImageStorage::textureMemory(storage->target()));
    return owner;
}

class TextureImageStorageHandler : public imaging::ImageStorageHandler {
public:
    bool supportsReadBack() const override { return true; }

    util::SharedPtr<ImageStorage> createStorage(
        const math::Vec2i& size, RawPixelFormat format,
        const util::WeakSharedPtr<imaging::ImageTile>& parent,
        const DrawParameters& parameters) override {
        if (!onRenderThread()) {
            // Refused without a report, unlike in createFromRaw(), so the caller has to test for
            // null.
            return util::SharedPtr<ImageStorage>();
        }
        return registered(new TextureImageStorage(size, format, parent, parameters));
    }

    util::SharedPtr<ImageStorage> createFromRaw(
        const util::SharedPtr<RawImageStorage>& raw, RawPixelFormat format,
        const util::WeakSharedPtr<imaging::ImageTile>& parent,
        const DrawParameters& parameters) override {
        if (!onRenderThread()) {
            LUMO_FAIL_MSG("false", "Trying to create a texture from a non-gl thread!");
            return util::SharedPtr<ImageStorage>();
        }
        return registered(new TextureImageStorage(raw, format, parent, parameters));
    }
};

TextureImageStorage* textureStorage(const util::SharedPtr<ImageStorage>& storage) {
    return dynamic_cast<TextureImageStorage*>(storage.get());
}

// The cast from void* cannot be checked: out must point to a shared Texture pointer, the type this
// getter is registered under. For a null storage or one of another class the dynamic_cast yields
// null and out keeps its old value.
void getTexture(util::SharedPtr<ImageStorage> storage, void* out) {
    if (TextureImageStorage* texture = textureStorage(storage)) {
        *static_cast<util::SharedPtr<Texture>*>(out) = texture->texture();
    }
}

void setTarget(util::SharedPtr<ImageStorage> storage, void* in) {
    if (TextureImageStorage* texture = textureStorage(storage)) {
        texture->setTarget(*static_cast<const util::SharedPtr<TextureTarget>*>(in));
    }
}

void getTarget(util::SharedPtr<ImageStorage> storage, void* out) {
    if (TextureImageStorage* texture = textureStorage(storage)) {
        *static_cast<util::SharedPtr<TextureTarget>*>(out) = texture->target();
    }
}

template <class T>
lumo::text::FastString<char> typeName() {
    return lumo::text::FastString<char>(typeid(T).name(), lumo::text::MrmStatic);
}

}  // namespace

void registerTextureImageFormat() {
    const auto type = imaging::storageTypeName<TextureImageStorage>();
    // The type, the handler and the accessors are registered once. The conversions and the
    // collector below are done on each call, so a further call has to come after
    // TextureStorageCollector::destroy(), or create() reports the collector that still exists.
    if (!registry::getImageFormatInfo(type)) {
        ImageStorageManager::instance().registerStorageType(type, ImageStorageManager::Gpu);
        registry::registerImageFormat(new TextureImageStorageHandler(), type);
        using Accessor = util::Function2<void, util::SharedPtr<ImageStorage>, void*>;
        registry::registerNativeGetter(typeName<util::SharedPtr<Texture>>(), type,
                                       Accessor(&getTexture));
        registry::registerNativeSetter(typeName<util::SharedPtr<TextureTarget>>(), type,
                                       Accessor(&setTarget));
        registry::registerNativeTargetGetter(typeName<util::SharedPtr<TextureTarget>>(), type,
                                             Accessor(&getTarget));
        ImageStorageManager::setOpenGLThreadCheck(&onRenderThread);
    }
    registry::registerStorageConversion(type, registry::cpuStorageType());
    registry::registerStorageConversion(registry::cpuStorageType(), type);
    TextureStorageCollector::create();
}

// Guards the collector's life: a storage released on a worker may meet the OpenGL thread
// shutting the renderer down.
thread::Mutex& TextureStorageCollector::lifeMutex() {
    static thread::Mutex mutex;
    return mutex;
}

void TextureStorageCollector::create() {
    thread::ScopedLock<thread::Mutex> life(lifeMutex());
    if (_instance) {
        LUMO_FAIL("!_instance");
        return;
    }
    _instance = new TextureStorageCollector();
}

void TextureStorageCollector::release(const util::SharedPtr<TextureTarget>& target) {
    {
        // Held until the entry is queued, so destroy() cannot delete the collector between the
        // test and the push.
        thread::ScopedLock<thread::Mutex> life(lifeMutex());
        TextureStorageCollector* collector = _instance;
        if (!collector) {
            // Without a collector there is no OpenGL thread to hand the texture to.
            LUMO_FAIL("_instance");
            return;
        }
        thread::ScopedLock<thread::Mutex> lock(collector->_mutex);
        collector->_entries.push_back(target);
        ++collector->_nb_entries;
    }
    // Both locks are released by here, since collectHere() takes _mutex itself. The entry just
    // queued is still shared with the caller's pointer, so it is normally left for a later pass.
    if (onRenderThread()) {
        collect();
    }
}

void TextureStorageCollector::collect() {
    if (_instance) {
        _instance->collectHere();
    }
}

void TextureStorageCollector::collectHere() {
    thread::ScopedLock<thread::Mutex> lock(_mutex);
    if (_nb_entries == 0) {
        return;
    }
    for (auto it = _entries.begin(); it != _entries.end();) {
        // unique() means the queue holds the last reference, so erasing the entry lets the target
        // go on the collecting thread. Shared entries wait for another pass: of five with two
        // still in use, two remain and the count becomes 2.
        it = it->unique() ? _entries.erase(it) : std::next(it);
    }
    _nb_entries = static_cast<int32_t>(_entries.size());
}

int32_t TextureStorageCollector::pendingEntries() {
    thread::ScopedLock<thread::Mutex> lock(_mutex);
    return _nb_entries;
}

void TextureStorageCollector::destroy() {
    thread::ScopedLock<thread::Mutex> life(lifeMutex());
    if (_instance && _instance->pendingEntries() != 0) {
        LUMO_FAIL("_nb_entries == 0");
    }
    delete _instance;
    // Cleared under the lock, so a later release() finds no collector instead of a deleted one.
    _instance = nullptr;
}

}  // namespace gpu
}  // namespace lumo
