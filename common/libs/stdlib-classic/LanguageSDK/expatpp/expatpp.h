#pragma once

#include <cstddef>

struct XML_ParserStruct;

// An object wrapper over one expat parser: expat's callbacks are routed to the
// virtual operations below, whose base versions do nothing.
class expatpp {
public:
    // With createNow, the parser is made at once; otherwise reset() must make it.
    explicit expatpp(bool createNow = true);
    virtual ~expatpp();

    expatpp(const expatpp&) = delete;
    expatpp& operator=(const expatpp&) = delete;

    // Frees the parser and makes a new one.
    virtual void reset();

    virtual void startElement(const char* name, const char** attributes);
    virtual void endElement(const char* name);
    virtual void charData(const char* text, int length);
    virtual void processingInstruction(const char* target, const char* data);
    virtual void defaultHandler(const char* text, int length);
    virtual int notStandaloneHandler();
    virtual void unparsedEntityDecl(const char* entityName, const char* base, const char* systemId,
                                    const char* publicId, const char* notationName);
    virtual void notationDecl(const char* notationName, const char* base, const char* systemId,
                              const char* publicId);
    virtual void startNamespace(const char* prefix, const char* uri);
    virtual void endNamespace(const char* prefix);

    // Frees the parser; none afterwards.
    void clear();

    // Parses `length` bytes as the final piece of the document; true on success.
    bool parseBuffer(const char* bytes, std::size_t length);
    XML_ParserStruct* parser() const { return mParser; }

    // Count of leading tab, line feed, carriage return and space characters.
    static int skipWhiteSpace(const char* text);
    // True for nothing, a lone line break (LF, CR or CRLF) or a run of spaces only.
    static bool emptyCharData(const char* text, int length);

protected:
    XML_ParserStruct* createParser();

    XML_ParserStruct* mParser = nullptr;
};
