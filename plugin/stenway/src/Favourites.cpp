#include "plugin/stenway/src/Favourites.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"
#include "common/libs/stdlib-classic/LanguageSDK/DOMParser.h"
#include "plugin/stenway/src/PaletteConfiguration.h"

using GUI_Common::DOMElement;
using GUI_Common::DOMNode;

namespace {

const char kEntryPrefix[] = "str:SelectedFilter=";

std::vector<const DOMElement*> elements(const DOMNode* node) {
    std::vector<const DOMElement*> out;
    if (node && node->children()) {
        for (const auto& child : *node->children()) {
            if (const auto* e = dynamic_cast<const DOMElement*>(child.get())) {
                out.push_back(e);
            }
        }
    }
    return out;
}

// The favourites of one product favourites file, tab number `n`.
void readProductFile(const std::string& path, int n, std::vector<std::string>& list) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return;
    }
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    GUI_Common::DOMParser parser;
    const auto document = parser.parseString(xml);
    const std::vector<const DOMElement*> top = elements(document ? document->getRoot() : nullptr);
    if (top.empty()) {
        return;
    }
    const std::string tab = "@tab" + std::to_string(n) + "::";
    if (top[0]->nodeName() == "group" && top[0]->valueOfAttributeNamed("name") == "Favorites") {
        for (const DOMElement* key : elements(top[0])) {
            if (key->nodeName() != "key") {
                continue;
            }
            std::string entry = key->valueOfAttributeNamed("name");
            if (key->hasAttributeNamed("uiname")) {
                entry += tab + key->valueOfAttributeNamed("uiname");
            }
            list.push_back(entry);
        }
        return;
    }
    for (const DOMElement* favourite : top) {
        std::string name, label;
        for (const DOMElement* key : elements(favourite)) {
            if (key->nodeName() != "key") {
                continue;
            }
            if (key->valueOfAttributeNamed("name") == "name") {
                name = key->valueOfAttributeNamed("value");
            } else if (key->valueOfAttributeNamed("name") == "ui_name") {
                label = key->valueOfAttributeNamed("value");
            }
        }
        if (!name.empty() && !label.empty()) {
            list.push_back(name + tab + label);
        }
    }
}

}  // namespace

std::vector<std::string> LoadFavourites(const PaletteProduct& product,
                                        const std::string& preferences) {
    std::vector<std::string> list;
    std::string text;
    if (!product.sysidstring.empty()) {
        const std::string file = product.sysidstring + ".favs";
        auto values = ReadSettingsFile(preferences + file);
        if (!values.count("FavoriteFilters")) {
            values = ReadSettingsFile(kMachinePreferencesFolder + file);
        }
        text = values["FavoriteFilters"];
    }
    if (!text.empty()) {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t comma = text.find(',', at);
            list.push_back(kEntryPrefix + text.substr(at, comma - at));
            at = comma == std::string::npos ? text.size() : comma + 1;
        }
        return list;
    }
    for (std::size_t k = 0; k < product.filePaths.size(); ++k) {
        readProductFile(preferences + "Corvia/" + product.folder + product.filePaths[k],
                        static_cast<int>(k + 1), list);
    }
    return list;
}

bool SaveFavourites(const PaletteProduct& product, const std::vector<std::string>& list,
                    const std::string& preferences) {
    if (product.sysidstring.empty()) {
        return true;
    }
    std::string text;
    for (const std::string& entry : list) {
        const std::size_t equals = entry.find('=');
        const std::string value = equals == std::string::npos ? "" : entry.substr(equals + 1);
        if (!value.empty()) {
            text += value + ",";
        }
    }
    // Written beside the file and renamed over it, so that a failed write loses nothing.
    const std::string path = preferences + product.sysidstring + ".favs";
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << "FavoriteFilters=" << text << "\n";
        if (!out.flush()) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}
