/*
 * Walks the subtables from the front and turns the first readable one into scaled pairs. The
 * table's version picks one of two header layouts, differing in field widths and order. Reads
 * advance one shared position, so unneeded fields are read too, to step over them.
 */
#include "gui/mac/KerningTable.h"

#include <exception>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/mac/BigEndianReader.h"

namespace lumo::gui {

bool readKerningTable(const uint8_t* data, size_t length, double scale, KerningPairs& pairs) {
    pairs.clear();
    try {
        BigEndianReader reader(data, length);
        const uint16_t version = reader.readUint16();
        bool wide = false;
        uint32_t tables = 0;
        if (version == 0) {
            tables = reader.readUint16();
        } else if (version == 1 && reader.readUint16() == 0) {
            // The second half of the version is read only after a first half of 1, because in the
            // other layout those two bytes are the subtable count.
            wide = true;
            tables = reader.readUint32();
        } else {
            LUMO_LOGF(DEBUG, "FontMac: Unknown kerning table version, ignoring\n");
            return false;
        }
        for (uint32_t t = 0; t < tables; ++t) {
            const size_t start = reader.position();
            uint32_t subtableLength;
            uint16_t coverage;
            if (wide) {
                subtableLength = reader.readUint32();
                coverage = reader.readUint16();
                reader.readUint16();  // tuple index
            } else {
                reader.readUint16();  // version
                subtableLength = reader.readUint16();
                coverage = reader.readUint16();
            }
            if (coverage < 256) {
                const uint16_t count = reader.readUint16();
                reader.readUint16();
                reader.readUint16();
                reader.readUint16();
                for (uint16_t i = 0; i < count; ++i) {
                    const uint16_t left = reader.readUint16();
                    const uint16_t right = reader.readUint16();
                    // The cast restores the sign: 0xFFCE becomes -50, which a scale of 0.01 turns
                    // into -0.5.
                    const int16_t value = int16_t(reader.readUint16());
                    pairs[{left, right}] = value * scale;
                }
                return true;
            }
            // The length counts from the subtable's own header, hence the saved start.
            reader.seek(start + subtableLength);
        }
        LUMO_LOGF(DEBUG, "FontMac: Didn't find kerning subtable in known format\n");
    } catch (const std::exception& e) {
        LUMO_LOGF(DEBUG, "FontMac: Kerning table loader threw exception '%*'") % e.what();
    }
    // An exception may strike halfway through the pairs, so those already stored are dropped.
    pairs.clear();
    return false;
}

}  // namespace lumo::gui
