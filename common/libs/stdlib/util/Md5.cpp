/*
 * Computes MD5 digests over input of any length and renders them as hexadecimal text. Data enters
 * through `update`, which passes full 64-byte blocks to `transform` and keeps the remainder in
 * `_block`; `finish` sends its padding down the same path and then reads the digest out of
 * `_state`. An Md5 object serves one message, because `finish` leaves the padding mixed into the
 * state and resets nothing. The free `md5` functions therefore build a fresh object per call.
 */
#include "common/libs/stdlib/util/Md5.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace lumo {
namespace util {

namespace {

const uint32_t kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                              5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                              4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                              6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

const uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// `c` must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined; the entries of
// `kShifts` run from 4 to 23.
uint32_t rotateLeft(uint32_t x, uint32_t c) {
    return (x << c) | (x >> (32 - c));
}

}  // namespace

Md5::Md5() : _state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

void Md5::transform(const uint8_t* block) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        const uint8_t* p = block + 4 * i;
        // Assembling each word from single bytes makes the result independent of the host's byte
        // order and of the alignment of `block`: bytes 01 02 03 04 give 0x04030201. The cast keeps
        // the top byte from being shifted into the sign bit of an int.
        m[i] = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    }
    uint32_t a = _state[0], b = _state[1], c = _state[2], d = _state[3];
    // The four rounds as separate loops, so that each runs without a branch on its function.
    const auto step = [&](uint32_t f, uint32_t i, uint32_t g) {
        // `f` was computed from the old b, c and d before the call, and the old d is saved here
        // because it becomes the new a only after a has been used in the sum.
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + rotateLeft(a + f + kSines[i] + m[g], kShifts[i]);
        a = next;
    };
    for (uint32_t i = 0; i < 16; ++i) {
        step((b & c) | (~b & d), i, i);
    }
    for (uint32_t i = 16; i < 32; ++i) {
        // Each round visits all 16 words in its own order: here i = 16, 17, 18 pick words 1, 6,
        // 11.
        step((d & b) | (~d & c), i, (5 * i + 1) % 16);
    }
    for (uint32_t i = 32; i < 48; ++i) {
        step(b ^ c ^ d, i, (3 * i + 5) % 16);
    }
    for (uint32_t i = 48; i < 64; ++i) {
        step(c ^ (b | ~d), i, (7 * i) % 16);
    }
    _state[0] += a;
    _state[1] += b;
    _state[2] += c;
    _state[3] += d;
}

void Md5::update(const void* data, size_t length) {
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    _length += length;
    while (length > 0) {
        // Reading straight from the input is allowed only while nothing is buffered, or bytes
        // would be hashed out of order. 100 bytes into an empty object transform 64 directly and
        // buffer 36; 30 more complete that block with 28 and leave 2.
        if (_blockFill == 0 && length >= 64) {
            transform(bytes);
            bytes += 64;
            length -= 64;
            continue;
        }
        const size_t take = std::min(length, sizeof(_block) - _blockFill);
        std::memcpy(_block + _blockFill, bytes, take);
        _blockFill += take;
        bytes += take;
        length -= take;
        if (_blockFill == sizeof(_block)) {
            transform(_block);
            _blockFill = 0;
        }
    }
}

Md5Digest Md5::finish() {
    // Taken before padding, because `update` adds the padding to `_length` as well.
    const uint64_t bitLength = _length * 8;
    static const uint8_t kPadding[64] = {0x80};
    const size_t fill = _blockFill;
    // Pads to 56 bytes modulo 64, leaving room for the 8 length bytes. A fill of 3 takes 53 bytes;
    // a fill of 60 takes 60, of which 4 close this block and 56 open the next. The largest case, a
    // fill of 56, uses all 64 bytes of `kPadding`.
    update(kPadding, fill < 56 ? 56 - fill : 120 - fill);
    uint8_t lengthBytes[8];
    for (int i = 0; i < 8; ++i) {
        lengthBytes[i] = static_cast<uint8_t>(bitLength >> (8 * i));
    }
    update(lengthBytes, sizeof(lengthBytes));
    Md5Digest digest;
    for (int w = 0; w < 4; ++w) {
        for (int i = 0; i < 4; ++i) {
            digest.bytes[4 * w + i] = static_cast<uint8_t>(_state[w] >> (8 * i));
        }
    }
    return digest;
}

Md5Digest md5(const void* data, int32_t length) {
    Md5 digest;
    // A zero or negative length yields the digest of the empty message, and `data` is not read.
    if (length > 0) {
        digest.update(data, static_cast<size_t>(length));
    }
    return digest.finish();
}

Md5Digest md5(const text::FastString<char>& text) {
    Md5 digest;
    digest.update(text.data(), text.length());
    return digest.finish();
}

Md5Digest md5(const std::string& text) {
    Md5 digest;
    digest.update(text.data(), text.size());
    return digest.finish();
}

text::FastString<char> toString(const Md5Digest& digest) {
    char text[33];
    for (size_t i = 0; i < digest.bytes.size(); ++i) {
        // Each call writes two digits and a terminator that the next call overwrites; the last one
        // starts at 30 and ends exactly at the buffer's 33rd byte.
        snprintf(text + 2 * i, 3, "%02x", digest.bytes[i]);
    }
    return text::FastString<char>(text, 32, text::MrmCopy);
}

std::string md5Hex(const std::string& text) {
    const text::FastString<char> hex = toString(md5(text));
    return std::string(hex.data(), hex.length());
}

}  // namespace util
}  // namespace lumo
