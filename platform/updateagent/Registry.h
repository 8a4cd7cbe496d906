#pragma once

#include <map>
#include <string>

namespace orvane::updateagent {

// One product registered with the update agent.
struct Registration {
    std::string version;
    std::string path;  // the installation folder
    std::string url;   // the update server
};

// The agent's registrations, kept in a text file: one line per product, its fields separated
// by tabs, with backslashes, tabs and line breaks inside them escaped.
class Registry {
public:
    explicit Registry(std::string file) : file(std::move(file)) {}

    // False when the file exists but cannot be read; a missing file holds no registrations.
    bool load();
    // Writes through a file beside it, so that a failed write keeps the former content.
    bool save() const;

    std::map<std::string, Registration>& registrations() { return entries; }

private:
    std::string file;
    std::map<std::string, Registration> entries;
};

}  // namespace orvane::updateagent
