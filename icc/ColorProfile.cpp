/*
 * Creates colour profiles from a file, from memory or from the built-in set. Each route ends in
 * fromMemory, which parses the bytes first and then stores the parsed form with a copy of them.
 * Failures are logged and come back as an empty pointer, which fromMemoryOrThrow turns into an
 * exception.
 */
#include "icc/ColorProfile.h"

#include <sys/stat.h>
#include <cstdio>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/util/Exception.h"
#include "icc/Check.h"
#include "icc/ProfileReader.h"
#include "icc/StandardProfiles.h"

namespace lumo {
namespace icc {

namespace {

// 4 * 1024 * 1024 = 4194304 bytes; a file of exactly this size is still accepted.
constexpr uint64_t kMaxProfileFileSize = 0x400000;

// Lets unique_ptr close the file on every return path of fromFile.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// fromMemory sets both members before it constructs a profile, so the accessors dereference them
// without a test.
struct ColorProfile::Private {
    std::unique_ptr<ParsedProfile> parsed;
    std::vector<uint8_t> bytes;
};

ColorProfile::ColorProfile(std::unique_ptr<Private> d) : _d(std::move(d)) {}

// Defined here because unique_ptr can destroy Private only where that type is complete.
ColorProfile::~ColorProfile() = default;

const std::vector<uint8_t>& ColorProfile::data() const {
    return _d->bytes;
}

const char* ColorProfile::description() const {
    return _d->parsed->description;
}

const ParsedProfile& ColorProfile::parsed() const {
    return *_d->parsed;
}

ColorProfile::Ptr ColorProfile::fromFile(const text::FastString<char>& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        LUMO_LOGF(ERROR, "Could not open file %*.") % path;
        return Ptr();
    }
    struct stat status;
    // Queries the open file, not the path, so the size belongs to what is read below. Directories
    // and pipes are turned away, as their size does not tell how much can be read.
    if (fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode) ||
        uint64_t(status.st_size) > kMaxProfileFileSize) {
        LUMO_LOGF(ERROR, "Color profile %* is too large.") % path;
        return Ptr();
    }
    const size_t size = size_t(status.st_size);
    std::vector<uint8_t> bytes(size);
    // A profile that ends early is a broken file, not a profile with zeros at its end.
    if (size == 0 || std::fread(bytes.data(), 1, size, file.get()) != size) {
        LUMO_LOGF(ERROR, "Could not read color profile file %*.") % path;
        return Ptr();
    }
    return fromMemory(bytes.data(), size);
}

ColorProfile::Ptr ColorProfile::fromMemory(const void* bytes, uint64_t size) {
    // Comes before the parse, and since profiles are constructed only in this function, it
    // precedes each of them.
    enableLutProfiles();
    const uint8_t* begin = static_cast<const uint8_t*>(bytes);
    std::unique_ptr<ParsedProfile> parsed = parseProfile(begin, size);
    if (!parsed) {
        LUMO_LOGF(ERROR, "Could not read color profile.");
        return Ptr();
    }
    auto d = std::make_unique<Private>();
    d->parsed = std::move(parsed);
    d->bytes.assign(begin, begin + size);
    return Ptr(new ColorProfile(std::move(d)));
}

ColorProfile::Ptr ColorProfile::standard(StandardColorProfile kind) {
    // Relies on the kinds being numbered without gaps; a kind added at the end must also become
    // the upper bound here.
    if (kind < kSRGB || kind > kProPhotoRGBCompatible) {
        reportFatal(__FILE__, __LINE__,
                    "Invalid enum value for StandardColorProfile: " + std::to_string(int(kind)));
        return Ptr();
    }
    const ProfileBytes profile = standardProfileBytes(kind);
    return fromMemory(profile.data, profile.size);
}

ColorProfile::Ptr ColorProfile::fromMemoryOrThrow(const void* bytes, uint64_t size) {
    Ptr profile = fromMemory(bytes, size);
    if (!profile) {
        throw Exception("Could not open given memory color profile");
    }
    return profile;
}

}  // namespace icc
}  // namespace lumo
