#include "eos/src/Mac/ModuleMac.h"

#include <unistd.h>

#include <vector>

#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::eos {

namespace {
using Lock = thread::ScopedLock<thread::Mutex>;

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
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

text::FastString<char> fast(const std::string& s) {
    return text::FastString<char>(s);
}
}  // namespace

ModuleMac::Bundle ModuleMac::mainBundle() {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return Bundle{".", std::string()};
    }
    const std::string executable(buffer, static_cast<size_t>(length));
    const std::string macos = parentOf(executable);
    const std::string contents = parentOf(macos);
    if (macos.size() >= 6 && macos.compare(macos.size() - 6, 6, "/MacOS") == 0 &&
        contents.size() >= 9 && contents.compare(contents.size() - 9, 9, "/Contents") == 0) {
        return Bundle{parentOf(contents), std::string()};
    }
    return Bundle{macos, std::string()};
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
