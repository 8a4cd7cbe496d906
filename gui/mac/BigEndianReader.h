#pragma once

#include <cstddef>
#include <cstdint>

namespace lumo::gui {

// Reads big-endian values from the bytes of a font table; reading or seeking past the end
// throws lumo::Exception.
class BigEndianReader {
public:
    BigEndianReader(const uint8_t* data, size_t length) : _data(data), _length(length) {}

    uint16_t readUint16();
    uint32_t readUint32();
    void seek(size_t position);
    size_t position() const { return _position; }

private:
    const uint8_t* _data;
    size_t _length;
    size_t _position = 0;
};

}  // namespace lumo::gui
