/*
 * Upper-cases UTF-8 text by decoding it to code points, mapping each one and encoding the result
 * again.
 */
#include "eos/src/Core/TextCase.h"

#include <string>
#include <vector>

#include "common/libs/stdlib/text/UniCase.h"
#include "common/libs/stdlib/text/utf.h"

namespace lumo::eos {

text::FastString<char> upperCaseUtf8(const text::FastString<char>& source) {
    // A code point takes at least one byte, so the byte length is room enough.
    std::vector<unsigned> points(source.length() + 1);
    const std::size_t count =
        text::utf8_to_ucs4(points.data(), source.data(), source.length(), true);
    for (std::size_t i = 0; i < count; ++i) {
        points[i] = text::toUniUpper(points[i]);
    }
    // Measured after the mapping, since an upper-case letter may need a different number of bytes.
    std::string upper(text::utf8_len(points.data(), count), '\0');
    upper.resize(text::ucs4_to_utf8(&upper[0], points.data(), count));
    return text::FastString<char>(upper);
}

}  // namespace lumo::eos
