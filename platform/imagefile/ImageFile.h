#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/imagefile/FileError.h"

namespace orvane::imagefile {

/// An allocator that leaves new elements uninitialised: image buffers are written whole
/// right after they are made, and clearing them first costs as much as a copy. It takes its
/// memory from malloc, whose refusal becomes std::bad_alloc under the sanitizers' allocators
/// too, so that an image too large for the memory is reported rather than fatal.
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };
    UninitialisedAllocator() = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) {}
    T* allocate(std::size_t count) {
        void* memory = count <= SIZE_MAX / sizeof(T) ? std::malloc(count * sizeof(T)) : nullptr;
        if (!memory) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, std::size_t) noexcept { std::free(memory); }
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using SampleBuffer = std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>>;

enum class FileType { Tiff, Png, Jpeg };
enum class ColorMode { Grey, RGB, CMYK, Lab };

/// What a file says beside its pixels; written back with the result.
struct Metadata {
    std::vector<std::uint8_t> icc;
    std::vector<std::uint8_t> exif;  ///< TIFF-structured EXIF block ("II*\0" or "MM\0*")
    std::string xmp;
    double xResolution = 72.0;  ///< pixels per inch
    double yResolution = 72.0;
};

/// How a TIFF file stored its pixels, so that the result is written the same way.
struct TiffForm {
    std::uint16_t compression = 1;
    std::uint16_t predictor = 1;
    bool minIsWhite = false;
    bool cieLab = false;          ///< CIELab (signed a and b) rather than ICCLab
    std::uint16_t alphaKind = 2;  ///< EXTRASAMPLE_* of the alpha channel
};

/// An image as a file holds it, decoded: interleaved rows of 8- or 16-bit samples (16-bit
/// in native byte order, 0 to 65535), colour channels then alpha. Normalised so that grey
/// is black at 0, CMYK holds ink amounts (0 is no ink) and Lab's a and b are offset so that
/// 128 (8-bit) or 32768 (16-bit) is neutral.
struct ImageFile {
    FileType type = FileType::Tiff;
    ColorMode mode = ColorMode::RGB;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int bitsPerSample = 8;
    int colorChannels = 3;
    bool alpha = false;
    SampleBuffer samples;
    Metadata metadata;
    TiffForm tiff;

    int channels() const { return colorChannels + (alpha ? 1 : 0); }
    std::size_t rowBytes() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(channels()) *
               static_cast<std::size_t>(bitsPerSample / 8);
    }
};

/// A fault of an image file's contents; the message names the file.
class ImageFileError : public FileError {
public:
    using FileError::FileError;
};

class ByteSource;
class ByteSink;

/// Largest image the codecs take: each side at most kMaxImageSide pixels and the decoded
/// samples at most kMaxImageBytes.
constexpr std::int64_t kMaxImageSide = 300000;
constexpr std::int64_t kMaxImageBytes = std::int64_t(4) << 30;

/// The largest image a reader takes; the host's limits above unless a caller sets others.
struct ImageLimits {
    std::int64_t maxSide = kMaxImageSide;
    std::int64_t maxBytes = kMaxImageBytes;  ///< of the decoded samples
};

/// Throws ImageFileError unless the size is positive and within the limits.
void checkImageSize(const std::string& path, std::int64_t width, std::int64_t height, int channels,
                    int bitsPerSample, const ImageLimits& limits = ImageLimits());
/// Throws ImageFileError, saying the file of `type` is truncated, when `fileBytes` bytes
/// compressed at most `maxRatio` to 1 cannot hold the `leastBytes` that the declared image needs
/// at least: checked before the image's buffer is made.
void checkFileHoldsImage(const std::string& path, FileType type, std::int64_t width,
                         std::int64_t height, std::uint64_t leastBytes, std::uint64_t fileBytes,
                         std::uint64_t maxRatio);
/// Sizes `image.samples` for the image's geometry; throws ImageFileError naming the file and
/// the image's size when there is not enough memory for it. Unless `faultIn` is false, its
/// pages are faulted in across threads; the decoders leave them to be faulted in as the rows
/// arrive, so that a file declaring more than it holds costs no more than it holds.
void allocateSamples(ImageFile& image, const std::string& path, bool faultIn = true);

/// The file type that an encoded file's first bytes show, if any.
std::optional<FileType> fileTypeOfContents(const ByteSource& source);

/// Decodes a TIFF, PNG or JPEG file, recognised by its first bytes.
ImageFile decodeImageFile(const ByteSource& source);
/// Reads a TIFF, PNG or JPEG file, recognised by its first bytes; only a regular file.
ImageFile readImageFile(const std::string& path);

/// Encodes `image` in its own file type into `sink` (a PendingFile is then ready to be
/// committed); throws FileError naming the destination.
void encodeImageFile(const ImageFile& image, ByteSink& sink);
/// Writes `image` in its own file type to `path`, replacing it only when the whole file was
/// written: a failure leaves no file at `path` (and an earlier file there untouched).
void writeImageFile(const ImageFile& image, const std::string& path);

/// The file type that a path's extension names, if it names one.
std::optional<FileType> fileTypeOfExtension(const std::string& path);
const char* fileTypeName(FileType type);

ImageFile readTiff(const ByteSource& source);
ImageFile readPng(const ByteSource& source);
ImageFile readJpeg(const ByteSource& source);
void writeTiff(const ImageFile& image, ByteSink& sink);
void writePng(const ImageFile& image, ByteSink& sink);
void writeJpeg(const ImageFile& image, ByteSink& sink);

}  // namespace orvane::imagefile
