#include "host/run/Descriptor.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/hostapi/Descriptors.h"

namespace orvane::host {
namespace {

void appendEscaped(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Undoes the \xHH escapes of a field; nothing for any other backslash.
std::optional<std::string> unescape(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out.push_back(field[i]);
            continue;
        }
        if (i + 3 >= field.size() || field[i + 1] != 'x') {
            return std::nullopt;
        }
        const int high = hexDigit(field[i + 2]), low = hexDigit(field[i + 3]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(high << 4 | low));
        i += 3;
    }
    return out;
}

std::optional<std::uint32_t> parseCode(const std::string& field) {
    const std::optional<std::string> bytes = unescape(field);
    if (!bytes || bytes->size() != 4) {
        return std::nullopt;
    }
    const std::string& b = *bytes;
    return ORVANE_FOUR_CC(b[0], b[1], b[2], b[3]);
}

}  // namespace

bool DescriptorItem::operator==(const DescriptorItem& other) const {
    if (key != other.key || type != other.type) {
        return false;
    }
    if (type == typeInteger) {
        return integer == other.integer;
    }
    if (type == typeFloat) {
        return std::memcmp(&real, &other.real, sizeof real) == 0;
    }
    return text == other.text;
}

std::string formatCode(std::uint32_t code) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = static_cast<unsigned char>(code >> shift);
        if (c < '!' || c > '~' || c == '\\') {
            appendEscaped(out, c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string Descriptor::format() const {
    std::string out;
    for (const DescriptorItem& item : items) {
        out += formatCode(item.key);
        out += ' ';
        out += formatCode(item.type);
        if (item.type == typeInteger) {
            out += ' ';
            out += std::to_string(item.integer);
        } else if (item.type == typeFloat) {
            char number[40];
            std::snprintf(number, sizeof number, "%.17g", item.real);
            out += ' ';
            out += number;
        } else if (!item.text.empty()) {
            out += ' ';
            for (const char ch : item.text) {
                const auto c = static_cast<unsigned char>(ch);
                if (c < ' ' || c > '~' || c == '\\') {
                    appendEscaped(out, c);
                } else {
                    out += ch;
                }
            }
        }
        out += '\n';
    }
    return out;
}

Descriptor Descriptor::parse(const std::string& text, const std::string& origin) {
    Descriptor descriptor;
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string content = text.substr(start, end - start);
        start = end + 1;
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(origin + ":" + std::to_string(line) + ": " + why);
        };
        if (content.empty() || content[0] == '#') {
            continue;
        }
        for (const char c : content) {
            if (static_cast<unsigned char>(c) < ' ') {
                fail("control character in the line (write it as \\xHH)");
            }
        }
        const std::size_t first = content.find(' ');
        if (first == std::string::npos) {
            fail("expected KEY TYPE VALUE");
        }
        const std::size_t second = content.find(' ', first + 1);
        DescriptorItem item;
        const std::optional<std::uint32_t> key = parseCode(content.substr(0, first));
        if (!key) {
            fail("the key is not four characters");
        }
        item.key = *key;
        const std::string typeField = content.substr(
            first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        const std::optional<std::uint32_t> type = parseCode(typeField);
        if (!type) {
            fail("the type is not four characters");
        }
        item.type = *type;
        const std::string value =
            second == std::string::npos ? std::string() : content.substr(second + 1);
        if (item.type == typeInteger) {
            errno = 0;
            char* rest = nullptr;
            const long long number = std::strtoll(value.c_str(), &rest, 10);
            if (value.empty() || *rest != '\0' || errno == ERANGE || number < INT32_MIN ||
                number > INT32_MAX) {
                fail("\"" + value + "\" is not a 32-bit integer");
            }
            item.integer = static_cast<std::int32_t>(number);
        } else if (item.type == typeFloat) {
            char* rest = nullptr;
            item.real = std::strtod(value.c_str(), &rest);
            if (value.empty() || *rest != '\0' ||
                std::isspace(static_cast<unsigned char>(value[0]))) {
                fail("\"" + value + "\" is not a number");
            }
        } else if (item.type == typeChar) {
            std::optional<std::string> bytes = unescape(value);
            if (!bytes) {
                fail("a backslash must start \\xHH");
            }
            item.text = std::move(*bytes);
        } else {
            fail("unknown type " + typeField + " (long, doub or TEXT)");
        }
        descriptor.items.push_back(std::move(item));
    }
    return descriptor;
}

}  // namespace orvane::host
