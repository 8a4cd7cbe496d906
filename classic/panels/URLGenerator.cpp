/*
 * Assembles each address anew on every call: one from a fixed host and a path in the product
 * constants, one wholly fixed, and one carrying the interface language in its query.
 */
#include "classic/panels/URLGenerator.h"

#include <string>

#include <wx/string.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "common/libs/stdlib-classic/text/Convert.h"

using lumo::text::FastString;

FastString<char> URLGenerator::GetOnlineHelpURL() {
    return FastString<char>("http://www.corvia-products.com" +
                            BasePluginConstantsStore::Values().onlineHelpPath.str());
}

FastString<char> URLGenerator::GetMLW2PromoURL() {
    return FastString<char>("http://www.corvia.com/orvane");
}

FastString<char> URLGenerator::GetInstrumentationInfoURL() {
    // Percent-encoding works on bytes, so the language is turned into UTF-8 first; unencoded, an
    // ampersand in it would end the hl value.
    const std::string language(Translation::GetLanguage().utf8_str());
    const std::string encoded = lumo::text::urlEncode(FastString<char>(language), true).str();
    return FastString<char>("https://support.corvia.com/orvane/answer/6090708?hl=" + encoded +
                            "&ref_topic=3001406");
}
