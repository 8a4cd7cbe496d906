/*
 * Keeps process-wide tables of storage kinds, of the functions that tie native types to those
 * kinds, and of the conversions between kinds. The tables of kinds and functions live in one
 * registry, built on first use under its mutex. A kind has to be registered before native
 * functions can refer to it. Conversion pairs are kept apart under their own mutex, and can be
 * added until registration is closed.
 */
#include "imaging/ImageFormatRegistry.h"

#include <set>
#include <utility>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "imaging/ImageStorage.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace imaging {
namespace ImageFormatRegistry {
namespace {

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;
using NativeFunction = lumo::util::Function2<void, lumo::util::SharedPtr<ImageStorage>, void*>;

// Records are held by pointer so that the addresses handed out survive later registrations.
struct Registry {
    std::vector<std::unique_ptr<ImageFormatInfo>> formats;
    // Within each of the three lists a native type name occurs at most once, but the same name may
    // appear in several lists.
    std::vector<std::unique_ptr<NativeFunctionInfo>> getters;
    std::vector<std::unique_ptr<NativeFunctionInfo>> setters;
    std::vector<std::unique_ptr<NativeFunctionInfo>> targetGetters;
    StorageTypeName cpuKind;
};

// Never destroyed, like the registry it guards: pool workers that outlive the static objects at
// exit may still look a storage kind up.
lumo::thread::Mutex& registryMutex() {
    static lumo::thread::Mutex* const mutex = new lumo::thread::Mutex();
    return *mutex;
}

// Returned by reference so that the pointer itself can be filled on first use and swapped out on
// release. Null means that no registry exists at the moment.
Registry*& registryPointer() {
    static Registry* s_registry = nullptr;
    return s_registry;
}

// A fresh registry knows the CPU kind, through which every other kind converts.
Registry& lockedRegistry() {
    // The caller must hold registryMutex() and keep it while using the result; otherwise two
    // threads could both build a registry, or one could release it during a lookup.
    Registry*& r = registryPointer();
    if (!r) {
        r = new Registry();
        r->cpuKind = storageTypeName<RawImageStorage>();
        r->formats.push_back(std::unique_ptr<ImageFormatInfo>(new ImageFormatInfo{
            r->cpuKind, std::unique_ptr<ImageStorageHandler>(new RawImageStorageHandler())}));
    }
    return *r;
}

// Pairs are ordered as from and to, so a conversion one way says nothing about the way back. Once
// `closed` is set, it stays set.
struct Conversions {
    lumo::thread::Mutex mutex;
    std::set<std::pair<StorageTypeName, StorageTypeName>> pairs;
    bool closed = false;
};

Conversions& conversions() {
    static Conversions* s_conversions = new Conversions();
    return *s_conversions;
}

template <class Records, class Name>
auto* findRecord(const Records& records, const StorageTypeName& name, Name field) {
    // A linear search that returns the first match. The caller holds the lock, since a
    // registration may reallocate the vector.
    for (const auto& record : records) {
        if ((*record).*field == name) {
            return record.get();
        }
    }
    // The cast gives this return the same type as the one above, as the deduced return type
    // requires. front() is not evaluated here, so an empty list is fine.
    return static_cast<decltype(records.front().get())>(nullptr);
}

const ImageFormatInfo* findFormat(Registry& r, const StorageTypeName& name) {
    return findRecord(r.formats, name, &ImageFormatInfo::name);
}

const NativeFunctionInfo* findNative(const std::vector<std::unique_ptr<NativeFunctionInfo>>& v,
                                     const StorageTypeName& nativetypename) {
    return findRecord(v, nativetypename, &NativeFunctionInfo::nativetypename);
}

// Appends unless the native name is taken or the kind unknown; both are reported.
void addNative(std::vector<std::unique_ptr<NativeFunctionInfo>> Registry::*list,
               const StorageTypeName& nativetypename, const StorageTypeName& formattypename,
               const NativeFunction& func) {
    // One lock spans the checks and the append, so two threads cannot both find the same name
    // free.
    Lock lock(registryMutex());
    Registry& r = lockedRegistry();
    if (findNative(r.*list, nativetypename)) {
        LUMO_FAIL("getNativeInfo(nativetypename) == NULL");
        return;
    }
    if (!findFormat(r, formattypename)) {
        LUMO_FAIL("getImageFormatInfo(formattypename) != NULL");
        return;
    }
    (r.*list).push_back(std::unique_ptr<NativeFunctionInfo>(
        new NativeFunctionInfo{formattypename, nativetypename, func}));
}

const NativeFunctionInfo* lookupNative(
    std::vector<std::unique_ptr<NativeFunctionInfo>> Registry::*list,
    const StorageTypeName& nativetypename) {
    Lock lock(registryMutex());
    return findNative(lockedRegistry().*list, nativetypename);
}

}  // namespace

void registerImageFormat(ImageStorageHandler* handler, const StorageTypeName& formatstoragetype) {
    // Ownership of the handler passes to the record at once, before the lock is taken.
    std::unique_ptr<ImageFormatInfo> info(
        new ImageFormatInfo{formatstoragetype, std::unique_ptr<ImageStorageHandler>(handler)});
    Lock lock(registryMutex());
    Registry& r = lockedRegistry();
    if (findFormat(r, formatstoragetype)) {
        LUMO_FAIL("getImageFormatInfo(formatstoragetype) == NULL");
    }
    r.formats.push_back(std::move(info));
}

bool isImageFormatRegistered(const StorageTypeName& formatstoragetype) {
    return getImageFormatInfo(formatstoragetype) != nullptr;
}

// The record stays valid after the lock is dropped, until releaseImageFormatRegistry() deletes it.
// An unknown name gives null.
const ImageFormatInfo* getImageFormatInfo(const StorageTypeName& formatstoragetype) {
    Lock lock(registryMutex());
    return findFormat(lockedRegistry(), formatstoragetype);
}

void registerNativeGetter(const StorageTypeName& nativetypename,
                          const StorageTypeName& formattypename, const NativeFunction& func) {
    addNative(&Registry::getters, nativetypename, formattypename, func);
}

void registerNativeSetter(const StorageTypeName& nativetypename,
                          const StorageTypeName& formattypename, const NativeFunction& func) {
    addNative(&Registry::setters, nativetypename, formattypename, func);
}

void registerNativeTargetGetter(const StorageTypeName& nativetypename,
                                const StorageTypeName& formattypename, const NativeFunction& func) {
    addNative(&Registry::targetGetters, nativetypename, formattypename, func);
}

const NativeFunctionInfo* getNativeGetterInfo(const StorageTypeName& nativetypename) {
    return lookupNative(&Registry::getters, nativetypename);
}

const NativeFunctionInfo* getNativeSetterInfo(const StorageTypeName& nativetypename) {
    return lookupNative(&Registry::setters, nativetypename);
}

const NativeFunctionInfo* getNativeTargetGetterInfo(const StorageTypeName& nativetypename) {
    return lookupNative(&Registry::targetGetters, nativetypename);
}

// True means that the conversion can be relied on and was not recorded before, or that it starts
// from the CPU kind, which needs no entry. Identical kinds, a repeated pair and any call after
// closing give false.
bool registerStorageConversion(const StorageTypeName& from, const StorageTypeName& to) {
    if (from == to) {
        return false;
    }
    // Fetched before the conversions lock, so the two mutexes are not held together and cannot
    // deadlock through their order.
    const StorageTypeName cpu = cpuStorageType();
    Conversions& c = conversions();
    Lock lock(c.mutex);
    if (c.closed) {
        return false;
    }
    if (from == cpu) {
        return true;
    }
    return c.pairs.insert(std::make_pair(from, to)).second;
}

void closeStorageConversionRegistration() {
    Conversions& c = conversions();
    Lock lock(c.mutex);
    c.closed = true;
}

// The CPU kind converts to everything, itself included. For another kind, asking about itself
// gives false, because such pairs are refused at registration.
bool storageConvertsTo(const StorageTypeName& from, const StorageTypeName& to) {
    if (from == cpuStorageType()) {
        return true;
    }
    Conversions& c = conversions();
    Lock lock(c.mutex);
    return c.pairs.count(std::make_pair(from, to)) != 0;
}

// Creates the registry if needed, so the CPU kind is known even before anything is registered.
StorageTypeName cpuStorageType() {
    Lock lock(registryMutex());
    return lockedRegistry().cpuKind;
}

void releaseImageFormatRegistry() {
    // The registry is detached under the lock but deleted after it, so handler destructors run
    // without the mutex held. Record pointers handed out earlier become invalid. The next access
    // builds a fresh registry with just the CPU kind, while the conversion pairs and their closed
    // state remain.
    Registry* old = nullptr;
    {
        Lock lock(registryMutex());
        std::swap(old, registryPointer());
    }
    delete old;
}

}  // namespace ImageFormatRegistry
}  // namespace imaging
}  // namespace lumo
