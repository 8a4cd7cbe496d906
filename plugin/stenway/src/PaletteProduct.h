#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One filter of a product as its configuration file lists it.
struct FilterEntry {
    std::string id;  ///< string identifier of the filter's host event (UTF-8)
    std::uint32_t eventId = 0;
    std::string name;                   ///< display name and base of the result layer name (UTF-8)
    std::vector<std::string> params;    ///< parameter assignment texts ("str:name=value")
    std::vector<std::string> psparams;  ///< descriptor item texts
    std::int32_t layerMode = 0;         ///< 0 unspecified, 1 current layer, 2 new layer, 3 brush
    std::int32_t convertTo16 = 0;
    std::int32_t dialogMode = 1;  ///< the dialog option handed to the host's Play
    bool handleEvents = true;
    bool clearReplay = true;
};

// One accepted product configuration file.
struct PaletteProduct {
    std::vector<FilterEntry> filters;  ///< all tabs one after the other
    std::string caption;
    std::string folder;
    std::string sysidstring;
    std::string layerPrefix;
    std::vector<std::string> tabCaptions;  ///< one per tab
    std::vector<std::string> filePaths;
    std::vector<std::string> descNames;
    std::vector<std::int32_t> tabFilterCounts;
    std::vector<std::int32_t> tabColumns;
    std::int32_t filterTabs = 0;
    std::int32_t favouritesCount = 0;
    std::string sectionPosition = "zzz";
};

// The products in section order with their filter counts.
struct ProductTable {
    std::vector<PaletteProduct> products;
    std::vector<std::int32_t> filterCounts;

    std::int32_t count() const { return static_cast<std::int32_t>(products.size()); }
    // Inserts before the first product whose sectionPosition compares greater.
    void insert(PaletteProduct product);
    void clear();
};
