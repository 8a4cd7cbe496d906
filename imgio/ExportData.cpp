/*
 * Hands a file writer the rows of an image one at a time, through the getter that matches the save
 * format. Each getter passes its bit depth and sample type to one check, which throws on a
 * mismatch before a row is consumed.
 */
#include "imgio/ExportData.h"

#include <string>

#include "imgio/ImageIOException.h"

namespace lumo {
namespace imgio {
namespace detail {

uint8_t* ExportData::take(uint32_t bits, uint32_t type) {
    if (RAW_PF_EXTRACT_BITS(_format) != bits || RAW_PF_EXTRACT_TYPE(_format) != type) {
        throw ImageIOException("The rows of this image are not " + std::to_string(bits) + "-bit " +
                               (type == RAW_PF_FLOAT ? "float" : "integer") + " samples");
    }
    return _next();
}

void ExportData::nextRow8(uint8_t*& row) {
    row = take(8, RAW_PF_UINT);
}

void ExportData::nextRow16(uint16_t*& row) {
    row = reinterpret_cast<uint16_t*>(take(16, RAW_PF_UINT));
}

void ExportData::nextRowFloat(float*& row) {
    row = reinterpret_cast<float*>(take(32, RAW_PF_FLOAT));
}

}  // namespace detail
}  // namespace imgio
}  // namespace lumo
