#pragma once

#include <cstddef>
#include <string>

// One text built into the application: its key path under the document's prefix and its
// English text.
struct BuiltInText {
    const char* key;
    const char* english;
};

// A set of built-in texts under one prefix.
struct BuiltInTextSet {
    const char* prefix;  // "@VUZUzaz" or "@CommonCtrl"
    const BuiltInText* texts;
    std::size_t count;
    bool byteOrderMark;  // the document starts with a UTF-8 byte-order mark
};

// The host window's and its dialogs' texts, and the shared controls' texts.
extern const BuiltInTextSet kHostWindowTextSet;
extern const BuiltInTextSet kCommonControlTextSet;

// The language codes ("language:region") the built-in documents carry a text for.
extern const char* const kBuiltInLanguageCodes[];
extern const std::size_t kBuiltInLanguageCount;

// The localisation document of a set: every key with one text per language code. A
// language without a text of its own carries the English one, so that every key resolves
// in every language.
std::string BuiltInDocument(const BuiltInTextSet& set);
