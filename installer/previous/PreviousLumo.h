#pragma once

#include <string>
#include <vector>

namespace orvane::installer {

class Commands;
class Plugin;
class SuitePreferenceList;
class Values;

// Finds the installations that the earlier installer left of the products selected now, and
// for those older than its last version removes them and carries their settings over to the
// current folders and names. A move removes its source only after its copy succeeded.
class PreviousLumo {
public:
    PreviousLumo(Values& v, Commands& com) : v(v), com(com) {}

    bool checkPreviousPlugInInstallations();
    bool removePreviousPlugInInstallations();
    // Points the profile folder entries of a noise-profile settings file into the new folder.
    bool rmr2profiles(const std::string& path);

private:
    void record(const std::string& function, const std::string& variable, const std::string& type,
                const std::string& value);
    void removeProduct(Plugin& product);
    // Whether the palette of the earlier maker folder S may go, and the moves of its settings.
    void paletteDecision(const std::string& s, const std::string& product,
                         std::vector<std::string>& removal, std::vector<std::string>& folders);
    // Copies with the user's rights and removes the source only when the copy succeeded.
    bool move(const std::string& from, const std::string& to);
    void carryOverStandAloneList(const std::string& path);

    Values& v;
    Commands& com;
};

// Compares two version texts: runs of digits by their value, other characters one by one.
// Negative, zero or positive as a comes before, equals or comes after b.
int compareVersions(const std::string& a, const std::string& b);

// True when the folder holds nothing, or nothing but ".DS_Store".
bool holdsNothing(const std::string& folder);

}  // namespace orvane::installer
