#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo {
namespace text {

class FormatStream;

// The work behind a FormatStream: collects arguments and, once the last
// handle goes, formats and emits the message. Owned jointly by its handles.
class TextFormat {
public:
    TextFormat() : _streamCount(0) {}
    virtual ~TextFormat() {}

    TextFormat(const TextFormat&) = delete;
    TextFormat& operator=(const TextFormat&) = delete;

    virtual void add(const FastString<char>& argument) = 0;
    virtual void cancel() {}
    virtual void finalize() = 0;
    virtual FastString<char> string() const { return FastString<char>(); }

private:
    friend class FormatStream;

    // Handles that hold this format; one thread only, so a plain integer.
    int _streamCount;
};

}  // namespace text
}  // namespace lumo
