/*
 * Loads one module before a DriverPin is created and one after it, then closes both to see that
 * only the later one stays in the process.
 */
#include "platform/machine/DriverPin.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using orvane::machine::DriverPin;

namespace {

// RTLD_NOLOAD makes dlopen succeed only for a library already in memory. Success still adds a
// reference, which must be given back or the check itself would keep the library loaded.
bool isLoaded(const char* path) {
    void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

}  // namespace

TEST(DriverPin, KeepsWhatWasLoadedSinceAndNothingElse) {
    void* before = dlopen(ORVANE_MODULE_BEFORE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(before, nullptr) << dlerror();
    const orvane::machine::DriverPin pin;
    void* after = dlopen(ORVANE_MODULE_AFTER, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(after, nullptr) << dlerror();
    // The count covers only the module loaded after the pin was built. It must be taken before the
    // dlclose calls, while that module is still loaded.
    EXPECT_EQ(pin.keepNewLibraries(), 1);

    dlclose(after);
    dlclose(before);
    EXPECT_TRUE(isLoaded(ORVANE_MODULE_AFTER));
    EXPECT_FALSE(isLoaded(ORVANE_MODULE_BEFORE));
}
