/*
 * Writes one TIFF image through libtiff into a ByteSink and keeps account of which blocks have
 * arrived. The constructor validates the layout, sets the fields, and only then asks libtiff how
 * many strips or tiles they make. writeStrip and writeTile may come in any order, and each marks
 * its block the first time it is written. finish refuses to end the file while a block is missing,
 * then writes the directory and closes the handle, so it must be the last call that reaches
 * libtiff.
 */
#include "platform/imagefile/TiffEncoder.h"

#include <vector>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/TiffIo.h"

namespace orvane::imagefile {

struct TiffEncoder::State {
    ByteSink* sink = nullptr;
    OpenTiff tiff;
    std::vector<bool> written;  // per strip or tile
    // Equals the number of false entries in `written`, so finish need not scan them.
    std::size_t missing = 0;
};

namespace {

// The TIFF standard requires tile sides to be multiples of 16.
constexpr std::uint32_t kTileAlignment = 16;

// Alpha is taken off before colours are counted: 4 samples with an extra one make RGB, while 2
// samples without one are refused. Tile sides must be both zero, for strips, or both set.
bool validLayout(const TiffEncoding& e) {
    const bool bits =
        e.floatSamples ? e.bitsPerSample == 32 : e.bitsPerSample == 8 || e.bitsPerSample == 16;
    const int colours = e.samplesPerPixel - (e.extraSample ? 1 : 0);
    const bool tiles = (e.tileWidth == 0 && e.tileHeight == 0) ||
                       (e.tileWidth > 0 && e.tileHeight > 0 && e.tileWidth % kTileAlignment == 0 &&
                        e.tileHeight % kTileAlignment == 0);
    return bits && (colours == 1 || colours == 3) && tiles;
}

}  // namespace

TiffEncoder::TiffEncoder(ByteSink& sink, const TiffEncoding& encoding)
    : _state(std::make_unique<State>()), _encoding(encoding) {
    const TiffEncoding& e = _encoding;
    // Checked before libtiff opens the sink, so a refused layout writes nothing.
    if (!validLayout(e)) {
        throw ImageFileError(sink.name() + ": no TIFF layout for these samples or tiles");
    }
    checkImageSize(sink.name(), e.width, e.height, e.samplesPerPixel, e.bitsPerSample);
    _state->sink = &sink;
    _state->tiff = openTiff(sink.name(), "w", TiffIo{nullptr, &sink, 0});
    TIFF* t = _state->tiff.get();
    if (!t) {
        fail("libtiff refused the file");
    }
    // `&=` does not short-circuit, so each field is still set after a refusal and one test below
    // covers them all.
    bool ok = true;
    ok &= TIFFSetField(t, TIFFTAG_IMAGEWIDTH, e.width) == 1;
    ok &= TIFFSetField(t, TIFFTAG_IMAGELENGTH, e.height) == 1;
    ok &= TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, e.bitsPerSample) == 1;
    ok &= TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, e.samplesPerPixel) == 1;
    if (e.extraSample) {
        const std::uint16_t kind = e.extraSample;
        ok &= TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, &kind) == 1;
    }
    if (e.floatSamples) {
        ok &= TIFFSetField(t, TIFFTAG_SAMPLEFORMAT, SAMPLEFORMAT_IEEEFP) == 1;
    }
    ok &= TIFFSetField(t, TIFFTAG_COMPRESSION, e.compression) == 1;
    const int colours = e.samplesPerPixel - (e.extraSample ? 1 : 0);
    ok &= TIFFSetField(t, TIFFTAG_PHOTOMETRIC,
                       colours == 1 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB) == 1;
    ok &= TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) == 1;
    ok &= TIFFSetField(t, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT) == 1;
    for (const auto& text : e.texts) {
        ok &= TIFFSetField(t, text.first, text.second.c_str()) == 1;
    }
    if (!e.icc.empty()) {
        ok &= TIFFSetField(t, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(e.icc.size()),
                           e.icc.data()) == 1;
    }
    if (e.tileWidth) {
        ok &= TIFFSetField(t, TIFFTAG_TILEWIDTH, e.tileWidth) == 1;
        ok &= TIFFSetField(t, TIFFTAG_TILELENGTH, e.tileHeight) == 1;
    } else {
        // One row per strip makes the strip number equal the row number, which writeStrip relies
        // on. The cast matters because libtiff reads a 32-bit value from the variable arguments.
        ok &= TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, std::uint32_t(1)) == 1;
    }
    if (!ok) {
        fail("refused a TIFF field");
    }
    // Partial tiles at the edges count as whole: 100 x 50 pixels in tiles of 32 x 32 give 4 x 2 =
    // 8 blocks, and in strips 50.
    const std::size_t blocks = e.tileWidth ? TIFFNumberOfTiles(t) : TIFFNumberOfStrips(t);
    _state->written.assign(blocks, false);
    _state->missing = blocks;
}

