#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"

// The web addresses the classic products open in the user's browser, each a
// new string owned by the caller.
class URLGenerator {
public:
    URLGenerator() = delete;

    static lumo::text::FastString<char> GetOnlineHelpURL();
    static lumo::text::FastString<char> GetMLW2PromoURL();
    // The usage-statistics page in the interface language, which goes into the
    // query percent-encoded.
    static lumo::text::FastString<char> GetInstrumentationInfoURL();
};
