#include "platform/bundle/PropertyList.h"

#include <expat.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace orvane::bundle {
namespace {

constexpr std::size_t kMaxPlistBytes = 1 << 20;

// Walks plist > dict > (key value)*; everything deeper than the root dictionary's values
// is skipped.
struct Parser {
    std::map<std::string, std::string> values;
    std::string error;
    int depth = 0;
    bool sawRoot = false;
    std::string element;  // the depth-3 element being read
    std::string text;
    std::string pendingKey;
    bool haveKey = false;

    void fail(const std::string& message) {
        if (error.empty()) {
            error = message;
        }
    }

    void start(const char* name) {
        ++depth;
        if (depth == 1) {
            if (std::strcmp(name, "plist") != 0) {
                fail("the root element is <" + std::string(name) + ">, not <plist>");
            }
        } else if (depth == 2) {
            if (std::strcmp(name, "dict") != 0 || sawRoot) {
                fail("the property list does not hold one top-level <dict>");
            }
            sawRoot = true;
        } else if (depth == 3) {
            element = name;
            text.clear();
            if (element != "key" && !haveKey) {
                fail("a <" + element + "> value without a <key>");
            }
        }
    }

    void end() {
        if (depth == 3) {
            if (element == "key") {
                if (haveKey) {
                    fail("the key \"" + pendingKey + "\" has no value");
                }
                if (values.count(text)) {
                    fail("the key \"" + text + "\" appears twice");
                }
                pendingKey = text;
                haveKey = true;
            } else {
                if (element == "true" || element == "false") {
                    values[pendingKey] = element;
                } else if (element != "array" && element != "dict") {
                    values[pendingKey] = text;
                }
                haveKey = false;
            }
        }
        --depth;
    }

    void characters(const char* data, int length) {
        if (depth == 3) {
            text.append(data, static_cast<std::size_t>(length));
        }
    }
};

void XMLCALL onStart(void* user, const XML_Char* name, const XML_Char**) {
    static_cast<Parser*>(user)->start(name);
}
void XMLCALL onEnd(void* user, const XML_Char*) {
    static_cast<Parser*>(user)->end();
}
void XMLCALL onText(void* user, const XML_Char* data, int length) {
    static_cast<Parser*>(user)->characters(data, length);
}

}  // namespace

PropertyList PropertyList::parse(const std::string& xml) {
    if (xml.size() > kMaxPlistBytes) {
        throw std::runtime_error("the property list is larger than 1 MiB");
    }
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate("UTF-8"), &XML_ParserFree);
    if (!parser) {
        throw std::bad_alloc();
    }
    Parser state;
    XML_SetUserData(parser.get(), &state);
    XML_SetElementHandler(parser.get(), onStart, onEnd);
    XML_SetCharacterDataHandler(parser.get(), onText);
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) ==
        XML_STATUS_ERROR) {
        std::ostringstream message;
        message << "malformed XML at line " << XML_GetCurrentLineNumber(parser.get()) << ": "
                << XML_ErrorString(XML_GetErrorCode(parser.get()));
        throw std::runtime_error(message.str());
    }
    if (!state.sawRoot) {
        state.fail("the property list has no top-level <dict>");
    }
    if (state.haveKey) {
        state.fail("the key \"" + state.pendingKey + "\" has no value");
    }
    if (!state.error.empty()) {
        throw std::runtime_error(state.error);
    }
    PropertyList list;
    list._values = std::move(state.values);
    return list;
}

PropertyList PropertyList::load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(path + ": cannot be opened");
    }
    std::string xml;
    char buffer[65536];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        xml.append(buffer, static_cast<std::size_t>(file.gcount()));
        if (xml.size() > kMaxPlistBytes) {
            throw std::runtime_error(path + ": the property list is larger than 1 MiB");
        }
    }
    try {
        return parse(xml);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

std::string PropertyList::value(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::string() : it->second;
}

}  // namespace orvane::bundle
