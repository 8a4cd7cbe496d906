#pragma once

#include <map>
#include <string>

namespace orvane::bundle {

/// The top-level dictionary of an XML property list, its scalar values as text
/// (<string>, <integer>, <real>, <true/> as "true", <false/> as "false"). Nested
/// arrays and dictionaries are skipped.
class PropertyList {
public:
    /// Parses `xml`; throws std::runtime_error naming the fault when it is not a plist
    /// whose root is a dictionary.
    static PropertyList parse(const std::string& xml);
    /// Reads and parses a file; the error names the file.
    static PropertyList load(const std::string& path);

    /// The value of `key`, or the empty text when the key is missing.
    std::string value(const std::string& key) const;
    bool has(const std::string& key) const { return _values.count(key) != 0; }
    const std::map<std::string, std::string>& values() const { return _values; }

private:
    std::map<std::string, std::string> _values;
};

}  // namespace orvane::bundle
