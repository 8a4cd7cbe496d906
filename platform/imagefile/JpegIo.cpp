/*
 * Connects libjpeg's callbacks to ByteSource, ByteSink and a jump-based error path. The
 * constructors install the callbacks, and libjpeg then calls them whenever its 64 KiB buffer runs
 * empty or full. Each callback gets its state back by casting the manager pointer to the enclosing
 * struct, so the manager must stay that struct's first member.
 */
#include "platform/imagefile/JpegIo.h"

#include <jerror.h>

#include <algorithm>

#include "platform/imagefile/ByteStream.h"

namespace orvane::imagefile {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

JpegSource& sourceOf(j_decompress_ptr jpeg) {
    return *reinterpret_cast<JpegSource*>(jpeg->src);
}

// Nothing to prepare: the manager starts with zero bytes in its buffer, so libjpeg's first read
// calls fillInput.
void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr jpeg) {
    JpegSource& in = sourceOf(jpeg);
    const std::uint64_t size = in.source->size();
    // A 100000-byte source gives 65536 bytes, then 34464, then 0, which counts as the end of the
    // data.
    const std::size_t want =
        in.offset < size
            ? static_cast<std::size_t>(std::min<std::uint64_t>(kBufferBytes, size - in.offset))
            : 0;
    if (want == 0 || !in.source->readAt(in.offset, in.buffer.data(), want)) {
        // State and end marker are set before the warning because WARNMS may jump out and not
        // return. If it does return, libjpeg reads the end marker and completes the image.
        in.truncated = true;
        in.manager.next_input_byte = kEndOfImage;
        in.manager.bytes_in_buffer = sizeof kEndOfImage;
        WARNMS(jpeg, JWRN_JPEG_EOF);
        return TRUE;
    }
    in.offset += want;
    in.manager.next_input_byte = in.buffer.data();
    in.manager.bytes_in_buffer = want;
    return TRUE;
}

// Skips across refills. With 10000 bytes buffered, a skip of 80000 drops those, then a full refill
// of 65536, and moves 4464 into the next one. On truncation it stops at once, leaving the end
// marker for libjpeg to read.
void skipInput(j_decompress_ptr jpeg, long bytes) {
    JpegSource& in = sourceOf(jpeg);
    while (bytes > 0) {
        if (static_cast<std::size_t>(bytes) <= in.manager.bytes_in_buffer) {
            in.manager.next_input_byte += bytes;
            in.manager.bytes_in_buffer -= static_cast<std::size_t>(bytes);
            return;
        }
        bytes -= static_cast<long>(in.manager.bytes_in_buffer);
        in.manager.bytes_in_buffer = 0;
        fillInput(jpeg);
        if (in.truncated) {
            return;
        }
    }
}

void termSource(j_decompress_ptr) {}

JpegSink& sinkOf(j_compress_ptr jpeg) {
    return *reinterpret_cast<JpegSink*>(jpeg->dest);
}

void initDestination(j_compress_ptr) {}

boolean emptyOutput(j_compress_ptr jpeg) {
    JpegSink& out = sinkOf(jpeg);
    // Writes the whole buffer and ignores free_in_buffer, which libjpeg does not keep up to date
    // when it makes this call.
    if (!out.sink->write(out.buffer.data(), out.buffer.size())) {
        ERREXIT(jpeg, JERR_FILE_WRITE);
    }
    out.manager.next_output_byte = out.buffer.data();
    out.manager.free_in_buffer = out.buffer.size();
    return TRUE;
}

// Called by jpeg_finish_compress, but not on an abort, to write the partly filled last buffer.
void termDestination(j_compress_ptr jpeg) {
    JpegSink& out = sinkOf(jpeg);
    const std::size_t used = out.buffer.size() - out.manager.free_in_buffer;
    if (used && !out.sink->write(out.buffer.data(), used)) {
        ERREXIT(jpeg, JERR_FILE_WRITE);
    }
}

void onJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void onJpegMessage(j_common_ptr info, int level) {
    // Negative levels are warnings; trace messages, at zero and above, are dropped.
    if (level < 0 && reinterpret_cast<JpegErrors*>(info->err)->warningsAreErrors) {
        onJpegError(info);
    }
}

}  // namespace

void JpegErrors::attach(j_common_ptr jpeg) {
    // jpeg_std_error fills in every handler, so the two replacements must come after it.
    jpeg->err = jpeg_std_error(&base);
    base.error_exit = onJpegError;
    base.emit_message = onJpegMessage;
}

JpegSource::JpegSource(j_decompress_ptr jpeg, const ByteSource& from)
    : source(&from), buffer(kBufferBytes) {
    manager.init_source = initSource;
    manager.fill_input_buffer = fillInput;
    manager.skip_input_data = skipInput;
    manager.resync_to_restart = jpeg_resync_to_restart;
    manager.term_source = termSource;
    // libjpeg keeps this address, so the object must not move or be destroyed while the
    // decompressor reads.
    jpeg->src = &manager;
}

JpegSink::JpegSink(j_compress_ptr jpeg, ByteSink& to) : sink(&to), buffer(kBufferBytes) {
    manager.init_destination = initDestination;
    manager.empty_output_buffer = emptyOutput;
    manager.term_destination = termDestination;
    manager.next_output_byte = buffer.data();
    manager.free_in_buffer = buffer.size();
    jpeg->dest = &manager;
}

}  // namespace orvane::imagefile
