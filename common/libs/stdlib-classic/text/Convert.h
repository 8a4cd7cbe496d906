#pragma once

#include <list>
#include <string>
#include <vector>

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace text {

// Locale of number texts: 0 the "C" locale, 1 the user's locale from the environment.
typedef int LocaleSetting;
const LocaleSetting LOCALE_C = 0;
const LocaleSetting LOCALE_USER = 1;

// Digits in the given radix (2 to 36, not checked), upper-case letters above 9.
FastString<char> itostr(int value, int radix = 10);
FastString<char> itostr(long value, int radix = 10);
FastString<char> itostr(long long value, int radix = 10);
FastString<char> itostr(unsigned int value, int radix = 10);
FastString<char> itostr(unsigned long value, int radix = 10);
FastString<char> itostr(unsigned long long value, int radix = 10);
// "%g" in the chosen locale; only the calling thread's locale is switched.
FastString<char> dtostr(double value, LocaleSetting locale);
// "0x" and the address in upper-case hexadecimal.
FastString<char> ptostr(void* pointer);

int strtoi(const FastString<char>& text);
int strtoi(const std::string& text);
// atoi of the first count characters; -1 for a count of 50 or more.
int strtoi(const char* text, int count);
unsigned long long strtoui64(const FastString<char>& text, int radix);
double strtod(const FastString<char>& text, LocaleSetting locale);
double strtod(const std::string& text, LocaleSetting locale);
// "numerator/denominator"; 0 without a slash or with a zero part.
double frstrtod(const std::string& text);
// True for "true" or "1" in any letter case.
bool strtob(const std::string& text);

FastString<char> urlToLocalPath(const FastString<char>& url);
FastString<char> localPathToUrl(const FastString<char>& path);
FastString<char> urlEncode(const FastString<char>& text, bool spaceAsPercent20);

std::list<FastString<char>> split(const FastString<char>& text, const FastString<char>& separator);
std::list<FastString<unsigned int>> split(const FastString<unsigned int>& text,
                                          const FastString<unsigned int>& separator);
FastString<char> join(const std::vector<FastString<char>>& pieces,
                      const FastString<char>& separator);
// The text before the last occurrence of the character, or the whole text.
FastString<char> rsplitStrRel2Sep(const FastString<char>& text, char separator);

FastString<char> base64Encode(const unsigned char* bytes, unsigned long count);
// A value 0 at size asks for the decoded size; otherwise decodes at most that
// many bytes into buffer. False for a character outside the alphabet.
bool base64Decode(const FastString<char>& text, unsigned char* buffer, unsigned long* size);
bool base64Decode(const FastString<char>& text, FastString<char>& decoded);
std::string xmlEncode(const std::string& text);

// Without leading and trailing spaces and tabs.
FastString<char> trim(const FastString<char>& text);
// U+2026 HORIZONTAL ELLIPSIS in UTF-8.
FastString<char> ellipsis();
// Every "..." replaced by the ellipsis character.
FastString<char> normalizeEllipsis(const FastString<char>& text);

}  // namespace text
}  // namespace lumo

// Replaces every occurrence left to right; inserted text is never searched again.
void replaceAll(std::string& text, const char* from, const char* to);
