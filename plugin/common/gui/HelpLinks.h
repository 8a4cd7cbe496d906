#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// The web addresses the product window opens. The product's help identifier and the interface
// language are percent-encoded, so neither can change what the address points to.

// "http://" help site "/help/" and the product's short name.
text::FastString<char> helpPageUrl();
// The suite's home page, the product family's page.
text::FastString<char> homePageUrl();
// The page about usage statistics in the current interface language.
text::FastString<char> usageStatisticsInfoUrl();

}  // namespace lumo::plugin_common
