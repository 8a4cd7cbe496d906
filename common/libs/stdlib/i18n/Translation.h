#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"

// The process-wide catalogue through which every user-visible text passes.
// Lookups may run side by side; the functions that change the catalogue must
// not overlap any other call.
namespace lumo {
namespace i18n {

typedef lumo::text::FastString<char> String;

void setTranslationFolder(const String& folder);
void clearTranslations();
void loadLanguage(const String& code);
// The translation, or `text` itself when there is none.
String translate(const String& text);
String translate(const String& context, const String& text);
String translatePlural(const String& singular, const String& plural, uint64_t count);
void addTranslation(const String& text, const String& context, const String& translation);
String currentLanguage();
// Display names in ascending order.
std::vector<String> availableLanguages();
String languageCode(const String& name);
String languageName(const String& code);
// Deletes the catalogue; the next call starts with an empty one.
void releaseTranslations();

}  // namespace i18n
}  // namespace lumo
