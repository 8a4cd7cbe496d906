/*
 * Converts between bytes and Base64 text by packing each group into a 24-bit number, first item in
 * the highest bits, and slicing it again at the other width. A short last group is filled with
 * zero bits, and only the characters or bytes that carry data are written.
 */
#include "common/libs/stdlib-classic/plugin_common/base/Base64Record.h"

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

unsigned long sextet(char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<unsigned long>(c - 'A');
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<unsigned long>(c - 'a' + 26);
    }
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned long>(c - '0' + 52);
    }
    return c == '+' ? 62 : (c == '/' ? 63 : 0);
}

}  // namespace

void EncodeBase64(char* out, const char* data, unsigned long length) {
    for (unsigned long i = 0; i < length; i += 3) {
        const unsigned long bytes = length - i < 3 ? length - i : 3;
        unsigned long group = 0;
        for (unsigned long b = 0; b < 3; ++b) {
            // The cast to unsigned char stops a negative char from setting bits above its own
            // eight.
            group = (group << 8) | (b < bytes ? static_cast<unsigned char>(data[i + b]) : 0u);
        }
        // Rounds up: 1, 2 or 3 bytes give 2, 3 or 4 characters. The single byte 0x4D becomes "TQ".
        const unsigned long characters = (4 * bytes + 2) / 3;
        for (unsigned long c = 0; c < characters; ++c) {
            *out++ = kAlphabet[(group >> (18 - 6 * c)) & 0x3F];
        }
    }
}

void DecodeBase64(char* out, const char* text, unsigned long length) {
    for (unsigned long i = 0; i < length; i += 4) {
        const unsigned long characters = length - i < 4 ? length - i : 4;
        unsigned long group = 0;
        for (unsigned long c = 0; c < 4; ++c) {
            group = (group << 6) | (c < characters ? sextet(text[i + c]) : 0u);
        }
        // One leftover character holds 6 bits, too few for a byte, so it yields nothing; 2, 3 or 4
        // characters yield 1, 2 or 3 bytes.
        const unsigned long bytes = characters == 1 ? 0 : characters - 1;
        for (unsigned long b = 0; b < bytes; ++b) {
            *out++ = static_cast<char>((group >> (16 - 8 * b)) & 0xFF);
        }
    }
}
