// Decodes and encodes one deterministic 6000 x 4000 RGB image as JPEG (quality 80), PNG and
// TIFF (8 and 16 bits; strips and 256 x 256 tiles; none, LZW, Deflate), three ways in the
// same run: through the codec layer alone (platform/imagefile: whole-image readers, the row,
// strip and tile encoders), through imgio (the loaders into tiles, the savers from 256 x 256
// tiles on every core), and through the peers' command-line tools on the same files: `vips
// copy` and ImageMagick's `convert`, each decoding to its own uncompressed form or encoding
// from it. The peers' times include starting their process and writing their output file.
// Prints one line per comparison (median of up to three runs, milliseconds); PNG has no saver
// in imgio, so its encoding is timed through the codec layer only.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchTiming.h"
#include "common/libs/stdlib/filesystem/RandomAccessFileStd.h"
#include "imaging/Image.h"
#include "imaging/ImageData.h"
#include "imaging/TilingImageSource.h"
#include "imgio/JpegLoader.h"
#include "imgio/JpegSaver.h"
#include "imgio/PngLoader.h"
#include "imgio/TiffLoader.h"
#include "imgio/TiffSaver.h"
#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/JpegEncoder.h"
#include "platform/imagefile/PendingFile.h"
#include "platform/imagefile/TiffEncoder.h"

namespace {

namespace fs = std::filesystem;
using orvane::bench::medianSeconds;
using orvane::bench::printVersus;
using orvane::bench::Runs;
using orvane::imagefile::ImageFile;

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
// Neither side of the image is a multiple of this: 6000 = 23 * 256 + 112 and 4000 = 15 * 256 +
// 160. A tiled file therefore has 24 x 16 tiles, and those of the last column and row are only
// partly covered by the image.
constexpr int kTile = 256;
const Runs kRuns{3, 6.0, false};

// Both names are looked up through the shell's search path, and main stops early if either is
// absent.
const char* kVips = "vips";
const char* kMagick = "convert-im6.q16";

// One file format and layout to time. `tiled` and `compression` are read only for TIFF; the JPEG
// and PNG cases leave them at false and 0. The name must be unique, or two cases would write the
// same file.
struct Case {
    std::string name;  // also the file's name
    std::string extension;
    int bits;
    bool tiled;
    int compression;  // the TIFF saver's code: 0 none, 1 LZW, 2 Deflate
};

// Smooth gradients with a little deterministic noise, as a photograph has.
ImageFile makeImage(int bits) {
    ImageFile image;
    image.width = kWidth;
    image.height = kHeight;
    image.bitsPerSample = bits;
    image.colorChannels = 3;
    // The size follows from the fields set above, so they must come first. The loop below indexes
    // the samples as packed, without row padding: 18,000 bytes a row at 8 bits, 36,000 at 16.
    image.samples.resize(image.rowBytes() * kHeight);
    uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < 3; ++c) {
                // A linear congruential step that relies on unsigned wrap-around at 32 bits. The
                // fixed seed gives both bit depths the same noise sequence.
                noise = noise * 1664525u + 1013904223u;
                // Each channel weighs x and y differently, so the three planes are not copies of
                // each other. The last pixel of channel 2 gives (5999 * 3 + 3999) / 10000 / 3 =
                // 0.733, which stays below full scale.
                const double v = (x * (c + 1) + y * (3 - c)) / double(kWidth + kHeight) / 3.0;
                // The top three bits, 0 to 7, become a jitter of -4 to 3. The high bits are taken
                // because the low bits of such a generator repeat after short periods. At the dark
                // corner v is 0, so the clamp below is needed to keep a negative jitter from
                // wrapping to a bright value.
                const int jitter = int(noise >> 29) - 4;
                const size_t i = (size_t(y) * kWidth + x) * 3 + c;
                if (bits == 8) {
                    image.samples[i] = uint8_t(std::clamp(int(v * 255) + jitter, 0, 255));
                } else {
                    // The index counts samples, not bytes, hence the cast before indexing. The
                    // jitter is scaled by 257 = 65535 / 255, so the noise is as strong relative to
                    // full scale as at 8 bits.
                    reinterpret_cast<uint16_t*>(image.samples.data())[i] =
                        uint16_t(std::clamp(int(v * 65535) + jitter * 257, 0, 65535));
                }
            }
        }
    }
    return image;
}

// True only if the shell reports exit status 0. The tool's output is discarded, so its messages
// never mix with the result lines.
bool run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// `command -v` is built into the shell and fails for an unknown name, so the tool itself is not
// started.
bool have(const char* tool) {
    return run(std::string("command -v ") + tool);
}

