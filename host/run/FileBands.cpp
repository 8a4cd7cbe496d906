/*
 * Lets a run fetch source rows from the TIFF file again, one strip or tile row at a time,
 * converting each from the file's sample form to the host's.
 */
#include "host/run/FileBands.h"

#include "platform/imagefile/TiffReader.h"

namespace orvane::host {
namespace {

class TiffBands : public SourceBands {
public:
    explicit TiffBands(const imagefile::ByteSource& source) : _reader(source) {}

    std::int32_t bandRows() const override { return _reader.bandRows(); }

    void readBand(std::int32_t band, HostImage& into) override {
        const ImageFile& shape = _reader.image();
        _rows.resize(shape.rowBytes() * static_cast<std::size_t>(into.height()));
        _reader.readBand(band, _rows.data());
        toHostRows(shape, _rows.data(), into.height(), into, 0);
    }

private:
    imagefile::TiffReader _reader;
    SampleBuffer _rows;
};

}  // namespace

std::unique_ptr<SourceBands> fileBandsOf(const ImageFile& image,
                                         const imagefile::ByteSource& source) {
    if (image.type != FileType::Tiff) {
        return nullptr;
    }
    auto bands = std::make_unique<TiffBands>(source);
    // With 1000 rows, bands of 125 pass (125 * 8 = 1000) and bands of 126 do not (1008). The
    // product is 64-bit so that tall bands cannot overflow it.
    if (std::int64_t(bands->bandRows()) * 8 > image.height) {
        return nullptr;
    }
    return bands;
}

}  // namespace orvane::host
