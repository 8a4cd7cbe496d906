#pragma once

#include <vector>

#include "common/libs/stdlib/text/TextFormat.h"

namespace lumo {
namespace text {

// The placeholder grammar: "%*" takes the next argument, "%1", "%2", ... an
// argument by number, "%%" is a percent sign and "%(...)" before either is
// skipped. Each formatted piece goes to `write`; placeholder errors are
// written into the text, never thrown.
class StringTextFormat : public TextFormat {
public:
    // `format` is not copied: it must outlive this object.
    explicit StringTextFormat(const char* format) : _format(format) { _args.reserve(4); }

    void add(const FastString<char>& argument) override;
    void finalize() override;

    virtual void write(const FastString<char>& piece) = 0;

private:
    const char* _format;  // the part of the format text not yet written
    std::vector<FastString<char>> _args;
};

}  // namespace text
}  // namespace lumo
