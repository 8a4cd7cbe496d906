#include "installer/descriptors/Plugin.h"

#include "installer/descriptors/ProductPlugin.h"

namespace orvane::installer {

Texts Plugin::getLrtemplateContent(const std::string&) const {
    return {};
}

std::string Plugin::getBIDFor(const std::string& letters) const {
    if (letters == "pal") {
        return "8910";
    }
    if (letters == "la") {
        return "0000";
    }
    return {};
}

Texts ProductPlugin::getLrtemplateContent(const std::string& applicationPath) const {
    Texts texts;
    const Texts files = getLightroomPlugInName();
    for (std::size_t i = 0; i < files.size() && i < facts.templates.size(); ++i) {
        const ProductFacts::Template& t = facts.templates[i];
        texts.push_back(
            "s = {\n"
            "\tid = \"" +
            t.identifier +
            "\",\n"
            "\tinternalName = \"" +
            t.title +
            "\",\n"
            "\ttitle = \"" +
            t.title +
            "\",\n"
            "\ttype = \"ExternalEditor\",\n"
            "\tvalue = {\n"
            "\t\texternalEditingFormat = \"TIFF_None_16_sRGB\",\n"
            "\t\texternalEditingFormat_dpi = 240,\n"
            "\t\texternalEditorFullPath = \"" +
            applicationPath +
            "\",\n"
            "\t},\n"
            "}\n");
    }
    return texts;
}

std::vector<std::unique_ptr<Plugin>> makeProductList() {
    std::vector<std::unique_ptr<Plugin>> list;
    list.push_back(std::make_unique<Plugin_MLW2>());
    list.push_back(std::make_unique<Plugin_QBY4>());
    list.push_back(std::make_unique<Plugin_RMR2>());
    list.push_back(std::make_unique<Plugin_TSL2>());
    list.push_back(std::make_unique<Plugin_AGR2>());
    list.push_back(std::make_unique<Plugin_KSW3>());
    list.push_back(std::make_unique<Plugin_PLW2>());
    return list;
}

}  // namespace orvane::installer
