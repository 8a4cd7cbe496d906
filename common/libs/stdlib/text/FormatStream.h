#pragma once

#include <type_traits>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/text/TextFormat.h"
#include "common/libs/stdlib/text/convert.h"

namespace lumo {
namespace text {

// A handle to a TextFormat. Every `%` appends one argument and returns a new
// handle; the message is formatted and emitted when the last handle goes,
// normally at the end of the statement:
//   FormatStream("%* of %*") % done % total
class FormatStream {
public:
    // A stream whose message is collected into a string (see `string()`).
    explicit FormatStream(const char* format);
    explicit FormatStream(TextFormat* format);
    FormatStream(const FormatStream& other);
    ~FormatStream();

    FormatStream& operator=(const FormatStream&) = delete;

    FormatStream add(const FastString<char>& argument) const;
    FormatStream cancel() const;
    FastString<char> string() const;

    FormatStream operator%(const FastString<char>& value) const { return add(value); }
    FormatStream operator%(const char* value) const {
        return add(FastString<char>(value, MrmCopy));
    }
    FormatStream operator%(bool value) const {
        return add(FastString<char>(value ? "1" : "0", MrmStatic));
    }
    FormatStream operator%(float value) const { return add(dtostr(value, LsCLocale)); }
    FormatStream operator%(double value) const { return add(dtostr(value, LsCLocale)); }

    template <typename I, typename = std::enable_if_t<std::is_integral<I>::value>>
    FormatStream operator%(I value) const {
        if constexpr (std::is_signed<I>::value) {
            return add(itostr(static_cast<long long>(value), 10));
        } else {
            return add(itostr(static_cast<unsigned long long>(value), 10));
        }
    }

private:
    TextFormat* _format;
};

}  // namespace text
}  // namespace lumo
