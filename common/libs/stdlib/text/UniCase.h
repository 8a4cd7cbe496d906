#pragma once

#include "common/libs/stdlib/text/FastString.h"

// Upper case by a built-in table of the Latin, Cyrillic, Armenian and
// full-width letters; case-insensitive comparison; combining marks.
namespace lumo {
namespace text {

unsigned toUniUpper(const unsigned& cp);
// ASCII capitals, and every code point above 127 that toUniUpper keeps.
bool isUniUpper(const unsigned& cp);

FastString<unsigned int> upcase(const FastString<unsigned int>& text);
FastString<char> upcase(const FastString<char>& text);

// -1, 0 or 1, comparing the upper cases of the code points in turn and, when
// one text is used up, the byte lengths.
int stricmp(const FastString<char>& a, const FastString<char>& b);

bool isUniCombiningChar(unsigned cp);
bool isUniDoubleCombiningChar(unsigned cp);

}  // namespace text
}  // namespace lumo
