#include "common/libs/stdlib/text/StringTextFormat.h"

#include <cstring>

namespace lumo {
namespace text {

namespace {

FastString<char> piece(const char* text, size_t length) {
    return FastString<char>(text, length, MrmBorrow);
}

FastString<char> literal(const char* text) {
    return FastString<char>(text, MrmStatic);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

void StringTextFormat::add(const FastString<char>& argument) {
    _args.push_back(argument);
}

void StringTextFormat::finalize() {
    // Placeholder numbers beyond this are invalid indices all the same.
    const long maxNumber = 1L << 30;
    const char* p = _format;
    long next = 0;
    while (*p != 0) {
        const char* percent = std::strchr(p, '%');
        if (percent == nullptr) {
            const size_t rest = std::strlen(p);
            write(piece(p, rest));
            p += rest;
            break;
        }
        write(piece(p, static_cast<size_t>(percent - p)));
        const char* q = percent + 1;
        if (*q == '(') {
            const char* close = std::strchr(q, ')');
            if (close == nullptr) {
                write(literal("(ERR CLAMP MISSING IN FORMAT)"));
                p = q + std::strlen(q);
                break;
            }
            q = close + 1;
        }
        long index;
        if (*q == '%') {
            write(literal("%"));
            p = q + 1;
            continue;
        } else if (*q == '*') {
            index = next;
            p = q + 1;
        } else if (isDigit(*q)) {
            long number = 0;
            while (isDigit(*q)) {
                if (number < maxNumber) {
                    number = number * 10 + (*q - '0');
                }
                ++q;
            }
            index = number - 1;
            p = q;
        } else {
            write(literal("(ERR ARG INDEX EXPECTED"));
            p = q;
            continue;
        }
        if (index < 0) {
            continue;
        }
        if (index >= static_cast<long>(_args.size())) {
            write(literal("(ERR INVALID ARG INDEX)"));
        } else {
            write(_args[static_cast<size_t>(index)]);
        }
        next = (next > index ? next : index) + 1;
    }
    _format = p;
}

}  // namespace text
}  // namespace lumo
