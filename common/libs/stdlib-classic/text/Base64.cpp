#include <vector>

#include "common/libs/stdlib-classic/exception/Exception.h"
#include "common/libs/stdlib-classic/text/Convert.h"

namespace lumo {
namespace text {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

unsigned revertBase64Table(char c) {
    if (c >= 'A' && c <= 'Z') {
        return static_cast<unsigned>(c - 'A');
    }
    if (c >= 'a' && c <= 'z') {
        return static_cast<unsigned>(c - 'a' + 26);
    }
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned>(c - '0' + 52);
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    if (c == '=') {
        return 0;
    }
    throw Exception("Invalid character");
}

unsigned long decodedLength(const FastString<char>& text) {
    const unsigned long n = text.length();
    if (n % 4 == 0) {
        unsigned long length = 3 * n / 4;
        for (unsigned long i = n >= 2 ? n - 2 : 0; i < n; ++i) {
            if (text[i] == '=') {
                --length;
            }
        }
        return length;
    }
    const unsigned long rest = n % 4;
    return 3 * (n / 4) + (rest == 2 ? 1 : rest == 3 ? 2 : 0);
}

void decodeInto(const FastString<char>& text, unsigned char* buffer, unsigned long capacity) {
    unsigned long written = 0;
    auto put = [&](unsigned value) {
        if (written < capacity) {
            buffer[written++] = static_cast<unsigned char>(value);
        }
    };
    for (unsigned long group = 0; group < text.length(); group += 4) {
        const unsigned long count = text.length() - group < 4 ? text.length() - group : 4;
        unsigned v[4] = {0, 0, 0, 0};
        for (unsigned long i = 0; i < count; ++i) {
            v[i] = revertBase64Table(text[group + i]);
        }
        if (count >= 2) {
            put((v[0] << 2) | (v[1] >> 4));
        }
        if (count >= 3) {
            put(((v[1] & 0xF) << 4) | (v[2] >> 2));
        }
        if (count >= 4) {
            put(((v[2] & 0x3) << 6) | v[3]);
        }
    }
}

}  // namespace

FastString<char> base64Encode(const unsigned char* bytes, unsigned long count) {
    if (count == 0) {
        return FastString<char>();
    }
    const unsigned long length = 4 * ((count + 2) / 3);
    char* out = new char[length + 1];
    char* p = out;
    for (unsigned long i = 0; i < count; i += 3) {
        const unsigned long left = count - i;
        const unsigned b0 = bytes[i];
        const unsigned b1 = left > 1 ? bytes[i + 1] : 0;
        const unsigned b2 = left > 2 ? bytes[i + 2] : 0;
        *p++ = kAlphabet[b0 >> 2];
        *p++ = kAlphabet[((b0 & 0x3) << 4) | (b1 >> 4)];
        *p++ = left > 1 ? kAlphabet[((b1 & 0xF) << 2) | (b2 >> 6)] : '=';
        *p++ = left > 2 ? kAlphabet[b2 & 0x3F] : '=';
    }
    *p = 0;
    return FastString<char>::adopt(out, length);
}

bool base64Decode(const FastString<char>& text, unsigned char* buffer, unsigned long* size) {
    if (!size) {
        return false;
    }
    const unsigned long length = decodedLength(text);
    if (*size == 0) {
        *size = length;
        return true;
    }
    if (!buffer) {
        return false;
    }
    try {
        decodeInto(text, buffer, *size < length ? *size : length);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

bool base64Decode(const FastString<char>& text, FastString<char>& decoded) {
    if (text.empty()) {
        decoded = FastString<char>();
        return true;
    }
    unsigned long length = decodedLength(text);
    std::vector<unsigned char> bytes(length + 1);
    try {
        decodeInto(text, bytes.data(), length);
    } catch (const Exception&) {
        return false;
    }
    decoded = FastString<char>(reinterpret_cast<const char*>(bytes.data()), length);
    return true;
}

}  // namespace text
}  // namespace lumo
