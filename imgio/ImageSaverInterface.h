#pragma once

#include <cstdint>

namespace lumo {
namespace imgio {

/// The rows of an image being saved, handed to a file writer one at a time from the top. A
/// row is the image's pixels left to right, packed, each R, G, B (and A) as samples of the
/// save format's type; it stays valid until the next call. Only the getter of the format's
/// sample type delivers (the others throw ImageIOException); it answers null once every row
/// was handed out, or when the tiles behind the rows could not be computed.
class ExportDataInterface {
public:
    virtual ~ExportDataInterface() = default;
    virtual void nextRow8(uint8_t*& row) = 0;
    virtual void nextRow16(uint16_t*& row) = 0;
    virtual void nextRowFloat(float*& row) = 0;
};

/// A file writer driven by the image saver: it pulls every row of the image and writes it,
/// reporting a failure by throwing.
class ImageSaverInterface {
public:
    virtual ~ImageSaverInterface() = default;
    virtual void write(ExportDataInterface& rows) = 0;
};

}  // namespace imgio
}  // namespace lumo