// Keeps the shell from splitting the path at spaces or expanding characters in it, such as the
// square brackets that vips options bring.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

// The peers' save options for a case.
std::string vipsOptions(const Case& c) {
    // vips takes save options as a bracketed suffix of the output file name. Tiled LZW, for
    // example, gives [compression=lzw,tile,tile-width=256,tile-height=256]; an empty string leaves
    // the PNG defaults.
    if (c.extension == "jpg") {
        return "[Q=80]";
    }
    if (c.extension == "png") {
        return "";
    }
    std::string o = std::string("[compression=") + (c.compression == 2   ? "deflate"
                                                    : c.compression == 1 ? "lzw"
                                                                         : "none");
    if (c.tiled) {
        o += ",tile,tile-width=256,tile-height=256";
    }
    return o + "]";
}

std::string magickOptions(const Case& c) {
    if (c.extension == "jpg") {
        return "-quality 80";
    }
    if (c.extension == "png") {
        return "";
    }
    // ImageMagick calls Deflate "Zip". Unlike the vips options these are separate arguments, so
    // they are placed before the output name and must stay outside its quotes.
    std::string o = std::string("-compress ") + (c.compression == 2   ? "Zip"
                                                 : c.compression == 1 ? "LZW"
                                                                      : "None");
    if (c.tiled) {
        o += " -define tiff:tile-geometry=256x256";
    }
    return o;
}

// The codec layer alone: the encoders of the case's layout, rows or tiles from memory.
void encodePlatform(const ImageFile& image, const Case& c, const std::string& path) {
    // The encoders write into this pending file; the commit at the end comes after the encoder has
    // finished, so it covers whatever finish() still writes.
    orvane::imagefile::PendingFile file(path);
    if (c.extension == "jpg") {
        orvane::imagefile::JpegEncoder encoder(file, kWidth, kHeight, 3, 80);
        // The encoder's own row counter drives the loop: each writeRow has to advance it, and it
        // also selects the source row.
        while (encoder.nextRow() < kHeight) {
            encoder.writeRow(image.samples.data() + size_t(encoder.nextRow()) * image.rowBytes());
        }
        encoder.finish();
    } else if (c.extension == "png") {
        // The type has to be set and the parameter is const, so the image is copied. The copy, 72
        // MB of samples, falls within the measured time.
        ImageFile png = image;
        png.type = orvane::imagefile::FileType::Png;
        orvane::imagefile::encodeImageFile(png, file);
    } else {
        orvane::imagefile::TiffEncoding e;
        e.width = kWidth;
        e.height = kHeight;
        e.bitsPerSample = uint16_t(c.bits);
        // Translates the saver's code to the value of the TIFF compression tag: 0 becomes 1
        // (none), 1 becomes 5 (LZW), 2 becomes 8 (Deflate).
        e.compression = c.compression == 2 ? 8 : c.compression == 1 ? 5 : 1;
        // A tile size of 0 goes with the strip branch below; the layout set here and the write
        // calls used must agree.
        e.tileWidth = e.tileHeight = c.tiled ? kTile : 0;
        orvane::imagefile::TiffEncoder encoder(file, e);
        if (!c.tiled) {
            for (uint32_t y = 0; y < uint32_t(kHeight); ++y) {
                // Each call hands over a single row.
                encoder.writeStrip(y, image.samples.data() + y * image.rowBytes());
            }
        } else {
            // Bytes per pixel: 3 at 8 bits, 6 at 16.
            const size_t pixel = size_t(c.bits / 8) * 3;
            std::vector<uint8_t> tile(encoder.tileBytes(), 0);
            for (int ty = 0; ty < kHeight; ty += kTile) {
                for (int tx = 0; tx < kWidth; tx += kTile) {
                    // Both limits matter at the edges: the last tile row copies 4000 - 3840 = 160
                    // rows and the last column 6000 - 5888 = 112 pixels per row. Rows are still
                    // placed kTile pixels apart, and the part of the buffer beyond the image is
                    // not written here.
                    for (int y = ty; y < std::min(ty + kTile, kHeight); ++y) {
                        std::memcpy(tile.data() + size_t(y - ty) * kTile * pixel,
                                    image.samples.data() + y * image.rowBytes() + tx * pixel,
                                    size_t(std::min(kTile, kWidth - tx)) * pixel);
                    }
                    // Tiles are addressed by the pixel position of their top left corner, not by a
                    // tile index.
                    encoder.writeTile(uint32_t(tx), uint32_t(ty), tile.data());
                }
            }
        }
        encoder.finish();
    }
    file.commit();
}

