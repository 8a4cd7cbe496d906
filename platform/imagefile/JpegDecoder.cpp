/*
 * Drives libjpeg through one decode: readHeader, readMetadata if wanted, start, readRow for each
 * row, then finish. Each of these steps hands the shared State to a small function that calls
 * setjmp; a libjpeg error jumps back there, the function returns false, and the step throws an
 * ImageFileError with the recorded message. Every such function sets the jump target anew, because
 * a target is dead once the function that set it has returned.
 */
#include "platform/imagefile/JpegDecoder.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/JpegIo.h"
#include "platform/imagefile/JpegMarkers.h"

namespace orvane::imagefile {

// Order matters here: the error handler is attached before jpeg_create_decompress, which may
// already report an error, and the source comes after it, because that call clears the rest of the
// struct. The destructor's body runs before the members go, so libjpeg is torn down while its
// error handler and source still exist.
struct JpegDecoder::State {
    State(const ByteSource& from, const JpegReadOptions& options)
        : source(&from), options(options) {
        errors.warningsAreErrors = !options.acceptDamaged;
        errors.attach(reinterpret_cast<j_common_ptr>(&jpeg));
        jpeg_create_decompress(&jpeg);
        input = std::make_unique<JpegSource>(&jpeg, from);
    }
    ~State() { jpeg_destroy_decompress(&jpeg); }

    const ByteSource* source;
    JpegReadOptions options;
    jpeg_decompress_struct jpeg{};
    JpegErrors errors;
    std::unique_ptr<JpegSource> input;
};

namespace {

// The libjpeg calls live in functions that hold no object with a destructor between setjmp
// and a longjmp.
bool readHeaderOf(jpeg_decompress_struct* jpeg, JpegErrors* errors, const JpegReadOptions* o) {
    if (setjmp(errors->jump)) {
        return false;
    }
    // libjpeg discards APP1 and APP2 markers unless told beforehand to keep them. They carry the
    // EXIF, XMP and ICC data that readMetadata takes later; 0xFFFF keeps each marker whole.
    jpeg_save_markers(jpeg, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(jpeg, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(jpeg, TRUE);
    // jpeg_read_header fills in default decoding parameters, so these choices have to follow it.
    jpeg->out_color_space = jpeg->jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
    jpeg->scale_num = 1;
    jpeg->scale_denom = 1;
    if (o->floatIdct) {
        jpeg->dct_method = JDCT_FLOAT;
    }
    jpeg->do_fancy_upsampling = o->fancyUpsampling ? TRUE : FALSE;
    jpeg->do_block_smoothing = o->blockSmoothing ? TRUE : FALSE;
    jpeg->quantize_colors = FALSE;
    return true;
}

bool readIcc(jpeg_decompress_struct* jpeg, JpegErrors* errors, JOCTET** data, unsigned* length) {
    if (setjmp(errors->jump)) {
        return false;
    }
    // A file without a usable profile is no error: the null pointer tells readMetadata to leave
    // the profile alone.
    if (!jpeg_read_icc_profile(jpeg, data, length)) {
        *data = nullptr;
        *length = 0;
    }
    return true;
}

bool startOf(jpeg_decompress_struct* jpeg, JpegErrors* errors) {
    if (setjmp(errors->jump)) {
        return false;
    }
    jpeg_start_decompress(jpeg);
    return true;
}

bool readRowOf(jpeg_decompress_struct* jpeg, JpegErrors* errors, JSAMPROW row) {
    if (setjmp(errors->jump)) {
        return false;
    }
    // A count other than 1 need not come with a libjpeg error, so a message is put here for fail
    // to quote.
    if (jpeg_read_scanlines(jpeg, &row, 1) != 1) {
        std::strcpy(errors->message, "no row came");
        return false;
    }
    return true;
}

bool finishOf(jpeg_decompress_struct* jpeg, JpegErrors* errors) {
    if (setjmp(errors->jump)) {
        return false;
    }
    jpeg_finish_decompress(jpeg);
    return true;
}

// Only the listed spaces have a number; a YCCK file, for instance, gives -1 although it has four
// components like CMYK.
int photometricOf(J_COLOR_SPACE space) {
    switch (space) {
        case JCS_GRAYSCALE:
            return 0;
        case JCS_RGB:
            return 2;
        case JCS_YCbCr:
            return 6;
        case JCS_CMYK:
            return 5;
        default:
            return -1;
    }
}

}  // namespace

JpegDecoder::JpegDecoder(const ByteSource& source, const JpegReadOptions& options)
    : _state(std::make_unique<State>(source, options)) {}

// Defined here because State is complete only in this file, and unique_ptr needs the complete type
// to delete it.
JpegDecoder::~JpegDecoder() = default;

void JpegDecoder::fail() const {
    throw ImageFileError(_state->source->name() + ": the JPEG file is truncated or damaged (" +
                         _state->errors.message + ")");
}

void JpegDecoder::readHeader() {
    if (!readHeaderOf(&_state->jpeg, &_state->errors, &_state->options)) {
        fail();
    }
    const jpeg_decompress_struct& jpeg = _state->jpeg;
    _components = jpeg.num_components;
    _photometric = photometricOf(jpeg.jpeg_color_space);
    // Checked before start, so an oversized image is refused before libjpeg sets up decompression.
    // Samples count as 8 bits, in one channel for grey and three otherwise.
    checkImageSize(_state->source->name(), jpeg.image_width, jpeg.image_height,
                   _components == 1 ? 1 : 3, 8, _state->options.limits);
    _width = static_cast<std::int32_t>(jpeg.image_width);
    _height = static_cast<std::int32_t>(jpeg.image_height);
}

void JpegDecoder::readMetadata(Metadata& metadata) {
    JOCTET* icc = nullptr;
    unsigned length = 0;
    if (!readIcc(&_state->jpeg, &_state->errors, &icc, &length)) {
        throw ImageFileError(_state->source->name() +
                             ": the JPEG file's colour profile is damaged (" +
                             _state->errors.message + ")");
    }
    if (icc) {
        metadata.icc.assign(icc, icc + length);
        // libjpeg allocates the profile with malloc and leaves freeing it to the caller.
        std::free(icc);
    }
    readJpegMarkers(&_state->jpeg, metadata);
}

void JpegDecoder::start() {
    // Files of four components, such as CMYK, get through readHeader, so their size and colour
    // space can still be asked for, and are refused only here.
    if (_components != 1 && _components != 3) {
        throw ImageFileError(_state->source->name() + ": JPEG files of " +
                             std::to_string(_components) + " components cannot be decoded");
    }
    if (!startOf(&_state->jpeg, &_state->errors)) {
        fail();
    }
}

void JpegDecoder::readRow(std::uint8_t* row) {
    if (!readRowOf(&_state->jpeg, &_state->errors, row)) {
        fail();
    }
}

// Call it after the last row: libjpeg treats finishing with rows still unread as an error, which
// is thrown like any other.
void JpegDecoder::finish() {
    if (!finishOf(&_state->jpeg, &_state->errors)) {
        fail();
    }
}

bool JpegDecoder::truncated() const {
    return _state->input->truncated;
}

}  // namespace orvane::imagefile
