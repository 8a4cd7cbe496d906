// Files that declare more than they hold: refused before any buffer is made where the format
// bounds what its bytes decode to, and otherwise costing only the memory of what they hold;
// truncated strips named by their place, and empty EXIF directories carried through.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/ImageFile.h"
#include "platform/imagefile/TiffExif.h"
#include "platform/imagefile/tests/MemorySink.h"

namespace orvane::imagefile {
namespace {

// Little-endian bytes of a file built by hand.
struct Bytes {
    std::string b;
    Bytes& u16(std::uint16_t v) {
        b += char(v & 0xFF);
        b += char(v >> 8);
        return *this;
    }
    Bytes& u32(std::uint32_t v) {
        return u16(std::uint16_t(v & 0xFFFF)).u16(std::uint16_t(v >> 16));
    }
    Bytes& entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value) {
        u16(tag).u16(type).u32(count);
        return type == 3 && count == 1 ? u16(std::uint16_t(value)).u16(0) : u32(value);
    }
    Bytes& text(const std::string& t) {
        b += t;
        return *this;
    }
};

// A grey 8-bit TIFF of one strip: the directory, then `data` as the strip, whose byte count
// is declared as `declaredBytes`.
std::string greyTiff(std::uint32_t width, std::uint32_t height, std::uint16_t compression,
                     const std::string& data, std::uint32_t declaredBytes) {
    const std::uint32_t strip = 8 + 2 + 9 * 12 + 4;
    Bytes file;
    file.text(std::string("II*\0", 4)).u32(8).u16(9);
    file.entry(256, 4, 1, width).entry(257, 4, 1, height).entry(258, 3, 1, 8);
    file.entry(259, 3, 1, compression).entry(262, 3, 1, 1).entry(273, 4, 1, strip);
    file.entry(277, 3, 1, 1).entry(278, 4, 1, height).entry(279, 4, 1, declaredBytes).u32(0);
    return file.text(data).b;
}

std::string bigEndian32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// A PNG of one IDAT chunk holding `rows` rows of a `width` x `height` RGB8 image, compressed.
std::string rgbPng(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    auto chunk = [](const std::string& type, const std::string& data) {
        const std::string body = type + data;
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size())));
        return bigEndian32(std::uint32_t(data.size())) + body + bigEndian32(crc);
    };
    const std::string header =
        bigEndian32(width) + bigEndian32(height) + "\x08\x02" + std::string(3, '\0');
    const std::string raw(std::size_t(rows) * (1 + 3 * width), '\0');
    std::string compressed(compressBound(uLong(raw.size())), '\0');
    uLongf size = compressed.size();
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size,
             reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    compressed.resize(size);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", compressed) +
           chunk("IEND", "");
}

std::string decodeFailure(const std::string& bytes) {
    try {
        decodeImageFile(MemorySource("claims", bytes.data(), bytes.size()));
    } catch (const ImageFileError& e) {
        return e.what();
    }
    return "decoded";
}

