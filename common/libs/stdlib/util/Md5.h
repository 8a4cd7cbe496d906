#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace filesystem {
class RandomAccessFile;
}

namespace util {

// The 16 bytes of an MD5 digest (RFC 1321) in the order the RFC defines. Ordered
// byte by byte as unsigned values, so that digests can key ordered maps.
struct Md5Digest {
    std::array<uint8_t, 16> bytes{};

    uint8_t operator[](size_t i) const { return bytes[i]; }
    bool operator==(const Md5Digest& other) const { return bytes == other.bytes; }
    bool operator!=(const Md5Digest& other) const { return bytes != other.bytes; }
    bool operator<(const Md5Digest& other) const { return bytes < other.bytes; }
};

// An MD5 computation fed piece by piece; `finish` pads the message and ends it.
class Md5 {
public:
    Md5();
    void update(const void* data, size_t length);
    Md5Digest finish();

private:
    void transform(const uint8_t* block);

    uint32_t _state[4];
    uint64_t _length = 0;
    uint8_t _block[64];
    size_t _blockFill = 0;
};

Md5Digest md5(const void* data, int32_t length);
Md5Digest md5(const text::FastString<char>& text);
Md5Digest md5(const std::string& text);

// 32 lower-case hexadecimal digits, two per byte in byte order.
text::FastString<char> toString(const Md5Digest& digest);
std::string md5Hex(const std::string& text);

// Digests an open file from its start in blocks of 1024 bytes into `destination`
// (16 bytes); failures are logged and give false.
bool md5File(filesystem::RandomAccessFile* file, uint8_t* destination);
// Opens the file for reading and digests it; false on any failure.
bool md5File(const text::FastString<char>& path, uint8_t* destination);
// The same; throws lumo::Exception "I/O Error" on failure.
Md5Digest md5File(const text::FastString<char>& path);

}  // namespace util
}  // namespace lumo
