/*
 * Opens a bundle folder, checks its layout and property list, and later maps its executable to
 * look up entry points. Opening does not load code: the first symbol lookup does, through load.
 * Each loaded handle is entered in a shared list and taken off again when its owner is destroyed.
 * Failures are thrown as runtime errors that name the bundle.
 */
#include "platform/bundle/Bundle.h"

#include "platform/bundle/BundleList.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace orvane::bundle {
namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& bundle, const std::string& message) {
    throw std::runtime_error("bundle " + bundle + ": " + message);
}

// A bundle may only name a file inside its own Contents/MacOS.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

Bundle Bundle::open(const std::string& path) {
    // The error_code overloads keep file system failures from throwing their own exceptions, so
    // they are reported through fail.
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        fail(path, "no such bundle folder");
    }
    Bundle bundle;
    // Links are resolved first, so the name comes from the real folder: /x/Foo.bundle gives "Foo".
    bundle._path = fs::canonical(path, error).string();
    if (error) {
        fail(path, error.message());
    }
    bundle._name = fs::path(bundle._path).stem().string();
    const fs::path contents = fs::path(bundle._path) / "Contents";
    const fs::path plist = contents / "Info.plist";
    if (!fs::is_regular_file(plist, error)) {
        fail(path, "Contents/Info.plist is missing");
    }
    try {
        bundle._info = PropertyList::load(plist.string());
    } catch (const std::exception& e) {
        fail(path, e.what());
    }
    std::string executable = bundle._info.value("CFBundleExecutable");
    if (executable.empty()) {
        executable = bundle._name;
    }
    // Checked before the name is joined to the path, where "../x" would lead out of the folder and
    // an absolute path would replace it.
    if (!isPlainFileName(executable)) {
        fail(path, "CFBundleExecutable \"" + executable + "\" is not a file name");
    }
    const fs::path binary = contents / "MacOS" / executable;
    if (!fs::is_regular_file(binary, error)) {
        fail(path, "Contents/MacOS/" + executable + " is missing");
    }
    bundle._executable = binary.string();
    return bundle;
}

Bundle Bundle::openRelative(const std::string& base, const std::string& relative) {
    if (relative.empty() || relative.front() == '/') {
        fail(relative, "is not a path relative to the bundle " + base);
    }
    // The ".." parts are folded as text: base /a/B.bundle with ../C.bundle gives /a/C.bundle.
    return open((fs::path(base) / relative).lexically_normal().string());
}

// Clearing the other handle leaves one owner, so the list entry is removed and the handle closed
// once.
Bundle::Bundle(Bundle&& other) noexcept
    : _path(std::move(other._path)),
      _name(std::move(other._name)),
      _executable(std::move(other._executable)),
      _info(std::move(other._info)),
      _handle(std::exchange(other._handle, nullptr)) {}

Bundle::~Bundle() {
    if (_handle) {
        // The entry is removed while the handle is still open, so the list does not keep a closed
        // one.
        removeLoadedBundle(_handle);
        dlclose(_handle);
    }
}

void Bundle::load() {
    // Repeated calls must not open again, because the destructor closes only once.
    if (_handle) {
        return;
    }
    // A bundle stays mapped until the process ends: toolkits it starts (GTK) keep
    // threads and handlers in it that cannot be unloaded.
    _handle = dlopen(_executable.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!_handle) {
        // dlerror hands out its message once and may return null, so it is called a single time
        // and checked.
        const char* why = dlerror();
        fail(_path, std::string("cannot be loaded: ") + (why ? why : "unknown error"));
    }
    addLoadedBundle(_handle, LoadedBundle{identifier(), _path});
}

void* Bundle::symbol(const std::string& symbol) {
    load();
    dlerror();
    void* address = dlsym(_handle, symbol.c_str());
    // dlsym also searches the bundle's dependencies; only the bundle's own definition counts.
    Dl_info where{};
    // Comparing as paths ignores differences such as doubled slashes. A symbol whose address is
    // null counts as missing.
    if (!address || !dladdr(address, &where) || !where.dli_fname ||
        fs::path(where.dli_fname) != fs::path(_executable)) {
        fail(_path, "does not export the entry \"" + symbol + "\"");
    }
    return address;
}

}  // namespace orvane::bundle
