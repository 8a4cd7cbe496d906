/*
 * Forwards the events of one expat parser to an object's virtual methods. Each parser carries a
 * pointer to its handler as user data, and small free functions turn that pointer back into the
 * object and call the matching method. A subclass overrides what it needs and feeds a whole
 * document through parseBuffer(). A parser takes one document, so reset() must come before the
 * next.
 */
#include "common/libs/stdlib-classic/LanguageSDK/expatpp/expatpp.h"

#include <expat.h>

#include <algorithm>
#include <climits>

namespace {

expatpp* handlerOf(void* userData) {
    return static_cast<expatpp*>(userData);
}

void XMLCALL startElementCallback(void* userData, const XML_Char* name, const XML_Char** atts) {
    handlerOf(userData)->startElement(name, atts);
}

void XMLCALL endElementCallback(void* userData, const XML_Char* name) {
    handlerOf(userData)->endElement(name);
}

void XMLCALL charDataCallback(void* userData, const XML_Char* text, int length) {
    handlerOf(userData)->charData(text, length);
}

void XMLCALL processingInstructionCallback(void* userData, const XML_Char* target,
                                           const XML_Char* data) {
    handlerOf(userData)->processingInstruction(target, data);
}

void XMLCALL defaultCallback(void* userData, const XML_Char* text, int length) {
    handlerOf(userData)->defaultHandler(text, length);
}

void XMLCALL unparsedEntityDeclCallback(void* userData, const XML_Char* entityName,
                                        const XML_Char* base, const XML_Char* systemId,
                                        const XML_Char* publicId, const XML_Char* notationName) {
    handlerOf(userData)->unparsedEntityDecl(entityName, base, systemId, publicId, notationName);
}

void XMLCALL notationDeclCallback(void* userData, const XML_Char* notationName,
                                  const XML_Char* base, const XML_Char* systemId,
                                  const XML_Char* publicId) {
    handlerOf(userData)->notationDecl(notationName, base, systemId, publicId);
}

// expat reads the result as permission to go on; 0 stops the parse with an error.
int XMLCALL notStandaloneCallback(void* userData) {
    return handlerOf(userData)->notStandaloneHandler();
}

void XMLCALL startNamespaceCallback(void* userData, const XML_Char* prefix, const XML_Char* uri) {
    handlerOf(userData)->startNamespace(prefix, uri);
}

void XMLCALL endNamespaceCallback(void* userData, const XML_Char* prefix) {
    handlerOf(userData)->endNamespace(prefix);
}

}  // namespace

expatpp::expatpp(bool createNow) {
    if (createNow) {
        mParser = createParser();
    }
}

expatpp::~expatpp() {
    clear();
}

XML_ParserStruct* expatpp::createParser() {
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (parser == nullptr) {
        return nullptr;
    }
    // The parser keeps this address, so the object must stay where it is while the parser lives.
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, startElementCallback, endElementCallback);
    XML_SetCharacterDataHandler(parser, charDataCallback);
    XML_SetProcessingInstructionHandler(parser, processingInstructionCallback);
    // Set this way, the default handler also stops expat from expanding internal general entities;
    // their references arrive at defaultHandler() unexpanded.
    XML_SetDefaultHandler(parser, defaultCallback);
    XML_SetUnparsedEntityDeclHandler(parser, unparsedEntityDeclCallback);
    XML_SetNotationDeclHandler(parser, notationDeclCallback);
    XML_SetNotStandaloneHandler(parser, notStandaloneCallback);
    XML_SetNamespaceDeclHandler(parser, startNamespaceCallback, endNamespaceCallback);
    return parser;
}

void expatpp::clear() {
    if (mParser != nullptr) {
        XML_ParserFree(mParser);
        mParser = nullptr;
    }
}

// If no new parser can be made, mParser stays null and parseBuffer() returns false.
void expatpp::reset() {
    clear();
    mParser = createParser();
}

bool expatpp::parseBuffer(const char* bytes, std::size_t length) {
    if (mParser == nullptr) {
        return false;
    }
    // expat takes an int length; a larger buffer goes in several pieces.
    while (length > static_cast<std::size_t>(INT_MAX)) {
        if (XML_Parse(mParser, bytes, INT_MAX, XML_FALSE) != XML_STATUS_OK) {
            return false;
        }
        bytes += INT_MAX;
        length -= INT_MAX;
    }
    // The last piece is marked final even when it is empty, so that expat reports an unfinished
    // document. With 3000000000 bytes, 2147483647 go in the loop and 852516353 here.
    return XML_Parse(mParser, bytes, static_cast<int>(length), XML_TRUE) == XML_STATUS_OK;
}

void expatpp::startElement(const char*, const char**) {}
void expatpp::endElement(const char*) {}
void expatpp::charData(const char*, int) {}
void expatpp::processingInstruction(const char*, const char*) {}
void expatpp::defaultHandler(const char*, int) {}
// Unless overridden, this refuses a document that has an external subset or a parameter entity
// reference and is not declared standalone.
int expatpp::notStandaloneHandler() {
    return 0;
}
void expatpp::unparsedEntityDecl(const char*, const char*, const char*, const char*, const char*) {}
void expatpp::notationDecl(const char*, const char*, const char*, const char*) {}
void expatpp::startNamespace(const char*, const char*) {}
void expatpp::endNamespace(const char*) {}

// Needs text that ends in NUL, which stops the count; the pieces passed to charData() have a
// length and no such end.
int expatpp::skipWhiteSpace(const char* text) {
    int count = 0;
    while (text[count] == '\t' || text[count] == '\n' || text[count] == '\r' ||
           text[count] == ' ') {
        ++count;
    }
    return count;
}

// The cases do not mix: two spaces are empty, but a tab, two line feeds or a space followed by a
// line feed are not. A length of 0 never reads the text.
bool expatpp::emptyCharData(const char* text, int length) {
    if (length == 0) {
        return true;
    }
    if (length == 1 && (text[0] == '\n' || text[0] == '\r')) {
        return true;
    }
    if (length == 2 && text[0] == '\r' && text[1] == '\n') {
        return true;
    }
    return std::all_of(text, text + length, [](char c) { return c == ' '; });
}
