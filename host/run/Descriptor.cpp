#include "host/run/Descriptor.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "host/run/StringIds.h"
#include "platform/hostapi/ActionSuites.h"

namespace orvane::host {
namespace {

void appendEscaped(std::string& out, unsigned char c) {
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
}

// Code bytes: printable, no blank, no backslash, no quote.
void appendCodeBytes(std::string& out, const std::string& bytes) {
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < '!' || c > '~' || c == '\\' || c == '"') {
            appendEscaped(out, c);
        } else {
            out += ch;
        }
    }
}

void appendTextBytes(std::string& out, const std::string& bytes) {
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < ' ' || c > '~' || c == '\\') {
            appendEscaped(out, c);
        } else {
            out += ch;
        }
    }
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

std::string formatReal(double value) {
    char number[40];
    std::snprintf(number, sizeof number, "%.17g", value);
    return number;
}

bool sameReal(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Splits off the first blank-separated field of `rest`.
std::string nextField(std::string& rest) {
    const std::size_t blank = rest.find(' ');
    std::string field = rest.substr(0, blank);
    rest = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    return field;
}

void formatItems(std::string& out, const std::vector<DescriptorItem>& items, bool keyed, int depth);

void formatValue(std::string& out, const DescriptorItem& item, int depth) {
    const std::string indent(2 * depth, ' ');
    switch (item.type) {
        case typeInteger:
            out += ' ' + std::to_string(item.integer);
            break;
        case typeFloat:
            out += ' ' + formatReal(item.real);
            break;
        case typeUnitFloat:
            out += ' ' + formatCode(item.unit) + ' ' + formatReal(item.real);
            break;
        case typeBoolean:
            out += item.integer ? " true" : " false";
            break;
        case typeEnumerated:
            out += ' ' + formatCode(item.unit) + ' ' + formatCode(item.value);
            break;
        case typeType:
        case typeGlobalClass:
            out += ' ' + formatCode(item.unit);
            break;
        case typeObject:
        case typeGlobalObject:
            out += ' ' + formatCode(item.unit) + " {\n";
            formatItems(out, item.items, true, depth + 1);
            out += indent + "}";
            break;
        case typeValueList:
            out += " {\n";
            formatItems(out, item.items, false, depth + 1);
            out += indent + "}";
            break;
        case typeObjectSpecifier:
            out += " {\n";
            for (const ReferenceElement& e : item.reference) {
                out += indent + "  " + formatCode(e.form) + ' ' + formatCode(e.desiredClass);
                if (e.form == formName) {
                    out += ' ';
                    appendTextBytes(out, e.name);
                } else if (e.form == formIndex || e.form == formIdentifier) {
                    out += ' ' + std::to_string(e.value);
                } else if (e.form == formOffset) {
                    out += ' ' + std::to_string(e.offset);
                } else if (e.form == formEnumerated) {
                    out += ' ' + formatCode(e.enumType) + ' ' + formatCode(e.value);
                } else if (e.form == formProperty) {
                    out += ' ' + formatCode(e.value);
                }
                out += '\n';
            }
            out += indent + "}";
            break;
        default:  // 'TEXT', 'alis', 'tdta'
            if (!item.text.empty()) {
                out += ' ';
                appendTextBytes(out, item.text);
            }
            break;
    }
}

void formatItems(std::string& out, const std::vector<DescriptorItem>& items, bool keyed,
                 int depth) {
    for (const DescriptorItem& item : items) {
        out += std::string(2 * depth, ' ');
        if (keyed) {
            out += formatCode(item.key) + ' ';
        }
        out += formatCode(item.type);
        formatValue(out, item, depth);
        out += '\n';
    }
}

// Reads the lines of a text, nested bodies included.
class Parser {
public:
    Parser(const std::string& text, const std::string& origin, int firstLine)
        : _text(text), _origin(origin), _line(firstLine - 1) {}

    std::vector<DescriptorItem> items(bool keyed, bool nested) {
        std::vector<DescriptorItem> out;
        std::string content;
        while (nextLine(content)) {
            if (content == "}") {
                if (!nested) {
                    fail("\"}\" closes nothing");
                }
                return out;
            }
            out.push_back(item(content, keyed));
        }
        if (nested) {
            fail("the text ends inside a nested value (a line \"}\" is missing)");
        }
        return out;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error(_origin + ":" + std::to_string(_line) + ": " + why);
    }

    // The next line that is not empty or a comment, without its indentation.
    bool nextLine(std::string& content) {
        while (_start < _text.size()) {
            std::size_t end = _text.find('\n', _start);
            if (end == std::string::npos) {
                end = _text.size();
            }
            content = _text.substr(_start, end - _start);
            _start = end + 1;
            ++_line;
            for (const char c : content) {
                if (static_cast<unsigned char>(c) < ' ') {
                    fail("control character in the line (write it as \\xHH)");
                }
            }
            const std::size_t first = content.find_first_not_of(' ');
            if (first == std::string::npos || content[first] == '#') {
                continue;
            }
            content = content.substr(first);
            return true;
        }
        return false;
    }

    std::uint32_t code(const std::string& field, const char* what) const {
        std::uint32_t value = 0;
        if (!parseCode(field, value)) {
            fail(std::string(what) + " \"" + field +
                 "\" is neither four characters nor a quoted string identifier");
        }
        return value;
    }

    std::int64_t integer(const std::string& field, std::int64_t low, std::int64_t high) const {
        errno = 0;
        char* rest = nullptr;
        const long long number = std::strtoll(field.c_str(), &rest, 10);
        if (field.empty() || *rest != '\0' || errno == ERANGE || number < low || number > high ||
            std::isspace(static_cast<unsigned char>(field[0]))) {
            fail("\"" + field + "\" is not a 32-bit integer");
        }
        return number;
    }

    double real(const std::string& field) const {
        char* rest = nullptr;
        const double value = std::strtod(field.c_str(), &rest);
        if (field.empty() || *rest != '\0' || std::isspace(static_cast<unsigned char>(field[0]))) {
            fail("\"" + field + "\" is not a number");
        }
        return value;
    }

    std::string bytes(const std::string& field) const {
        std::optional<std::string> out = unescape(field);
        if (!out) {
            fail("a backslash must start \\xHH");
        }
        return std::move(*out);
    }

    // The opening of a nested value, which must stay within the nesting limit.
    void expectOpening(const std::string& rest) const {
        if (rest != "{") {
            fail("a nested value ends its line with \"{\"");
        }
        if (_depth == kMaxDescriptorNesting) {
            fail("values nest deeper than " + std::to_string(kMaxDescriptorNesting) + " levels");
        }
    }

    // One level of nesting while its body is read.
    struct Nesting {
        explicit Nesting(int& counter) : depth(counter) { ++depth; }
        ~Nesting() { --depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        int& depth;
    };

    void expectEnd(const std::string& rest) const {
        if (!rest.empty()) {
            fail("unexpected \"" + rest + "\" at the end of the line");
        }
    }

    DescriptorItem item(const std::string& content, bool keyed) {
        std::string rest = content;
        DescriptorItem item;
        if (keyed) {
            item.key = code(nextField(rest), "the key");
        }
        const std::string typeField = nextField(rest);
        item.type = code(typeField, "the type");
        switch (item.type) {
            case typeInteger:
                item.integer = static_cast<std::int32_t>(integer(rest, INT32_MIN, INT32_MAX));
                break;
            case typeFloat:
                item.real = real(rest);
                break;
            case typeUnitFloat:
                item.unit = code(nextField(rest), "the unit");
                item.real = real(rest);
                break;
            case typeBoolean:
                if (rest != "true" && rest != "false") {
                    fail("a boolean is true or false, not \"" + rest + "\"");
                }
                item.integer = rest == "true";
                break;
            case typeEnumerated:
                item.unit = code(nextField(rest), "the enumeration type");
                item.value = code(nextField(rest), "the enumeration value");
                expectEnd(rest);
                break;
            case typeType:
            case typeGlobalClass:
                item.unit = code(nextField(rest), "the class");
                expectEnd(rest);
                break;
            case typeObject:
            case typeGlobalObject:
                item.unit = code(nextField(rest), "the class");
                expectOpening(rest);
                item.items = nestedItems(true);
                break;
            case typeValueList:
                expectOpening(rest);
                item.items = nestedItems(false);
                break;
            case typeObjectSpecifier:
                expectOpening(rest);
                item.reference = reference();
                break;
            case typeChar:
            case typeAlias:
            case typeRawData:
                item.text = bytes(rest);
                break;
            default:
                fail("unknown type " + typeField +
                     " (long, doub, UntF, bool, TEXT, enum, type, GlbC, Objc, GlbO, VlLs, "
                     "obj\\x20, alis or tdta)");
        }
        return item;
    }

    std::vector<DescriptorItem> nestedItems(bool keyed) {
        const Nesting nesting(_depth);
        return items(keyed, true);
    }

    std::vector<ReferenceElement> reference() {
        std::vector<ReferenceElement> out;
        std::string content;
        while (nextLine(content)) {
            if (content == "}") {
                return out;
            }
            std::string rest = content;
            ReferenceElement e;
            const std::string formField = nextField(rest);
            e.form = code(formField, "the form");
            e.desiredClass = code(nextField(rest), "the class");
            if (e.form == formName) {
                e.name = bytes(rest);
                rest.clear();
            } else if (e.form == formIndex || e.form == formIdentifier) {
                e.value = static_cast<std::uint32_t>(integer(nextField(rest), 0, UINT32_MAX));
            } else if (e.form == formOffset) {
                e.offset =
                    static_cast<std::int32_t>(integer(nextField(rest), INT32_MIN, INT32_MAX));
            } else if (e.form == formEnumerated) {
                e.enumType = code(nextField(rest), "the enumeration type");
                e.value = code(nextField(rest), "the enumeration value");
            } else if (e.form == formProperty) {
                e.value = code(nextField(rest), "the property");
            } else if (e.form != formClass) {
                fail("unknown reference form " + formField +
                     " (Clss, name, indx, Idnt, rele, Enmr or prop)");
            }
            expectEnd(rest);
            out.push_back(std::move(e));
        }
        fail("the text ends inside a reference (a line \"}\" is missing)");
    }

    const std::string& _text;
    const std::string& _origin;
    int _line;
    std::size_t _start = 0;
    int _depth = 0;  // nested values open around the current line
};

}  // namespace

bool ReferenceElement::operator==(const ReferenceElement& o) const {
    return form == o.form && desiredClass == o.desiredClass && enumType == o.enumType &&
           value == o.value && offset == o.offset && name == o.name;
}

bool DescriptorItem::operator==(const DescriptorItem& o) const {
    return key == o.key && type == o.type && integer == o.integer && sameReal(real, o.real) &&
           text == o.text && unit == o.unit && value == o.value && items == o.items &&
           reference == o.reference;
}

std::string formatCode(std::uint32_t code) {
    std::string out;
    if (const std::optional<std::string> word = stringOfTypeId(code)) {
        out += '"';
        appendCodeBytes(out, *word);
        out += '"';
        return out;
    }
    const char bytes[4] = {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
                           static_cast<char>(code >> 8), static_cast<char>(code)};
    appendCodeBytes(out, std::string(bytes, 4));
    return out;
}

bool parseCode(const std::string& field, std::uint32_t& code) {
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') {
        const std::optional<std::string> word = unescape(field.substr(1, field.size() - 2));
        if (!word || word->empty()) {
            return false;
        }
        code = typeIdOfString(*word);
        return true;
    }
    const std::optional<std::string> bytes = unescape(field);
    if (!bytes || bytes->size() != 4) {
        return false;
    }
    const std::string& b = *bytes;
    code = ORVANE_FOUR_CC(b[0], b[1], b[2], b[3]);
    return true;
}

std::string Descriptor::format() const {
    std::string out;
    formatItems(out, items, true, 0);
    return out;
}

Descriptor Descriptor::parse(const std::string& text, const std::string& origin, int firstLine) {
    Descriptor descriptor;
    descriptor.items = Parser(text, origin, firstLine).items(true, false);
    return descriptor;
}

const DescriptorItem* Descriptor::find(std::uint32_t key) const {
    for (const DescriptorItem& item : items) {
        if (item.key == key) {
            return &item;
        }
    }
    return nullptr;
}

DescriptorItem* Descriptor::find(std::uint32_t key) {
    return const_cast<DescriptorItem*>(static_cast<const Descriptor*>(this)->find(key));
}

}  // namespace orvane::host
