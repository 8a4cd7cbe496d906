#pragma once

#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "plugin/common/io/SettingsLocations.h"

// A temporary user preferences folder ("user") and machine preferences folder ("machine")
// through the XDG variables, with the suite's and a product's settings locations, for the
// life of the object; the variables and locations are restored afterwards.
class TempSettingsHome {
public:
    explicit TempSettingsHome(const char* productFolder = "/Corvia/Marlow 2/",
                              const char* productFile = "Marlow2.cfg") {
        set("XDG_CONFIG_HOME", folder.file("user"));
        set("XDG_CONFIG_DIRS", folder.file("machine"));
        set("XDG_DATA_HOME", folder.file("data"));
        set("HOME", folder.path());
        savedLocations = lumo::plugin_common::settingsLocations();
        lumo::plugin_common::setSettingsLocations(
            {S(productFolder), S(productFile), S("/Corvia/Orvane/"), S("Orvane.cfg")});
    }
    TempSettingsHome(const TempSettingsHome&) = delete;
    TempSettingsHome& operator=(const TempSettingsHome&) = delete;
    ~TempSettingsHome() {
        lumo::plugin_common::setSettingsLocations(savedLocations);
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

    std::string user(const std::string& rest) const { return folder.file("user" + rest); }
    std::string machine(const std::string& rest) const { return folder.file("machine" + rest); }
    static lumo::text::FastString<char> S(const std::string& text) {
        return lumo::text::FastString<char>(text);
    }

    TempFolder folder;

private:
    void set(const char* name, const std::string& value) {
        const char* old = getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    lumo::plugin_common::SettingsLocations savedLocations;
};
