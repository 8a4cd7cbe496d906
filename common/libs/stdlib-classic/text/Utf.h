#pragma once

#include <string>

#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace text {

// Conversions between UTF-8, UTF-16 and UCS-4. Malformed input never stops a
// conversion: each defect is logged as an assertion and decoding goes on.
// The buffer forms write into a caller buffer sized with the length functions
// and return the number of characters written; nativeOrder false writes each
// 32-bit (or 16-bit) value with its bytes reversed.
unsigned long utf8_to_utf16(unsigned short* dst, const char* src, unsigned long length);
unsigned long utf8_to_ucs4(unsigned int* dst, const char* src, unsigned long length,
                           bool nativeOrder);
unsigned long utf16_to_ucs4(unsigned int* dst, const unsigned short* src, unsigned long length,
                            bool nativeOrder);
unsigned long utf16_to_utf8(char* dst, const unsigned short* src, unsigned long length);
unsigned long ucs4_to_utf8(char* dst, const unsigned int* src, unsigned long length);
// Retired: decodes up to three-byte sequences without any check.
unsigned long utf8_to_ucs2(unsigned short* dst, const char* src, unsigned long length,
                           bool nativeOrder);

// Decodes one code point and returns the position after it.
const char* next_codepoint(const char* src, unsigned int& codepoint);
const unsigned short* next_codepoint(const unsigned short* src, unsigned int& codepoint);

// Output sizes: UTF-8 bytes, UTF-16 units and code points needed for the input.
unsigned long utf8_len(const unsigned short* src, unsigned long length);
unsigned long utf8_len(const unsigned short* src);
unsigned long utf8_len(const unsigned int* src, unsigned long length);
unsigned long utf8_len(const unsigned int* src);
unsigned long utf16_len(const char* src, unsigned long length);
unsigned long utf16_len(const char* src);
unsigned long utf16_len(const unsigned int* src, unsigned long length);
unsigned long utf16_len(const unsigned int* src);
unsigned long ucs4_len(const char* src, unsigned long length);
unsigned long ucs4_len(const char* src);
unsigned long ucs4_len(const unsigned short* src, unsigned long length);
unsigned long ucs4_len(const unsigned short* src);

// Whole strings, allocated once at their final size.
FastString<unsigned int> utf8_to_ucs4(const FastString<char>& text);
FastString<char> ucs4_to_utf8(const FastString<unsigned int>& text);
FastString<unsigned short> utf8_to_utf16(const FastString<char>& text);
FastString<char> utf16_to_utf8(const FastString<unsigned short>& text);
FastString<unsigned int> utf16_to_ucs4(const FastString<unsigned short>& text);
FastString<char> ucs4_to_utf8(unsigned int codepoint);

// One wide character per byte (taken as signed char), and back by low bytes; no UTF-8 coding.
std::wstring utf8_to_wstr(const FastString<char>& text);
FastString<char> wstr_to_utf8(const std::wstring& text);

// Upper case by the table of toUniUpper; the result ends before the first U+0000.
FastString<unsigned int> upcase(const FastString<unsigned int>& text);
FastString<char> upcase(const FastString<char>& text);
unsigned int toUniUpper(const unsigned int& codepoint);
bool isUniUpper(const unsigned int& codepoint);
// Case-insensitive order of two UTF-8 texts: -1, 0 or 1.
int stricmp(const FastString<char>& a, const FastString<char>& b);
bool isUniCombiningChar(unsigned int codepoint);
bool isUniDoubleCombiningChar(unsigned int codepoint);

}  // namespace text
}  // namespace lumo
