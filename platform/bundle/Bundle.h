#pragma once

#include <string>

#include "platform/bundle/PropertyList.h"

namespace orvane::bundle {

/// A plug-in bundle folder `NAME.plugin`: its Info.plist and its shared object
/// `Contents/MacOS/EXECUTABLE` (EXECUTABLE is the plist's CFBundleExecutable, else NAME).
/// Errors are std::runtime_error with a message naming the bundle and the fault.
class Bundle {
public:
    /// Reads the bundle's Info.plist; does not load the shared object yet.
    static Bundle open(const std::string& path);
    /// Opens the bundle folder at `relative` from the folder `base` ("../Other.plugin" is
    /// a bundle beside `base`); an absolute `relative` is refused.
    static Bundle openRelative(const std::string& base, const std::string& relative);

    Bundle(Bundle&& other) noexcept;
    Bundle& operator=(Bundle&&) = delete;
    Bundle(const Bundle&) = delete;
    ~Bundle();

    const std::string& path() const { return _path; }
    const std::string& name() const { return _name; }
    const std::string& executablePath() const { return _executable; }
    const PropertyList& info() const { return _info; }
    std::string identifier() const { return _info.value("CFBundleIdentifier"); }

    /// Loads the shared object with dlopen(RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE), once; it
    /// stays loaded until the process ends. A loaded bundle is in the process's list
    /// (BundleList.h) until it is destroyed.
    void load();
    /// The address of `symbol`, which must be defined by the bundle's own shared object
    /// (not by a library it links). Loads first.
    void* symbol(const std::string& symbol);

private:
    Bundle() = default;

    std::string _path;
    std::string _name;
    std::string _executable;
    PropertyList _info;
    void* _handle = nullptr;
};

}  // namespace orvane::bundle
