#pragma once

#include <string>
#include <vector>

namespace lumo {
namespace eos {

// A loaded bundle: a folder "NAME.plugin" or "NAME.app" whose
// "Contents/MacOS/NAME" is the executable or shared object, or the plain folder
// of an executable outside any bundle. Bundles live as long as the process.
class Bundle {
public:
    const std::string& path() const { return _path; }
    // CFBundleIdentifier of "Contents/Info.plist"; empty when there is none.
    const std::string& identifier() const { return _identifier; }
    std::string resourcePath() const;
    std::string privateFrameworksPath() const;

    // The bundle of the running executable.
    static const Bundle* mainBundle();
    // The main bundle, then every bundle a loaded shared object belongs to.
    static std::vector<const Bundle*> allBundles();
    // The bundle that holds the file at `objectPath` (an executable or shared object).
    static const Bundle* bundleForObject(const std::string& objectPath);

private:
    Bundle(std::string path, bool isBundleFolder);

    std::string _path;
    std::string _identifier;
    bool _isBundleFolder;
};

}  // namespace eos
}  // namespace lumo
