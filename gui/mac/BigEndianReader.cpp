/*
 * Assembles big-endian integers byte by byte, whatever the machine's own byte order. A read checks
 * its range before touching the data and advances afterwards, so a throw leaves the position
 * unchanged.
 */
#include "gui/mac/BigEndianReader.h"

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::gui {

uint16_t BigEndianReader::readUint16() {
    // The length is tested first because the subtraction is unsigned: with 1 byte, 1 - 2 would
    // wrap to a huge limit.
    if (_length < 2 || _position > _length - 2) {
        throw Exception("BigEndianReader: Tried to readUint16 beyond end of data");
    }
    const uint16_t v = uint16_t(_data[_position] << 8 | _data[_position + 1]);
    _position += 2;
    return v;
}

uint32_t BigEndianReader::readUint32() {
    if (_length < 4 || _position > _length - 4) {
        throw Exception("BigEndianReader: Tried to readUint32 beyond end of data");
    }
    // Each byte is widened before shifting; a plain byte promotes to int, where 0x80 << 24 does
    // not fit.
    const uint32_t v = uint32_t(_data[_position]) << 24 | uint32_t(_data[_position + 1]) << 16 |
                       uint32_t(_data[_position + 2]) << 8 | uint32_t(_data[_position + 3]);
    _position += 4;
    return v;
}

void BigEndianReader::seek(size_t position) {
    // Seeking exactly to the end is allowed; the next read throws.
    if (position > _length) {
        throw Exception("BigEndianReader: Tried to seek beyond end of data");
    }
    _position = position;
}

}  // namespace lumo::gui
