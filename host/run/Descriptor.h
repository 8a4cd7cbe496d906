#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane::host {

/// How deep objects, lists and references may nest in the text form; far beyond any recorded
/// action, and shallow enough that reading, writing and comparing never exhaust the stack.
constexpr int kMaxDescriptorNesting = 64;

/// One element of a reference, outermost last as the plug-in put them: `form` is 'Clss',
/// 'name', 'indx', 'Idnt', 'rele' (offset), 'Enmr' or 'prop'.
struct ReferenceElement {
    std::uint32_t form = 0;
    std::uint32_t desiredClass = 0;
    std::uint32_t enumType = 0;  ///< 'Enmr'
    std::uint32_t value = 0;     ///< 'Enmr' value, 'prop' key, 'indx' and 'Idnt' number
    std::int32_t offset = 0;     ///< 'rele'
    std::string name;            ///< 'name', UTF-8

    bool operator==(const ReferenceElement& other) const;
};

/// One key of a descriptor or one element of a list (key 0). By `type`:
///   'long' integer; 'doub' real; 'UntF' real in `unit`; 'bool' integer 0 or 1;
///   'TEXT' text (UTF-8); 'enum' `unit` the enumeration type, `value` the value;
///   'type' and 'GlbC' `unit` the class; 'Objc' and 'GlbO' `unit` the class, `items` the
///   object's keys; 'VlLs' `items` the list's elements; 'obj ' `reference`;
///   'alis' text the file's path; 'tdta' text the raw bytes.
struct DescriptorItem {
    std::uint32_t key = 0;
    std::uint32_t type = 0;
    std::int32_t integer = 0;
    double real = 0.0;
    std::string text;
    std::uint32_t unit = 0;
    std::uint32_t value = 0;
    std::vector<DescriptorItem> items;
    std::vector<ReferenceElement> reference;

    bool operator==(const DescriptorItem& other) const;
};

/// A descriptor: keys in the order written. Its text form, used for settings files, for
/// recorded runs, inside descriptor handles and in palette scripts, is one `KEY TYPE VALUE`
/// per line, nested values indented by two blanks and closed by a line "}":
///   KEY, TYPE and every code   four characters, a byte outside '!' to '~', '\' and '"'
///                 written \xHH; or a string identifier in double quotes ("smartObject"),
///                 escaped the same way
///   long N        a decimal 32-bit integer
///   doub R        a decimal real with enough digits to read back the same double
///   UntF UNIT R   a real in a unit
///   bool true|false
///   TEXT BYTES    the bytes up to the end of the line; bytes outside ' ' to '~', and '\',
///                 written \xHH; an empty text may omit its separating space (also 'alis',
///                 the path, and 'tdta', raw bytes)
///   enum TYPE VALUE;  type CLASS;  GlbC CLASS
///   Objc CLASS {  and  GlbO CLASS {   the object's keys follow, then "}"
///   VlLs {        the elements follow as `TYPE VALUE` lines, then "}"
///   obj  {        the elements follow, outermost last, then "}": `Clss CLASS`,
///                 `name CLASS TEXT`, `indx CLASS N`, `Idnt CLASS N`, `rele CLASS N`,
///                 `Enmr CLASS TYPE VALUE`, `prop CLASS KEY`
/// Empty lines and lines starting with '#' are skipped. Values nest at most
/// kMaxDescriptorNesting levels deep. Writing what was read gives the same descriptor back,
/// value for value.
class Descriptor {
public:
    std::vector<DescriptorItem> items;

    /// Throws std::runtime_error "ORIGIN:LINE: fault" for a malformed text; `firstLine` is the
    /// number of the text's first line in its origin.
    static Descriptor parse(const std::string& text, const std::string& origin, int firstLine = 1);
    std::string format() const;

    /// The item under `key`, or null.
    const DescriptorItem* find(std::uint32_t key) const;
    DescriptorItem* find(std::uint32_t key);

    bool operator==(const Descriptor& other) const { return items == other.items; }
};

/// The four characters of a code, or its string identifier in quotes, escaped as in the text
/// form.
std::string formatCode(std::uint32_t code);
/// The code of a field written by `formatCode`; false for a malformed one.
bool parseCode(const std::string& field, std::uint32_t& code);

}  // namespace orvane::host
