#pragma once

#include <string>
#include <vector>

namespace orvane::bundle {

/// A bundle whose shared object is loaded in this process.
struct LoadedBundle {
    std::string identifier;  ///< CFBundleIdentifier, empty when the bundle has none
    std::string path;        ///< the bundle folder, resolved
};

/// The bundles loaded in this process, in the order they were loaded. Bundles enter the
/// list when their shared object is loaded and leave it when they are closed.
std::vector<LoadedBundle> loadedBundles();

/// Kept by `Bundle`: `handle` is the bundle's dlopen handle.
void addLoadedBundle(const void* handle, LoadedBundle bundle);
void removeLoadedBundle(const void* handle);

}  // namespace orvane::bundle
