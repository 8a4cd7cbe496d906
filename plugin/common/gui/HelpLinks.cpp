/*
 * Builds each address as a fixed base, with an encoded product or language part added where the
 * page depends on one. The values are read at every call, so a language change shows in the next
 * address.
 */
#include "plugin/common/gui/HelpLinks.h"

#include "common/libs/stdlib/text/convert.h"
#include "plugin/common/base/LanguageControl.h"
#include "plugin/common/base/PluginConstantsStore.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

// The maker's servers.
const char* const kHelpBase = "http://help.orvane.example/help/";
const char* const kHomePage = "http://www.orvane.example/orvane";
const char* const kSupportBase = "https://support.orvane.example/orvane/answer/6090708?hl=";

String encoded(const String& part) {
    return text::urlEncode(part, true);
}

}  // namespace

String helpPageUrl() {
    const auto store = PluginConstantsStore::Instance().lock();
    // Without a constants store the identifier is empty and the address ends at the help folder.
    const String id = store ? store->PLUGIN_NAME_ABBREVIATION() : String();
    return String((std::string(kHelpBase) + encoded(id).c_str()).c_str());
}

String homePageUrl() {
    return String(kHomePage);
}

String usageStatisticsInfoUrl() {
    // The code must directly follow the base, which ends in "hl=", with the topic parameter after
    // it.
    const String code = encoded(currentLanguage().code);
    return String((std::string(kSupportBase) + code.c_str() + "&ref_topic=3001406").c_str());
}

}  // namespace lumo::plugin_common