TiffEncoder::~TiffEncoder() = default;

// The latest libtiff message is appended when there is one; the write methods clear it just before
// calling libtiff, so that an older message is not given as the reason.
void TiffEncoder::fail(const std::string& what) const {
    throw _state->sink->failure(what + (tiffError.empty() ? "" : " (" + tiffError + ")"));
}

std::size_t TiffEncoder::rowBytes() const {
    return static_cast<std::size_t>(TIFFScanlineSize64(_state->tiff.get()));
}

std::size_t TiffEncoder::tileBytes() const {
    return _encoding.tileWidth ? static_cast<std::size_t>(TIFFTileSize64(_state->tiff.get())) : 0;
}

std::uint32_t TiffEncoder::tileCount() const {
    return _encoding.tileWidth ? static_cast<std::uint32_t>(_state->written.size()) : 0;
}

void TiffEncoder::writeStrip(std::uint32_t row, const void* data) {
    // The row also indexes `written`, so it is bounded here, and an encoder set up for tiles takes
    // no strips.
    if (_encoding.tileWidth || row >= _encoding.height) {
        fail("no TIFF strip for row " + std::to_string(row));
    }
    const tmsize_t bytes = static_cast<tmsize_t>(rowBytes());
    tiffError.clear();
    if (TIFFWriteEncodedStrip(_state->tiff.get(), row, const_cast<void*>(data), bytes) <= 0) {
        fail("a TIFF strip was not written");
    }
    // Writing a row again must not count twice: `missing` is unsigned and would wrap below zero.
    if (!_state->written[row]) {
        _state->written[row] = true;
        --_state->missing;
    }
}

void TiffEncoder::writeTile(std::uint32_t x, std::uint32_t y, const void* data) {
    TIFF* t = _state->tiff.get();
    // Only a tile's own corner is accepted: with tiles of 32 x 32, (32, 0) passes and (40, 0) is
    // refused.
    if (!_encoding.tileWidth || x >= _encoding.width || y >= _encoding.height ||
        x % _encoding.tileWidth || y % _encoding.tileHeight) {
        fail("no TIFF tile at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
    }
    const std::uint32_t tile = TIFFComputeTile(t, x, y, 0, 0);
    tiffError.clear();
    // The index is tested first, so neither libtiff nor `written` sees one out of range.
    if (tile >= _state->written.size() ||
        TIFFWriteEncodedTile(t, tile, const_cast<void*>(data),
                             static_cast<tmsize_t>(tileBytes())) <= 0) {
        fail("a TIFF tile was not written");
    }
    if (!_state->written[tile]) {
        _state->written[tile] = true;
        --_state->missing;
    }
}

void TiffEncoder::finish() {
    if (_state->missing) {
        fail("the TIFF image lacks " + std::to_string(_state->missing) +
             (_encoding.tileWidth ? " tiles" : " strips"));
    }
    tiffError.clear();
    // The directory describes where the blocks lie, so it is written once they are all there.
    if (!TIFFWriteDirectory(_state->tiff.get())) {
        fail("the TIFF directory was not written");
    }
    // Closes the file now; the methods that use the handle must not be called afterwards.
    _state->tiff.tiff.reset();
}

}  // namespace orvane::imagefile
