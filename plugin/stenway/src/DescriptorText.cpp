#include "plugin/stenway/src/DescriptorText.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t kMaxLeafUnits = 255;

// One item split into its four fields.
struct Item {
    std::string type, key, qualifier, value;
};

// Takes the field that starts `rest`: up to the next ":", or, for a field that opens a
// quotation mark, the quoted text with its marks (one is added when it never closes), the
// rest up to the next ":" dropped.
std::string takeField(std::string& rest) {
    std::string field;
    if (!rest.empty() && rest[0] == '"') {
        const std::size_t close = rest.find('"', 1);
        if (close == std::string::npos) {
            field = rest + "\"";
            rest.clear();
            return field;
        }
        field = rest.substr(0, close + 1);
        rest.erase(0, close + 1);
    }
    const std::size_t colon = rest.find(':');
    if (field.empty()) {
        field = rest.substr(0, colon);
    }
    rest = colon == std::string::npos ? std::string() : rest.substr(colon + 1);
    return field;
}

Item split(const std::string& text) {
    Item item;
    const std::size_t colon = text.find(':');
    item.type = text.substr(0, colon);
    std::string rest = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    item.key = takeField(rest);
    item.qualifier = takeField(rest);
    item.value = rest;
    if (item.value.empty()) {
        item.value = item.qualifier;
        item.qualifier.clear();
    }
    return item;
}

bool sameWord(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0 && a.size() == std::strlen(b);
}

