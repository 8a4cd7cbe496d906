#pragma once

#include <cstddef>
#include <string>

#include "common/libs/stdlib/text/FastString.h"

// Conversions between UTF-8, UTF-16 and code points (UCS-4) in the machine's
// byte order, without byte-order marks. Malformed input is reported through
// assertions and the conversion carries on. Counting and converting step
// through the input with the same bounded decoder, so a counted size is always
// the converted size, whatever the input.
namespace lumo {
namespace text {

inline bool validCodepoint(unsigned cp) {
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// One sequence of a zero-terminated text; returns the position after it. A
// truncated or invalid sequence leaves `cp` unchanged.
const char* next_codepoint(const char* src, unsigned& cp);
const unsigned short* next_codepoint(const unsigned short* src, unsigned& cp);

// Array converters: the destination is sized with the counting functions
// below; each returns the number of units written. With `hostOrder` false
// every unit is stored with its bytes reversed.
size_t utf8_to_utf16(unsigned short* dst, const char* src, size_t srcBytes);
size_t utf8_to_ucs4(unsigned int* dst, const char* src, size_t srcBytes, bool hostOrder);
size_t utf16_to_ucs4(unsigned int* dst, const unsigned short* src, size_t srcUnits, bool hostOrder);
size_t utf16_to_utf8(char* dst, const unsigned short* src, size_t srcUnits);
size_t ucs4_to_utf8(char* dst, const unsigned int* src, size_t count);
// The old 16-bit converter: one unit per sequence of up to three bytes.
size_t utf8_to_ucs2(unsigned short* dst, const char* src, size_t srcBytes, bool hostOrder);

// Units needed in the target form; each with a length and a zero-terminated form.
size_t utf8_len(const unsigned short* src, size_t srcUnits);
size_t utf8_len(const unsigned short* src);
size_t utf8_len(const unsigned int* src, size_t count);
size_t utf8_len(const unsigned int* src);
size_t utf16_len(const char* src, size_t srcBytes);
size_t utf16_len(const char* src);
size_t utf16_len(const unsigned int* src, size_t count);
size_t utf16_len(const unsigned int* src);
size_t ucs4_len(const char* src, size_t srcBytes);
size_t ucs4_len(const char* src);
size_t ucs4_len(const unsigned short* src, size_t srcUnits);
size_t ucs4_len(const unsigned short* src);

FastString<unsigned short> utf8_to_utf16(const FastString<char>& text);
FastString<char> utf16_to_utf8(const FastString<unsigned short>& text);
FastString<unsigned int> utf8_to_ucs4(const FastString<char>& text);
FastString<unsigned int> utf16_to_ucs4(const FastString<unsigned short>& text);
FastString<char> ucs4_to_utf8(const FastString<unsigned int>& text);
FastString<char> ucs4_to_utf8(unsigned int cp);

// One wide character per byte, and back; exact for ASCII only.
std::wstring utf8_to_wstr(const FastString<char>& text);
FastString<char> wstr_to_utf8(const std::wstring& text);

}  // namespace text
}  // namespace lumo
