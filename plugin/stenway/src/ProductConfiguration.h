#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plugin/stenway/src/PaletteProduct.h"

// What the reading of product configuration files needs of the palette and the host.
struct ConfigurationContext {
    std::string installationFolder;  ///< the folder of the palette's bundle, no trailing "/"
    std::string searchRoot;          ///< the folder above it
    std::string hostKey = "ps";      ///< "ps" or "pse"
    std::string language = "en";     ///< the suite configuration's language
    std::function<std::uint32_t(const std::string&)> stringToTypeId;
    std::function<std::string(const std::string&)> translate;
    // The host's installed plug-in list, asked for once at the first `psname`.
    std::function<std::string()> readPluginList;

    std::optional<std::string> pluginList;
};

// True for "y", "yes" and "ok" in any case, and for "1".
bool IsYesValue(const std::string& text);

// The ".config" files below `root`: the walk follows no link, visits each folder once and
// goes at most `maxDepth` folders deep, so that a loop or a huge tree placed there ends.
std::vector<std::string> FindProductConfigurations(const std::string& root, int maxDepth = 8);

// Reads one product configuration file from its text; none when the file is skipped.
std::optional<PaletteProduct> ReadProductConfiguration(const std::string& path,
                                                       const std::string& xml,
                                                       ConfigurationContext& context);

// Reads every configuration file below the search root into `table`.
void ReadProductTable(ConfigurationContext& context, ProductTable& table);

// Whether the host's plug-in list (from its system information) names `name`.
bool PluginListHolds(const std::string& list, const std::string& name);

// The installed plug-in list inside the host's system-information text; empty when none.
std::string ExtractPluginList(const std::string& systemInfo);
