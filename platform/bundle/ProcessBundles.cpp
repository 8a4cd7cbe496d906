#include "platform/bundle/ProcessBundles.h"

#include <cstring>
#include <exception>

#include "platform/bundle/Bundle.h"
#include "platform/bundle/BundleList.h"

using orvane::bundle::Bundle;

struct OrvaneBundle {
    Bundle bundle;
};

extern "C" {

size_t OrvaneBundleCount(void) {
    return orvane::bundle::loadedBundles().size();
}

int OrvaneBundleIdentifier(size_t index, char* buffer, size_t size) {
    const auto bundles = orvane::bundle::loadedBundles();
    if (index >= bundles.size() || !buffer) {
        return -1;
    }
    const std::string& identifier = bundles[index].identifier;
    if (identifier.empty() || identifier.size() >= size) {
        return -1;
    }
    std::memcpy(buffer, identifier.c_str(), identifier.size() + 1);
    return 0;
}

OrvaneBundleRef OrvaneBundleCreateRelative(size_t index, const char* relative) {
    const auto bundles = orvane::bundle::loadedBundles();
    if (index >= bundles.size() || !relative) {
        return nullptr;
    }
    try {
        return new OrvaneBundle{Bundle::openRelative(bundles[index].path, relative)};
    } catch (const std::exception&) {
        return nullptr;
    }
}

void* OrvaneBundleGetFunction(OrvaneBundleRef bundle, const char* name) {
    if (!bundle || !name) {
        return nullptr;
    }
    try {
        return bundle->bundle.symbol(name);
    } catch (const std::exception&) {
        return nullptr;
    }
}

void OrvaneBundleRelease(OrvaneBundleRef bundle) {
    delete bundle;
}

}  // extern "C"
