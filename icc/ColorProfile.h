#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "icc/ParsedProfile.h"

namespace lumo {
namespace icc {

// The built-in profiles.
enum StandardColorProfile { kSRGB = 0, kAdobeRGBCompatible = 1, kProPhotoRGBCompatible = 2 };

// One ICC colour profile: its bytes and the parsed form the transform engine works on.
// Immutable after creation and shared as a pointer to const; an empty pointer means no
// profile. Every creation function logs why it failed and returns empty, except
// fromMemoryOrThrow.
class ColorProfile {
public:
    using Ptr = util::SharedPtr<const ColorProfile>;

    // A profile file of at most 4 MiB.
    static Ptr fromFile(const text::FastString<char>& path);
    // A copy of `size` bytes.
    static Ptr fromMemory(const void* bytes, uint64_t size);
    // One of the built-in profiles, newly parsed on every call.
    static Ptr standard(StandardColorProfile kind);
    // As fromMemory; throws lumo::Exception when the profile cannot be read.
    static Ptr fromMemoryOrThrow(const void* bytes, uint64_t size);

    ~ColorProfile();
    ColorProfile(const ColorProfile&) = delete;
    ColorProfile& operator=(const ColorProfile&) = delete;

    // The exact bytes the profile was made from.
    const std::vector<uint8_t>& data() const;
    // The profile's name, at most 63 characters.
    const char* description() const;
    const ParsedProfile& parsed() const;

private:
    struct Private;
    explicit ColorProfile(std::unique_ptr<Private> d);

    std::unique_ptr<Private> _d;
};

}  // namespace icc
}  // namespace lumo
