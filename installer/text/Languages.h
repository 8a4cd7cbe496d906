#pragma once

#include "installer/text/Translation.h"

namespace orvane::installer {

// The catalogue's keys, in table order.
extern const char* const catalogueKeys[72];

// The pairs of a language table from its 72 texts in key order.
TranslationPairs pairsOf(const char* const (&texts)[72]);

#define ORVANE_LANGUAGE_TABLE(Class)              \
    struct Class {                                \
        static TranslationPairs getTranslation(); \
    };
ORVANE_LANGUAGE_TABLE(English)
ORVANE_LANGUAGE_TABLE(EnglishGB)
ORVANE_LANGUAGE_TABLE(German)
ORVANE_LANGUAGE_TABLE(Spanish)
ORVANE_LANGUAGE_TABLE(French)
ORVANE_LANGUAGE_TABLE(Italian)
ORVANE_LANGUAGE_TABLE(Japanese)
ORVANE_LANGUAGE_TABLE(PortugueseBR)
ORVANE_LANGUAGE_TABLE(ChineseTrad)
ORVANE_LANGUAGE_TABLE(ChineseSimp)
ORVANE_LANGUAGE_TABLE(Arabic)
ORVANE_LANGUAGE_TABLE(Dutch)
ORVANE_LANGUAGE_TABLE(Korean)
ORVANE_LANGUAGE_TABLE(Polish)
ORVANE_LANGUAGE_TABLE(Russian)
ORVANE_LANGUAGE_TABLE(Thai)
ORVANE_LANGUAGE_TABLE(Turkish)
ORVANE_LANGUAGE_TABLE(SpanishLatinAmerica)
#undef ORVANE_LANGUAGE_TABLE

}  // namespace orvane::installer
