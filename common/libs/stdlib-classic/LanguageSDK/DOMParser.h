#pragma once

#include "common/libs/stdlib-classic/LanguageSDK/DOMDocument.h"
#include "common/libs/stdlib-classic/LanguageSDK/expatpp/expatpp.h"

#include <cstddef>

namespace GUI_Common {

class DOMElement;

// Builds a document tree from a text buffer. Tabs and line breaks of character
// data are dropped; entities that the document's own type declaration defines
// are not expanded. Reusable: every parse starts afresh.
class DOMParser : public expatpp {
public:
    DOMParser();
    ~DOMParser() override;

    // A new document, or null when the text is not well-formed (reported on stderr).
    std::unique_ptr<DOMDocument> parseString(const std::string& text);
    std::unique_ptr<DOMDocument> parseData(const char* bytes, std::size_t length);

    void reset() override;
    void startElement(const char* name, const char** attributes) override;
    void endElement(const char* name) override;
    void charData(const char* text, int length) override;

private:
    std::unique_ptr<DOMDocument> mDocument;
    DOMElement* mCurrent = nullptr;
};

}  // namespace GUI_Common
