/*
 * Saves a tiled image as JPEG by placing a small row writer between the image saver, which
 * supplies computed rows, and the encoder, which writes them to the save target's file. The order
 * is fixed: open the target, start the encoder, write the profile, write the rows, finish the
 * encoder, commit. An exception on the way skips the commit; a target that cannot be opened gives
 * -1 instead.
 */
#include "imgio/JpegSaver.h"

#include <optional>

#include "common/libs/stdlib/debug/Log.h"
#include "imgio/ImageIOException.h"
#include "imgio/ImageSaver.h"
#include "imgio/ImageSaverInterface.h"
#include "imgio/SaveTarget.h"
#include "platform/imagefile/JpegEncoder.h"

namespace lumo {
namespace imgio {
namespace {

using orvane::imagefile::FileError;
using orvane::imagefile::JpegEncoder;

// libjpeg's failures carry its message; they are logged as libjpeg's.
[[noreturn]] void rethrowEncoderError(const FileError& e) {
    LUMO_LOGF(ERROR, "libjpeg error: %*") % e.what();
    throw ImageIOException(e.what());
}

class JpegImageSaver : public ImageSaverInterface {
public:
    explicit JpegImageSaver(JpegEncoder& encoder, int32_t height)
        : _encoder(encoder), _height(height) {}

    void write(ExportDataInterface& rows) override {
        // The encoder's own row counter drives the loop, so with a height of 3 it pulls rows 0, 1
        // and 2 and does not ask for the closing null.
        while (_encoder.nextRow() < _height) {
            uint8_t* row = nullptr;
            rows.nextRow8(row);
            // Null before the last row means the tiles could not be computed. Throwing hands
            // control back to the image saver, which then reports the request's own failure if
            // that was the cause.
            if (!row) {
                throw ImageIOException("Jpeg writing failed");
            }
            try {
                _encoder.writeRow(row);
            } catch (const FileError& e) {
                rethrowEncoderError(e);
            }
        }
    }

private:
    // Borrowed, so the encoder must outlive this writer.
    JpegEncoder& _encoder;
    int32_t _height;
};

}  // namespace

JpegSaver::JpegSaver(const lumo::util::SharedPtr<lumo::imaging::Image>& image,
                     const lumo::icc::ColorProfile::Ptr& colorProfile,
                     const lumo::util::SharedPtr<ImageMetaData>& metaData, int quality)
    : _image(image), _colorProfile(colorProfile), _metaData(metaData), _quality(quality) {
    LUMO_ASSERT(0 <= quality && quality <= 100);
}

int JpegSaver::save(const Text& url, lumo::imaging::RawPixelFormat format,
                    const lumo::util::Function1<void, double>& progress) {
    // The writer pulls 8-bit rows and the encoder is set up for 3 channels, so any other format is
    // refused before a target is opened.
    if (format != lumo::imaging::PfRGB8) {
        LUMO_FAIL("format == lumo::imaging::PfRGB8");
        throw ImageIOException("JPEG files are saved from 8-bit RGB pixels only");
    }
    _format = format;
    // Optional so that the try block covers only the opening, while the target lives on until the
    // commit.
    std::optional<SaveTarget> target;
    try {
        target.emplace(url, _metaData);
    } catch (const orvane::imagefile::FileError& e) {
        LUMO_LOGF(ERROR, "Jpeg file could not be opened: %*") % e.what();
        LUMO_LOGF(ERROR, "Jpeg handler could not be initialized");
        return -1;
    }
    const lumo::imaging::Vec2i size = _image->size();
    {
        // The enclosing block ends the encoder's life before the target is committed.
        std::optional<JpegEncoder> encoder;
        try {
            encoder.emplace(target->file(), size.x, size.y, 3, _quality);
            // The profile goes into markers ahead of the image data, so it must be written before
            // the first row.
            if (_colorProfile) {
                const std::vector<uint8_t>& icc = _colorProfile->data();
                encoder->writeIccProfile(icc.data(), icc.size());
            }
        } catch (const FileError& e) {
            rethrowEncoderError(e);
        }
        ImageSaver saver(_image);
        if (progress) {
            // The callback then runs on the thread pool's threads, not on the one that called
            // save.
            saver.progress.connect(progress);
        }
        JpegImageSaver writer(*encoder, size.y);
        saver.save(url, _format, writer);
        try {
            encoder->finish();
        } catch (const FileError& e) {
            rethrowEncoderError(e);
        }
    }
    if (_metaData) {
        // The saved metadata must describe the file just written: a grey source's "1" sample per
        // pixel, for example, becomes 3.
        const ImageMetaData saved = withSavedValues(*_metaData, {{"tiff:ImageWidth", size.x},
                                                                 {"exif:PixelXDimension", size.x},
                                                                 {"tiff:ImageLength", size.y},
                                                                 {"exif:PixelYDimension", size.y},
                                                                 {"tiff:SamplesPerPixel", 3}});
        target->commit(&saved);
    } else {
        target->commit(nullptr);
    }
    return 0;
}

}  // namespace imgio
}  // namespace lumo
