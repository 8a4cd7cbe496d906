/*
 * Lets libtiff read from a ByteSource or write to a ByteSink through callbacks that openTiff
 * registers. The TiffIo passed as the handle carries the stream and the current position, which
 * reads, writes and seeks move. Error text is gathered per thread in tiffError, from which damaged
 * builds its exception.
 */
#include "platform/imagefile/TiffIo.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "platform/imagefile/ByteStream.h"

namespace orvane::imagefile {

// libtiff reports through process-wide handlers; the last error text goes into the message.
thread_local std::string tiffError;

namespace {

// Each error replaces the one before it, cut to 511 characters.
void onTiffError(const char* module, const char* format, va_list args) {
    char text[512];
    vsnprintf(text, sizeof text, format, args);
    tiffError = text;
}

tmsize_t tiffRead(thandle_t handle, void* to, tmsize_t bytes) {
    auto* io = static_cast<TiffIo*>(handle);
    const std::uint64_t size = io->input ? io->input->size() : io->output->size();
    // A read past the end is shortened rather than failed: at offset 90 of 100 bytes, a request
    // for 20 gives 10, and one at or beyond the end gives 0.
    const std::uint64_t got =
        io->offset < size ? std::min<std::uint64_t>(bytes, size - io->offset) : 0;
    const bool read = io->input ? io->input->readAt(io->offset, to, got)
                                : io->output->readAt(io->offset, to, got);
    if (!read) {
        return -1;
    }
    io->offset += got;
    return static_cast<tmsize_t>(got);
}

tmsize_t tiffWrite(thandle_t handle, void* from, tmsize_t bytes) {
    auto* io = static_cast<TiffIo*>(handle);
    // A TIFF opened for reading has no output, so a write to it is reported as failed.
    if (!io->output || !io->output->writeAt(io->offset, from, static_cast<std::size_t>(bytes))) {
        return -1;
    }
    io->offset += static_cast<std::uint64_t>(bytes);
    return bytes;
}

toff_t tiffSize(thandle_t handle) {
    auto* io = static_cast<TiffIo*>(handle);
    return io->input ? io->input->size() : io->output->size();
}

toff_t tiffSeek(thandle_t handle, toff_t offset, int whence) {
    auto* io = static_cast<TiffIo*>(handle);
    if (whence == SEEK_SET) {
        io->offset = offset;
    } else if (whence == SEEK_CUR) {
        io->offset += offset;
    } else {
        io->offset = tiffSize(handle) + offset;
    }
    return io->offset;
}

int tiffClose(thandle_t) {
    return 0;  // the file's owner closes it
}

// Zero tells libtiff that mapping is not available, and it uses tiffRead instead.
int tiffMap(thandle_t, void**, toff_t*) {
    return 0;
}

void tiffUnmap(thandle_t, void*, toff_t) {}

// Tile sides are multiples of 16; writers commonly use 256 whatever the image's size.
constexpr std::uint32_t kTileAlignment = 16;
constexpr std::uint32_t kCommonTileSide = 256;

}  // namespace

std::uint32_t largestTileSide(std::int32_t imageSide) {
    // A side of 300 gives 304; a side of 100 rounds to 112 and is raised to 256.
    const std::uint32_t aligned = (static_cast<std::uint32_t>(imageSide) + kTileAlignment - 1) /
                                  kTileAlignment * kTileAlignment;
    return std::max(aligned, kCommonTileSide);
}

OpenTiff openTiff(const std::string& name, const char* mode, TiffIo io) {
    // Once for the process: files are opened on several threads at once.
    static const bool handlersSet = [] {
        TIFFSetErrorHandler(onTiffError);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)handlersSet;
    // Cleared so that text left by an earlier file on this thread is not blamed on this one.
    tiffError.clear();
    // The TiffIo lives on the heap because libtiff keeps its address, which must stay the same
    // when the OpenTiff is moved.
    OpenTiff open{std::make_unique<TiffIo>(io), nullptr};
    open.tiff.reset(TIFFClientOpen(name.c_str(), mode, open.io.get(), tiffRead, tiffWrite, tiffSeek,
                                   tiffClose, tiffSize, tiffMap, tiffUnmap));
    return open;
}

[[noreturn]] void damaged(const std::string& path, const std::string& where) {
    // A strip read whole leaves libtiff's row counter unset: "at scanline 4294967295" says
    // nothing, the strip named in `where` does.
    std::string detail = tiffError;
    const std::size_t scanline = detail.find(" at scanline ");
    if (scanline != std::string::npos) {
        // 13 is the length of " at scanline ", so the search starts at the digits and the phrase
        // is erased with its number; text after it is kept.
        const std::size_t end = detail.find_first_not_of("0123456789", scanline + 13);
        detail.erase(scanline, (end == std::string::npos ? detail.size() : end) - scanline);
    }
    throw ImageFileError(path + ": the TIFF file is truncated or damaged" +
                         (where.empty() ? "" : " " + where) +
                         (detail.empty() ? "" : " (" + detail + ")"));
}

}  // namespace orvane::imagefile
