#pragma once

#include <memory>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo {
namespace imaging {

class ImageStorage;
class ImageStorageHandler;

using StorageTypeName = lumo::text::FastString<char>;

struct ImageFormatInfo {
    StorageTypeName name;
    std::unique_ptr<ImageStorageHandler> handler;
};

// An accessor between a storage kind and a native type: a getter or target getter fills the
// native object at the pointer, a setter stores the native value at the pointer.
struct NativeFunctionInfo {
    StorageTypeName formattypename;
    StorageTypeName nativetypename;
    lumo::util::Function2<void, lumo::util::SharedPtr<ImageStorage>, void*> func;
};

// The process-wide registries through which storage kinds plug themselves in: one handler per
// kind, the native accessors and the storage conversions. Kinds register on first use from any
// thread, so every record lives at a fixed address from its registration to
// releaseImageFormatRegistry(), and one mutex guards each lookup and insertion.
namespace ImageFormatRegistry {

// Takes ownership of `handler`.
void registerImageFormat(ImageStorageHandler* handler, const StorageTypeName& formatstoragetype);
bool isImageFormatRegistered(const StorageTypeName& formatstoragetype);
const ImageFormatInfo* getImageFormatInfo(const StorageTypeName& formatstoragetype);

void registerNativeGetter(
    const StorageTypeName& nativetypename, const StorageTypeName& formattypename,
    const lumo::util::Function2<void, lumo::util::SharedPtr<ImageStorage>, void*>& func);
void registerNativeSetter(
    const StorageTypeName& nativetypename, const StorageTypeName& formattypename,
    const lumo::util::Function2<void, lumo::util::SharedPtr<ImageStorage>, void*>& func);
void registerNativeTargetGetter(
    const StorageTypeName& nativetypename, const StorageTypeName& formattypename,
    const lumo::util::Function2<void, lumo::util::SharedPtr<ImageStorage>, void*>& func);
const NativeFunctionInfo* getNativeGetterInfo(const StorageTypeName& nativetypename);
const NativeFunctionInfo* getNativeSetterInfo(const StorageTypeName& nativetypename);
const NativeFunctionInfo* getNativeTargetGetterInfo(const StorageTypeName& nativetypename);

// The CPU kind converts to every kind and registers nothing.
bool registerStorageConversion(const StorageTypeName& from, const StorageTypeName& to);
void closeStorageConversionRegistration();
bool storageConvertsTo(const StorageTypeName& from, const StorageTypeName& to);

// The CPU kind (the raw storage), registered with every new registry: every other kind
// converts through it.
StorageTypeName cpuStorageType();

// Deletes every handler and record; the next use starts a fresh registry.
void releaseImageFormatRegistry();

}  // namespace ImageFormatRegistry

}  // namespace imaging
}  // namespace lumo
