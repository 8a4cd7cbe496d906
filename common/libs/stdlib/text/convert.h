#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/text/LocaleSetting.h"

// Numbers, truth values, file URLs and byte data to text and back; splitting,
// joining and escaping. The framework's only number formatting.
namespace lumo {
namespace text {

// Digits of the value in `radix` (2 to 36), most significant first, upper-case
// letters above 9, a minus sign in front of negative values.
FastString<char> itostr(int value, int radix);
FastString<char> itostr(long value, int radix);
FastString<char> itostr(long long value, int radix);
FastString<char> itostr(unsigned int value, int radix);
FastString<char> itostr(unsigned long value, int radix);
FastString<char> itostr(unsigned long long value, int radix);

// "%g" of the value: at most six significant digits.
FastString<char> dtostr(double value, LocaleSetting setting);

// "0x" and the address in upper-case hexadecimal.
FastString<char> ptostr(void* pointer);

// Leading white space, an optional sign and decimal digits; 0 when there are
// none. Values beyond the range of int give its nearest end.
int strtoi(const FastString<char>& text);
int strtoi(const std::string& text);
// The first `length` characters only; -1 when `length` is 50 or more.
int strtoi(const char* text, int length);

// Digit values summed from the right; see the header of convert.cpp.
unsigned long long strtoui64(const FastString<char>& text, int radix);

double strtod(const FastString<char>& text, LocaleSetting setting);
double strtod(const std::string& text, LocaleSetting setting);

// A fraction such as the exposure time "1/250"; 0.0 when it is not one.
double frstrtod(const std::string& text);

// True for "true" and "1" in any case.
bool strtob(const std::string& text);

FastString<char> urlToLocalPath(const FastString<char>& url);
FastString<char> localPathToUrl(const FastString<char>& path);

// The pieces between the occurrences of `separator`, empty ones included:
// n occurrences give n + 1 pieces. The pieces share the text's block.
std::list<FastString<char>> split(const FastString<char>& text, const FastString<char>& separator);
std::list<FastString<unsigned int>> split(const FastString<unsigned int>& text,
                                          const FastString<unsigned int>& separator);

FastString<char> join(const std::vector<FastString<char>>& pieces,
                      const FastString<char>& separator);

// The text before the first occurrence of `separator`, or all of it.
FastString<char> splitStrRel2Sep(const FastString<char>& text, const FastString<char>& separator);
// The text before the last occurrence of `separator`, or all of it.
FastString<char> rsplitStrRel2Sep(const FastString<char>& text, char separator);

FastString<char> urlEncode(const FastString<char>& text, bool spaceAsPercent);
std::string xmlEncode(const std::string& text);

FastString<char> base64Encode(const unsigned char* data, size_t length);
// With *size 0 stores the decoded size; otherwise decodes at most *size bytes
// into `out`. False for a null `size` or `out`, or an invalid character.
bool base64Decode(const FastString<char>& text, unsigned char* out, size_t* size);
bool base64Decode(const FastString<char>& text, FastString<char>& result);

}  // namespace text
}  // namespace lumo
