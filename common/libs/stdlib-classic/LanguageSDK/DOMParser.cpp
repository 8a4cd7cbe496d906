#include "common/libs/stdlib-classic/LanguageSDK/DOMParser.h"

#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"

#include <expat.h>

#include <iostream>

namespace GUI_Common {

DOMParser::DOMParser() : expatpp(false) {}

DOMParser::~DOMParser() = default;

void DOMParser::reset() {
    expatpp::reset();
    mDocument.reset();
    mCurrent = nullptr;
}

std::unique_ptr<DOMDocument> DOMParser::parseString(const std::string& text) {
    return parseData(text.data(), text.size());
}

std::unique_ptr<DOMDocument> DOMParser::parseData(const char* bytes, std::size_t length) {
    reset();
    if (mParser == nullptr) {
        return nullptr;
    }
    if (parseBuffer(bytes, length)) {
        mCurrent = nullptr;
        return std::move(mDocument);
    }
    std::cerr << "parseData"
              << " - parser error   :" << XML_ErrorString(XML_GetErrorCode(mParser)) << '\n';
    std::cerr << "parseData"
              << " - stopped at line:" << XML_GetCurrentLineNumber(mParser)
              << " column:" << XML_GetCurrentColumnNumber(mParser)
              << " bytes:" << XML_GetCurrentByteIndex(mParser) << '\n';
    mCurrent = nullptr;
    mDocument.reset();
    return nullptr;
}

void DOMParser::startElement(const char* name, const char** attributes) {
    DOMElement* element = nullptr;
    if (!mDocument) {
        auto root = std::make_unique<DOMElement>(nullptr, name);
        element = root.get();
        mDocument = std::make_unique<DOMDocument>(std::move(root));
    } else if (mCurrent != nullptr) {
        auto child = std::make_unique<DOMElement>(mCurrent, name);
        element = child.get();
        mCurrent->addChild(std::move(child));
    } else {
        return;
    }
    for (const char** pair = attributes; pair != nullptr && pair[0] != nullptr; pair += 2) {
        element->addAttribute(std::make_unique<DOMAttribute>(element, pair[0], pair[1]));
    }
    mCurrent = element;
}

void DOMParser::endElement(const char*) {
    if (mCurrent != nullptr) {
        mCurrent = dynamic_cast<DOMElement*>(mCurrent->parentNode());
    }
}

void DOMParser::charData(const char* text, int length) {
    if (mCurrent == nullptr) {
        return;
    }
    std::string kept;
    kept.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        if (text[i] != '\t' && text[i] != '\n' && text[i] != '\r') {
            kept.push_back(text[i]);
        }
    }
    if (!kept.empty()) {
        mCurrent->addTextContent(kept);
    }
}

}  // namespace GUI_Common
