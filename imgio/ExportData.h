#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/Function.h"
#include "imaging/PixelFormat.h"
#include "imgio/ImageSaverInterface.h"

namespace lumo {
namespace imgio {
namespace detail {

/// The rows of one save format through the getter of its sample type; `next` answers the
/// next row or null.
class ExportData : public ExportDataInterface {
public:
    ExportData(const lumo::util::Function0<uint8_t*>& next, lumo::imaging::RawPixelFormat format)
        : _next(next), _format(format) {}

    void nextRow8(uint8_t*& row) override;
    void nextRow16(uint16_t*& row) override;
    void nextRowFloat(float*& row) override;

private:
    uint8_t* take(uint32_t bits, uint32_t type);

    lumo::util::Function0<uint8_t*> _next;
    lumo::imaging::RawPixelFormat _format;
};

}  // namespace detail
}  // namespace imgio
}  // namespace lumo