// The whole field as a number, or nothing.
std::optional<long long> integerOf(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> realOf(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The body of a nested value "KEYWORD LABEL{body}LABEL"; nothing when the keyword is missing.
// A body without its closing marker runs to the end.
std::optional<std::string> nestedBody(const std::string& value, const char* keyword) {
    const std::size_t length = std::strlen(keyword);
    if (value.compare(0, length, keyword) != 0) {
        return std::nullopt;
    }
    const std::string rest = value.substr(length - 1);
    const std::size_t open = rest.find('{');
    if (open == std::string::npos) {
        return std::string();
    }
    const std::string marker = "}" + rest.substr(0, open);
    const std::size_t close = rest.find(marker, open + 1);
    return rest.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

// Splits a body into items, nested items ("Obj", "Ref", "List") reaching to their closing
// marker; a nested item whose marker is missing takes the rest of the text.
std::vector<std::string> bodyItems(const std::string& body) {
    std::vector<std::string> items;
    std::string rest = body;
    while (!rest.empty()) {
        const char stop = rest.compare(0, 3, "Obj") == 0    ? 'c'
                          : rest.compare(0, 3, "Ref") == 0  ? 'f'
                          : rest.compare(0, 4, "List") == 0 ? 't'
                                                            : 0;
        if (stop) {
            std::size_t at = 0;
            for (int colons = 0; colons < 3 && at != std::string::npos; ++colons) {
                at = rest.find(':', at);
                at = at == std::string::npos ? at : at + 1;
            }
            at = at == std::string::npos ? at : rest.find(stop, at);
            const std::size_t open = at == std::string::npos ? at : rest.find('{', at + 1);
            std::size_t end = std::string::npos;
            if (open != std::string::npos) {
                const std::string marker = "}" + rest.substr(at + 1, open - at - 1);
                const std::size_t close = rest.find(marker, open + 1);
                end = close == std::string::npos ? close : close + marker.size();
            }
            if (end == std::string::npos) {
                items.push_back(rest);
                break;
            }
            items.push_back(rest.substr(0, end));
            rest.erase(0, end);
            if (!rest.empty() && rest[0] == ';') {
                rest.erase(0, 1);
            }
            continue;
        }
        const std::size_t semicolon = rest.find(';');
        items.push_back(rest.substr(0, semicolon));
        rest = semicolon == std::string::npos ? std::string() : rest.substr(semicolon + 1);
    }
    return items;
}

std::size_t utf16Units(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) {
            units += c >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

// What an item puts, shared by descriptors and lists.
template <typename Target>
void putItem(const DescriptorSuites& s, const Item& item, Target&& target) {
    if (sameWord(item.type, "Int")) {
        if (const auto value = integerOf(item.value)) {
            target.integer(static_cast<int32>(static_cast<std::uint32_t>(*value)));
        }
    } else if (sameWord(item.type, "UnitFloat")) {
        if (const auto value = realOf(item.value)) {
            target.unitFloat(TextToTypeID(s, item.qualifier), *value);
        }
    } else if (sameWord(item.type, "Float")) {
        if (const auto value = realOf(item.value)) {
            target.real(*value);
        }
    } else if (sameWord(item.type, "Bool")) {
        if (const auto value = integerOf(item.value)) {
            target.boolean(*value != 0);
        }
    } else if (sameWord(item.type, "Enum")) {
        target.enumerated(TextToTypeID(s, item.qualifier), TextToTypeID(s, item.value));
    } else if (sameWord(item.type, "String")) {
        target.string(item.value.c_str());
    } else if (sameWord(item.type, "Obj")) {
        if (const auto body = nestedBody(item.value, "desc(")) {
            PIActionDescriptor object = DescriptorFromText(s, *body);
            if (object) {
                target.object(TextToTypeID(s, item.qualifier), object);
                s.descriptor->Free(object);
            }
        }
    } else if (sameWord(item.type, "Ref")) {
        if (const auto body = nestedBody(item.value, "ref(")) {
            PIActionReference reference = ReferenceFromText(s, *body);
            if (reference) {
                target.reference(reference);
                s.reference->Free(reference);
            }
        }
    } else if (sameWord(item.type, "List")) {
        if (const auto body = nestedBody(item.value, "list(")) {
            PIActionList list = ListFromText(s, *body);
            if (list) {
                target.list(list);
                s.list->Free(list);
            }
        }
    } else if (sameWord(item.type, "Class")) {
        target.classId(TextToTypeID(s, item.value));
    } else if (sameWord(item.type, "GClass")) {
        target.globalClass(TextToTypeID(s, item.value));
    } else if (sameWord(item.type, "Alias")) {
        if (Handle alias = AliasFromPath(s, item.value)) {
            target.alias(alias);
            s.handle->Dispose(alias);
        }
    }
}

struct DescriptorTarget {
    const DescriptorSuites& s;
    PIActionDescriptor d;
    DescriptorKeyID key;
    void integer(int32 v) { s.descriptor->PutInteger(d, key, v); }
    void unitFloat(std::uint32_t unit, double v) { s.descriptor->PutUnitFloat(d, key, unit, v); }
    void real(double v) { s.descriptor->PutFloat(d, key, v); }
    void boolean(bool v) { s.descriptor->PutBoolean(d, key, v); }
    void enumerated(std::uint32_t t, std::uint32_t v) { s.descriptor->PutEnumerated(d, key, t, v); }
    void string(const char* v) { s.descriptor->PutString(d, key, v); }
    void object(std::uint32_t c, PIActionDescriptor v) { s.descriptor->PutObject(d, key, c, v); }
    void reference(PIActionReference v) { s.descriptor->PutReference(d, key, v); }
    void list(PIActionList v) { s.descriptor->PutList(d, key, v); }
    void classId(std::uint32_t v) { s.descriptor->PutClass(d, key, v); }
    void globalClass(std::uint32_t v) { s.descriptor->PutGlobalClass(d, key, v); }
    void alias(Handle v) { s.descriptor->PutAlias(d, key, v); }
};

struct ListTarget {
    const DescriptorSuites& s;
    PIActionList l;
    void integer(int32 v) { s.list->PutInteger(l, v); }
    void unitFloat(std::uint32_t unit, double v) { s.list->PutUnitFloat(l, unit, v); }
    void real(double v) { s.list->PutFloat(l, v); }
    void boolean(bool v) { s.list->PutBoolean(l, v); }
    void enumerated(std::uint32_t t, std::uint32_t v) { s.list->PutEnumerated(l, t, v); }
    void string(const char* v) { s.list->PutString(l, v); }
    void object(std::uint32_t c, PIActionDescriptor v) { s.list->PutObject(l, c, v); }
    void reference(PIActionReference v) { s.list->PutReference(l, v); }
    void list(PIActionList v) { s.list->PutList(l, v); }
    void classId(std::uint32_t v) { s.list->PutClass(l, v); }
    void globalClass(std::uint32_t v) { s.list->PutGlobalClass(l, v); }
    void alias(Handle v) { s.list->PutAlias(l, v); }
};

}  // namespace

std::uint32_t TextToTypeID(const DescriptorSuites& s, const std::string& text) {
    const auto code = [](const std::string& four) {
        std::uint32_t id = 0;
        for (const char c : four) {
            id = (id << 8) | static_cast<unsigned char>(c & 0x80 ? '?' : c);
        }
        return id;
    };
    if (text.size() == 4 && text[0] != '"') {
        return code(text);
    }
    if (text.size() == 6 && text[0] == '\'' && text[5] == '\'') {
        return code(text.substr(1, 4));
    }
    std::string word = text;
    if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
        word = word.substr(1, word.size() - 2);
    }
    DescriptorClassID id = 0;
    if (!s.control || s.control->StringIDToTypeID(word.c_str(), &id) != 0) {
        return 0;
    }
    return id;
}

void PutDescriptorItem(const DescriptorSuites& s, PIActionDescriptor descriptor,
                       const std::string& text) {
    const Item item = split(text);
    putItem(s, item, DescriptorTarget{s, descriptor, TextToTypeID(s, item.key)});
}

void PutListItem(const DescriptorSuites& s, PIActionList list, const std::string& text) {
    putItem(s, split(text), ListTarget{s, list});
}

void PutReferenceElement(const DescriptorSuites& s, PIActionReference reference,
                         const std::string& text) {
    const Item e = split(text);
    const std::uint32_t desiredClass = TextToTypeID(s, e.key);
    if (sameWord(e.type, "Enum")) {
        s.reference->PutEnumerated(reference, desiredClass, TextToTypeID(s, e.qualifier),
                                   TextToTypeID(s, e.value));
    } else if (sameWord(e.type, "Prop")) {
        s.reference->PutProperty(reference, desiredClass, TextToTypeID(s, e.value));
    } else if (sameWord(e.type, "Class")) {
        s.reference->PutClass(reference, desiredClass);
    } else if (sameWord(e.type, "Indx")) {
        if (const auto value = integerOf(e.value)) {
            s.reference->PutIndex(reference, desiredClass, static_cast<uint32>(*value));
        }
    } else if (sameWord(e.type, "Offs")) {
        if (const auto value = integerOf(e.value)) {
            s.reference->PutOffset(reference, desiredClass,
                                   static_cast<int32>(static_cast<std::uint32_t>(*value)));
        }
    } else if (sameWord(e.type, "Name")) {
        s.reference->PutName(reference, desiredClass, e.value.c_str());
    }
}

PIActionDescriptor DescriptorFromText(const DescriptorSuites& s, const std::string& text) {
    PIActionDescriptor descriptor = nullptr;
    if (s.descriptor->Make(&descriptor) != 0 || !descriptor) {
        return nullptr;
    }
    for (const std::string& item : bodyItems(text)) {
        PutDescriptorItem(s, descriptor, item);
    }
    return descriptor;
}

PIActionList ListFromText(const DescriptorSuites& s, const std::string& text) {
    PIActionList list = nullptr;
    if (s.list->Make(&list) != 0 || !list) {
        return nullptr;
    }
    for (const std::string& item : bodyItems(text)) {
        PutListItem(s, list, item);
    }
    return list;
}

PIActionReference ReferenceFromText(const DescriptorSuites& s, const std::string& text) {
    PIActionReference reference = nullptr;
    if (s.reference->Make(&reference) != 0 || !reference) {
        return nullptr;
    }
    std::string rest = text;
    while (!rest.empty()) {
        const std::size_t semicolon = rest.find(';');
        PutReferenceElement(s, reference, rest.substr(0, semicolon));
        rest = semicolon == std::string::npos ? std::string() : rest.substr(semicolon + 1);
    }
    return reference;
}

Handle AliasFromPath(const DescriptorSuites& s, const std::string& text) {
    std::string path = text;
    if (path.size() >= 2 && path.front() == '"' && path.back() == '"') {
        path = path.substr(1, path.size() - 2);
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "/" : path.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
    struct stat status {};
    if (utf16Units(leaf) > kMaxLeafUnits || stat(folder.c_str(), &status) != 0 ||
        !S_ISDIR(status.st_mode) || !s.handle) {
        return nullptr;
    }
    // An alias here is a handle of the POSIX path in UTF-8 without a terminator.
    const std::string full = folder + leaf;
    Handle alias = s.handle->New(static_cast<int32>(full.size()));
    if (!alias) {
        return nullptr;
    }
    Ptr bytes = s.handle->Lock(alias, false);
    if (!bytes) {
        s.handle->Dispose(alias);
        return nullptr;
    }
    std::memcpy(bytes, full.data(), full.size());
    s.handle->Unlock(alias);
    return alias;
}
