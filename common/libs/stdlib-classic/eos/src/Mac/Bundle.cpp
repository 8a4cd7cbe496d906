#include "common/libs/stdlib-classic/eos/src/Mac/Bundle.h"

#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"
#include "common/libs/stdlib-classic/LanguageSDK/DOMParser.h"

#include <link.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace lumo {
namespace eos {

namespace {

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return std::string();
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The string that follows <key>CFBundleIdentifier</key> in the property list's dict.
std::string identifierFromInfoPlist(const std::string& bundlePath) {
    std::ifstream file(bundlePath + "/Contents/Info.plist", std::ios::binary);
    if (!file) {
        return std::string();
    }
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    GUI_Common::DOMParser parser;
    const std::unique_ptr<GUI_Common::DOMDocument> document = parser.parseString(text);
    if (!document || !document->getRoot()) {
        return std::string();
    }
    const GUI_Common::DOMNode* dict = document->getRoot()->firstChild();
    if (dict == nullptr || dict->nodeName() != "dict" || !dict->hasChildren()) {
        return std::string();
    }
    const auto& entries = *dict->children();
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        if (entries[i]->nodeName() == "key" && entries[i]->textContent() == "CFBundleIdentifier" &&
            entries[i + 1]->nodeName() == "string") {
            return entries[i + 1]->textContent();
        }
    }
    return std::string();
}

std::string executablePath() {
    std::string buffer(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", &buffer[0], buffer.size());
    return length > 0 ? buffer.substr(0, static_cast<std::size_t>(length)) : std::string();
}

int collectObject(dl_phdr_info* info, size_t, void* data) {
    if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/') {
        static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
    }
    return 0;
}

std::mutex& registryMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::unique_ptr<Bundle>>& registry() {
    static std::map<std::string, std::unique_ptr<Bundle>> bundles;
    return bundles;
}

}  // namespace

Bundle::Bundle(std::string path, bool isBundleFolder)
    : _path(std::move(path)), _isBundleFolder(isBundleFolder) {
    if (_isBundleFolder) {
        _identifier = identifierFromInfoPlist(_path);
    }
}

std::string Bundle::resourcePath() const {
    return _isBundleFolder ? _path + "/Contents/Resources" : _path;
}

std::string Bundle::privateFrameworksPath() const {
    return _path + (_isBundleFolder ? "/Contents/Frameworks" : "/Frameworks");
}

const Bundle* Bundle::bundleForObject(const std::string& objectPath) {
    const std::string folder = parentOf(objectPath);
    const bool inBundle = endsWith(folder, "/Contents/MacOS");
    const std::string path = inBundle ? parentOf(parentOf(folder)) : folder;
    std::lock_guard<std::mutex> lock(registryMutex());
    std::unique_ptr<Bundle>& bundle = registry()[path];
    if (!bundle) {
        bundle.reset(new Bundle(path, inBundle));
    }
    return bundle.get();
}

const Bundle* Bundle::mainBundle() {
    static const Bundle* const main = bundleForObject(executablePath());
    return main;
}

std::vector<const Bundle*> Bundle::allBundles() {
    std::vector<std::string> objects;
    dl_iterate_phdr(collectObject, &objects);
    std::vector<const Bundle*> bundles{mainBundle()};
    for (const std::string& object : objects) {
        if (endsWith(parentOf(object), "/Contents/MacOS")) {
            const Bundle* bundle = bundleForObject(object);
            if (bundle != mainBundle()) {
                bundles.push_back(bundle);
            }
        }
    }
    return bundles;
}

}  // namespace eos
}  // namespace lumo
