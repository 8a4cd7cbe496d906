#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvane::installer {

// The record of the last installation: one dictionary of texts in an XML property list (host
// pairs under "1", "2", ..., "count", "Version", "InstDir", "Language", the users under
// "user%d" and "home%d", "usercount"). Earlier products' records share the layout.
class SuitePreferenceList {
public:
    SuitePreferenceList() = default;

    // A missing or unreadable file gives an empty list; exists() tells which.
    static SuitePreferenceList load(const std::string& path);

    bool exists() const { return found; }
    bool has(const std::string& key) const { return entries.count(key) != 0; }
    // The entry's text, empty when missing.
    std::string value(const std::string& key) const;
    // The integer value of the entry's leading digits; 0 when missing.
    int integer(const std::string& key) const;
    void set(const std::string& key, const std::string& value) { entries[key] = value; }

    // The host pairs (name, folder) for k = 1 .. "count".
    std::vector<std::pair<std::string, std::string>> hosts() const;
    void setHosts(const std::vector<std::pair<std::string, std::string>>& hosts);

    const std::map<std::string, std::string>& values() const { return entries; }
    // The list as XML property-list text, every text escaped.
    std::string toXml() const;
    // Writes the list through a temporary file beside it; false when that failed.
    bool save(const std::string& path) const;

private:
    std::map<std::string, std::string> entries;
    bool found = false;
};

// The value of a text's leading decimal digits, 0 when it has none.
int integerValue(const std::string& text);

// Text escaped for XML character data and attribute values.
std::string escapeXml(const std::string& text);

}  // namespace orvane::installer
