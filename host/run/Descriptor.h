#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::host {

/// One key of a descriptor. `type` is 'long' (integer), 'doub' (real) or 'TEXT' (bytes).
struct DescriptorItem {
    std::uint32_t key = 0;
    std::uint32_t type = 0;
    std::int32_t integer = 0;
    double real = 0.0;
    std::string text;

    bool operator==(const DescriptorItem& other) const;
};

/// A descriptor: keys in the order written. Its text form, used for settings files, for
/// recorded runs and inside descriptor handles, is one `KEY TYPE VALUE` per line:
///   KEY and TYPE  four characters; a byte outside '!' to '~', and '\', is written \xHH
///   long VALUE    a decimal 32-bit integer
///   doub VALUE    a decimal real with enough digits to read back the same double
///   TEXT VALUE    the bytes up to the end of the line; bytes outside ' ' to '~', and
///                 '\', are written \xHH; an empty text may omit its separating space
/// Empty lines and lines starting with '#' are skipped. Writing what was read gives the same
/// descriptor back, value for value.
class Descriptor {
public:
    std::vector<DescriptorItem> items;

    /// Throws std::runtime_error "ORIGIN:LINE: fault" for a malformed text.
    static Descriptor parse(const std::string& text, const std::string& origin);
    std::string format() const;

    bool operator==(const Descriptor& other) const { return items == other.items; }
};

/// The four characters of a code, escaped as in the text form.
std::string formatCode(std::uint32_t code);

}  // namespace orvane::host