lumo::util::SharedPtr<lumo::imaging::ImageSource> tiledSource(const ImageFile& image) {
    // This setting is not tied to one image, and it is made before the source is created so that
    // the source is cut into the same 256 x 256 tiles as the files.
    lumo::imaging::setPreferredGPUTileSize(lumo::math::Vec2i(kTile, kTile));
    if (image.bitsPerSample == 8) {
        auto data = lumo::imaging::ImageData<uint8_t, 3>::create(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            // Copied row by row, as the destination's rows are reached only through line() and
            // need not be contiguous.
            std::memcpy(data->line(y), image.samples.data() + y * image.rowBytes(),
                        image.rowBytes());
        }
        return lumo::imaging::TilingImageSource::createFromDataRGB8(
            data, lumo::imaging::DrawParameters());
    }
    auto data = lumo::imaging::ImageData<uint16_t, 3>::create(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        std::memcpy(data->line(y), image.samples.data() + y * image.rowBytes(), image.rowBytes());
    }
    return lumo::imaging::TilingImageSource::createFromDataRGB16(data,
                                                                 lumo::imaging::DrawParameters());
}

// Saves a JPEG or TIFF; any other extension would take the TIFF branch, so main leaves PNG out. A
// result other than 0 ends the benchmark, as the time of a failed save means nothing.
void encodeImgio(const lumo::util::SharedPtr<lumo::imaging::ImageSource>& source, const Case& c,
                 const std::string& path) {
    const auto image = lumo::imaging::Image::create(source);
    const lumo::text::FastString<char> url(path);
    int result;
    if (c.extension == "jpg") {
        lumo::imgio::JpegSaver saver(image, {}, {}, 80);
        result = saver.save(url, lumo::imaging::PfRGB8, {});
    } else {
        lumo::imgio::TiffSaver saver(image, {}, {}, c.compression, c.tiled ? 1 : 0);
        result = saver.save(url, c.bits == 8 ? lumo::imaging::PfRGB8 : lumo::imaging::PfRGB16, {});
    }
    if (result != 0) {
        std::fprintf(stderr, "bench_imgio: %s was not saved\n", path.c_str());
        std::exit(1);
    }
}

void decodeImgio(const Case& c, const std::string& path) {
    // Declared before the source and the loaders, so it is destroyed after them and stays open for
    // as long as they may read from it.
    lumo::filesystem::RandomAccessFileStd file(lumo::filesystem::Path(path),
                                               lumo::filesystem::RFRead);
    // Stays null if the header cannot be read or the load yields nothing, so one check after the
    // branches covers both failures in all three formats.
    lumo::util::SharedPtr<lumo::imaging::ImageSource> source;
    if (c.extension == "jpg") {
        lumo::imgio::JpegLoader loader(file);
        if (loader.readHeader()) {
            source = loader.loadImage({});
        }
    } else if (c.extension == "png") {
        lumo::imgio::PngLoader loader(file);
        if (loader.readHeader()) {
            source = loader.loadImage({});
        }
    } else {
        lumo::imgio::TiffLoader loader(file);
        if (loader.readHeader()) {
            source = loader.loadImage({});
        }
    }
    if (!source) {
        std::fprintf(stderr, "bench_imgio: %s was not loaded\n", path.c_str());
        std::exit(1);
    }
}

}  // namespace