TEST(DeclaredSizes, BeyondWhatTheFileCanHoldAreRefusedBeforeAnyBufferIsMade) {
    struct Case {
        const char* name;
        std::string file;
        const char* message;
    };
    std::string deflated(64, '\0');
    uLongf deflatedSize = deflated.size();
    const std::string zeros(64 * 64, '\0');
    compress(reinterpret_cast<Bytef*>(deflated.data()), &deflatedSize,
             reinterpret_cast<const Bytef*>(zeros.data()), uLong(zeros.size()));
    deflated.resize(deflatedSize);
    const Case cases[] = {
        {"PNG of 20000 x 4000 RGB in two rows", rgbPng(20000, 4000, 2),
         "cannot hold the 20000 x 4000 image it declares"},
        {"uncompressed TIFF of 37 x 23 in 100 bytes",
         greyTiff(37, 23, 1, std::string(100, 'x'), 851),
         "bytes cannot hold the 37 x 23 image it declares"},
        {"PackBits TIFF of 4000 x 4000 in 64 bytes",
         greyTiff(4000, 4000, 32773, std::string(64, '\x81'), 64),
         "cannot hold the 4000 x 4000 image it declares"},
        {"Deflate TIFF of 16000 x 16000 in a few bytes", greyTiff(16000, 16000, 8, deflated, 64),
         "cannot hold the 16000 x 16000 image it declares"},
    };
    for (const Case& c : cases) {
        const std::string message = decodeFailure(c.file);
        EXPECT_NE(message.find(" file is truncated or damaged: its "), std::string::npos)
            << c.name << ": " << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
    // What fits the bound is read: a deflated PNG far smaller than its pixels.
    const std::string fits = rgbPng(300, 200, 200);
    EXPECT_LT(fits.size(), 300u * 200u * 3u / 100u);
    EXPECT_NO_THROW(decodeImageFile(MemorySource("fits", fits.data(), fits.size())));
}

// The largest resident size the child reached beyond what it had when it started.
long peakGrowthKilobytes(const std::function<void()>& work) {
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        try {
            work();
        } catch (...) {
        }
        getrusage(RUSAGE_SELF, &after);
        const long growth = after.ru_maxrss - before.ru_maxrss;
        const ssize_t ignored = write(pipe[1], &growth, sizeof growth);
        (void)ignored;
        _exit(0);
    }
    close(pipe[1]);
    long growth = -1;
    if (read(pipe[0], &growth, sizeof growth) != sizeof growth) {
        growth = -1;
    }
    close(pipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return growth;
}

TEST(TruncatedFiles, CostTheMemoryOfWhatTheyHoldNotOfWhatTheyDeclare) {
    // A JPEG of 64 x 64 whose frame header is made to declare 16000 x 16000 (256 MB of
    // samples): its data ends after a few rows of blocks. JPEG bounds nothing by its size.
    ImageFile small;
    small.type = FileType::Jpeg;
    small.mode = ColorMode::Grey;
    small.colorChannels = 1;
    small.width = small.height = 64;
    allocateSamples(small, "small");
    for (std::size_t i = 0; i < small.samples.size(); ++i) {
        small.samples[i] = std::uint8_t(i * 37 % 251);
    }
    MemorySink sink;
    encodeImageFile(small, sink);
    std::string jpeg(sink.bytes.begin(), sink.bytes.end());
    const std::size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    jpeg.replace(frame + 5, 4, std::string("\x3E\x80\x3E\x80", 4));  // 16000 x 16000
    const long growth = peakGrowthKilobytes(
        [&] { decodeImageFile(MemorySource("declares", jpeg.data(), jpeg.size())); });
    ASSERT_GE(growth, 0);
    EXPECT_LT(growth, 64 * 1024) << "kilobytes";
    EXPECT_NE(decodeFailure(jpeg).find("truncated or damaged"), std::string::npos);
}

TEST(TruncatedTiffStrips, AreNamedByStripAndRows) {
    // An LZW strip (no bound on what it decodes to) declared longer than the file.
    const std::string file = greyTiff(37, 23, 5, std::string(40, '\x80'), 4000);
    const std::string message = decodeFailure(file);
    EXPECT_NE(message.find("truncated or damaged in strip 1 of 1, rows 0 to 22"), std::string::npos)
        << message;
    EXPECT_EQ(message.find("scanline"), std::string::npos) << message;
}

TEST(EmptyExifDirectories, AreReadAndWrittenBack) {
    // The first directory links an EXIF directory of no entries.
    const std::uint32_t exif = 8 + 2 + 7 * 12 + 4;
    Bytes tiff;
    tiff.text(std::string("II*\0", 4)).u32(8).u16(7);
    tiff.entry(256, 4, 1, 4).entry(257, 4, 1, 2).entry(258, 3, 1, 8).entry(262, 3, 1, 1);
    tiff.entry(273, 4, 1, exif + 6).entry(279, 4, 1, 8).entry(34665, 4, 1, exif).u32(0);
    tiff.u16(0).u32(0).text("pixels!!");
    const ImageFile image = decodeImageFile(MemorySource("empty", tiff.b.data(), tiff.b.size()));
    EXPECT_EQ(std::string(image.samples.begin(), image.samples.end()), "pixels!!");
    MemorySink out;
    encodeImageFile(image, out);
    const ImageFile back =
        decodeImageFile(MemorySource("back", out.bytes.data(), out.bytes.size()));
    EXPECT_EQ(back.samples, image.samples);
}

}  // namespace
}  // namespace orvane::imagefile
