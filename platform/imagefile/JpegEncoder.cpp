/*
 * Drives one libjpeg compressor through a row-by-row encode into a byte sink. The constructor sets
 * the compressor up and starts the file; an optional ICC profile comes next, then one writeRow
 * call per image row from the top, then finish, which sends out the last buffered bytes. All calls
 * share the heap-held State, so the pointers libjpeg keeps into it stay valid. Progress is
 * libjpeg's own next_scanline, not a separate count.
 */
#include "platform/imagefile/JpegEncoder.h"

#include <csetjmp>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/JpegIo.h"

namespace orvane::imagefile {

struct JpegEncoder::State {
    jpeg_compress_struct jpeg{};
    JpegErrors errors;
    std::unique_ptr<JpegSink> destination;
    ByteSink* sink = nullptr;

    // Runs one libjpeg step; its fatal error comes back here and is thrown. `step` holds
    // nothing with a destructor, as the jump skips them.
    template <typename Step>
    void run(Step step) {
        if (setjmp(errors.jump)) {
            jpeg_abort_compress(&jpeg);
            throw ImageFileError(sink->name() + ": " + errors.message);
        }
        step();
    }
};

JpegEncoder::JpegEncoder(ByteSink& sink, std::int32_t width, std::int32_t height, int components,
                         int quality)
    : _state(std::make_unique<State>()) {
    if (components != 1 && components != 3) {
        throw ImageFileError(sink.name() + ": JPEG holds only 8-bit grey and RGB images");
    }
    checkImageSize(sink.name(), width, height, components, 8);
    State& s = *_state;
    s.sink = &sink;
    s.errors.warningsAreErrors = false;
    s.errors.attach(reinterpret_cast<j_common_ptr>(&s.jpeg));
    jpeg_create_compress(&s.jpeg);
    // Made after jpeg_create_compress, which zeroes the struct and would wipe the destination
    // pointer set here. The error manager attached before it is kept.
    s.destination = std::make_unique<JpegSink>(&s.jpeg, sink);
    s.run([&] {
        s.jpeg.image_width = static_cast<JDIMENSION>(width);
        s.jpeg.image_height = static_cast<JDIMENSION>(height);
        s.jpeg.input_components = components;
        s.jpeg.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
        jpeg_set_defaults(&s.jpeg);
        // Must follow jpeg_set_defaults, which loads its own tables. FALSE lets a table entry pass
        // 255: at quality 1 a base entry of 16 becomes 800, where TRUE would cap it at 255.
        jpeg_set_quality(&s.jpeg, quality, FALSE);
        jpeg_start_compress(&s.jpeg, TRUE);
    });
}

JpegEncoder::~JpegEncoder() {
    jpeg_destroy_compress(&_state->jpeg);
}

void JpegEncoder::writeIccProfile(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    State& s = *_state;
    s.run([&] { jpeg_write_icc_profile(&s.jpeg, data, static_cast<unsigned>(size)); });
}

std::int32_t JpegEncoder::nextRow() const {
    return static_cast<std::int32_t>(_state->jpeg.next_scanline);
}

void JpegEncoder::writeRow(const std::uint8_t* row) {
    State& s = *_state;
    // libjpeg only warns about a surplus row, and warnings are dropped here, so the row is refused
    // before the call.
    if (s.jpeg.next_scanline >= s.jpeg.image_height) {
        throw ImageFileError(s.sink->name() + ": more JPEG rows than the image has");
    }
    JDIMENSION written = 0;
    s.run([&] {
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(row)};
        written = jpeg_write_scanlines(&s.jpeg, rows, 1);
    });
    if (written != 1) {
        jpeg_abort_compress(&s.jpeg);
        throw ImageFileError(s.sink->name() + ": a JPEG row was not written");
    }
}

void JpegEncoder::finish() {
    State& s = *_state;
    // A short image is abandoned: the abort does not flush the buffer, but bytes already passed to
    // the sink stay there.
    if (s.jpeg.next_scanline < s.jpeg.image_height) {
        jpeg_abort_compress(&s.jpeg);
        throw ImageFileError(s.sink->name() + ": the JPEG image lacks rows");
    }
    s.run([&] { jpeg_finish_compress(&s.jpeg); });
}

}  // namespace orvane::imagefile