int main() {
    if (!have(kVips) || !have(kMagick)) {
        std::printf("bench_imgio: needs vips (libvips-tools) and %s (imagemagick)\n", kMagick);
        return 1;
    }
    // The process id keeps runs at the same time out of each other's files.
    const fs::path work = fs::temp_directory_path() / ("bench-imgio-" + std::to_string(getpid()));
    fs::create_directories(work);
    const auto at = [&](const std::string& name) { return (work / name).string(); };
    std::printf("bench_imgio: %d x %d RGB, %u threads, median of up to %d runs\n", kWidth, kHeight,
                std::thread::hardware_concurrency(), kRuns.most);

    std::vector<Case> cases = {{"q80", "jpg", 8, false, 0}, {"png8", "png", 8, false, 0}};
    // Two depths, two layouts and three compressions give 12 TIFF cases, named like
    // "tif16-tiles-lzw".
    for (const int bits : {8, 16}) {
        for (const bool tiled : {false, true}) {
            for (const int compression : {0, 1, 2}) {
                const char* names[] = {"none", "lzw", "deflate"};
                cases.push_back({"tif" + std::to_string(bits) + (tiled ? "-tiles-" : "-strips-") +
                                     names[compression],
                                 "tif", bits, tiled, compression});
            }
        }
    }
    // Depth is the outer loop so that the pixels, the tiled source and the peers' inputs are made
    // once per depth, outside the timings, and only one depth is in memory at a time.
    for (const int bits : {8, 16}) {
        const ImageFile image = makeImage(bits);
        const auto source = tiledSource(image);
        // The peers' uncompressed forms of the same pixels.
        const std::string raw = at("raw" + std::to_string(bits) + ".rgb");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a tool opens it.
        std::ofstream(raw, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.samples.data()),
                   std::streamsize(image.samples.size()));
        // The raw file has no header, so size, depth and byte order must be spelled out, and ahead
        // of the file name they apply to.
        const std::string rawSpec = "-size " + std::to_string(kWidth) + "x" +
                                    std::to_string(kHeight) + " -depth " + std::to_string(bits) +
                                    " -endian LSB rgb:" + quoted(raw);
        const std::string vipsNative = at("native" + std::to_string(bits) + ".v");
        // The vips input is made in two steps, raw pixels to TIFF and TIFF to vips' own format,
        // neither of them timed.
        run(std::string(kMagick) + " " + rawSpec + " " + quoted(at("seed.tif")));
        run(std::string(kVips) + " copy " + quoted(at("seed.tif")) + " " + quoted(vipsNative));

        for (const Case& c : cases) {
            if (c.bits != bits) {
                continue;
            }
            const std::string file = at(c.name + "." + c.extension);
            const std::string what = c.name;
            // Has to run first: it writes the file that the two decode timings after it read.
            const double encodePlain =
                medianSeconds([&] { encodePlatform(image, c, file); }, kRuns);
            const double decodePlain = medianSeconds(
                [&] {
                    if (orvane::imagefile::readImageFile(file).width != kWidth) {
                        std::exit(1);
                    }
                },
                kRuns);
            const double decodeTiles = medianSeconds([&] { decodeImgio(c, file); }, kRuns);
            // Remains 0 for PNG, which the printing below takes as "not measured".
            double encodeTiles = 0;
            if (c.extension != "png") {
                encodeTiles = medianSeconds([&] { encodeImgio(source, c, file); }, kRuns);
            }
            const double vipsDecode = medianSeconds(
                [&] {
                    run(std::string(kVips) + " copy " + quoted(file) + " " + quoted(at("d.v")));
                },
                kRuns);
            const double vipsEncode = medianSeconds(
                [&] {
                    // The options sit inside the quotes because they are part of the file name
                    // argument.
                    run(std::string(kVips) + " copy " + quoted(vipsNative) + " " +
                        quoted(at("e." + c.extension) + vipsOptions(c)));
                },
                kRuns);
            const double magickDecode = medianSeconds(
                [&] {
                    run(std::string(kMagick) + " " + quoted(file) + " -depth " +
                        std::to_string(bits) + " rgb:" + quoted(at("d.rgb")));
                },
                kRuns);
            const double magickEncode = medianSeconds(
                [&] {
                    run(std::string(kMagick) + " " + rawSpec + " " + magickOptions(c) + " " +
                        quoted(at("e." + c.extension)));
                },
                kRuns);
            // Each of our times is set against both peers, which gives eight lines per case, or
            // six for PNG.
            printVersus((what + " dec codec").c_str(), decodePlain, "vips copy", vipsDecode);
            printVersus((what + " dec codec").c_str(), decodePlain, "convert", magickDecode);
            printVersus((what + " dec tiles").c_str(), decodeTiles, "vips copy", vipsDecode);
            printVersus((what + " dec tiles").c_str(), decodeTiles, "convert", magickDecode);
            printVersus((what + " enc codec").c_str(), encodePlain, "vips copy", vipsEncode);
            printVersus((what + " enc codec").c_str(), encodePlain, "convert", magickEncode);
            if (encodeTiles > 0) {
                printVersus((what + " enc tiles").c_str(), encodeTiles, "vips copy", vipsEncode);
                printVersus((what + " enc tiles").c_str(), encodeTiles, "convert", magickEncode);
            }
            // Shows each case as soon as it is done, even when the output goes to a pipe or a
            // file.
            std::fflush(stdout);
        }
    }
    fs::remove_all(work);
    return 0;
}
