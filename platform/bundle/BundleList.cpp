#include "platform/bundle/BundleList.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace orvane::bundle {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<const void*, LoadedBundle>> bundles;
};

// Never destroyed: a bundle may still be closed by a static destructor at exit.
Registry& registry() {
    static Registry* const instance = new Registry;
    return *instance;
}

}  // namespace

std::vector<LoadedBundle> loadedBundles() {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    std::vector<LoadedBundle> out;
    for (const auto& entry : r.bundles) {
        out.push_back(entry.second);
    }
    return out;
}

void addLoadedBundle(const void* handle, LoadedBundle bundle) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.bundles.emplace_back(handle, std::move(bundle));
}

void removeLoadedBundle(const void* handle) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // One entry per loaded Bundle: a shared object opened twice has its handle twice.
    const auto found = std::find_if(r.bundles.begin(), r.bundles.end(),
                                    [&](const auto& entry) { return entry.first == handle; });
    if (found != r.bundles.end()) {
        r.bundles.erase(found);
    }
}

}  // namespace orvane::bundle
