/*
 * Finds the folder of a bundle from the path of a binary inside it, and keeps a process-wide list
 * of loaded bundles. A module settles its bundle once, at construction: the one given, the first
 * listed one with the wanted identifier, or the main bundle. The list is read and extended only
 * under its mutex.
 */
#include "eos/src/Mac/ModuleMac.h"

#include <dlfcn.h>
#include <unistd.h>

#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::eos {

namespace {
using Lock = thread::ScopedLock<thread::Mutex>;

// Made on first use and never deleted, so it stays usable while static objects are destroyed at
// exit; the list below is kept the same way.
thread::Mutex& bundlesLock() {
    static thread::Mutex* mutex = new thread::Mutex;
    return *mutex;
}

std::vector<ModuleMac::Bundle>& loadedBundles() {
    static auto* bundles = new std::vector<ModuleMac::Bundle>;
    return *bundles;
}

std::string parentOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    // "/usr/bin" gives "/usr"; "/usr" and a name without a slash both give "/".
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

text::FastString<char> fast(const std::string& s) {
    return text::FastString<char>(s);
}

bool endsWith(const std::string& s, const char* tail) {
    const std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// The folder of the bundle around `binary` (NAME/Contents/MacOS/binary), else empty.
std::string bundleAround(const std::string& binary) {
    // For "/opt/A.app/Contents/MacOS/A" the two steps up give ".../Contents/MacOS" and
    // "/opt/A.app/Contents"; both tails match, so the answer is "/opt/A.app".
    const std::string macos = parentOf(binary);
    const std::string contents = parentOf(macos);
    return endsWith(macos, "/MacOS") && endsWith(contents, "/Contents") ? parentOf(contents)
                                                                        : std::string();
}
}  // namespace

ModuleMac::Bundle ModuleMac::mainBundle() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return Bundle{".", std::string()};
    }
    // readlink writes no terminating zero, so the returned length has to bound the text.
    const std::string executable(buffer, static_cast<size_t>(length));
    const std::string folder = bundleAround(executable);
    return Bundle{folder.empty() ? parentOf(executable) : folder, std::string()};
}

ModuleMac::Bundle ModuleMac::bundleContaining(const void* address, const std::string& identifier) {
    Dl_info where{};
    if (!dladdr(address, &where) || !where.dli_fname) {
        return Bundle{std::string(), identifier};
    }
    return Bundle{bundleAround(where.dli_fname), identifier};
}

void ModuleMac::registerLoadedBundle(const Bundle& bundle) {
    Lock lock(bundlesLock());
    loadedBundles().push_back(bundle);
}

ModuleMac::ModuleMac(const Bundle* bundle)
    : _bundle(bundle ? *bundle : mainBundle()), id(fast(_bundle.identifier)) {}

ModuleMac::ModuleMac(const text::FastString<char>& identifier) : id(identifier) {
    const std::string wanted(identifier.c_str());
    if (!wanted.empty()) {
        Lock lock(bundlesLock());
        for (const Bundle& bundle : loadedBundles()) {
            // With duplicate identifiers the bundle registered first wins.
            if (bundle.identifier == wanted) {
                _bundle = bundle;
                return;
            }
        }
    }
    _bundle = mainBundle();
}

text::FastString<char> ModuleMac::getPath() {
    return fast(_bundle.path);
}

}  // namespace lumo::eos
