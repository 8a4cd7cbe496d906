/*
 * Feeds damaged and odd catalogue texts to GettextParser::parseCatalogue and compares the entries
 * it yields. entriesOf copies a text into a buffer of its exact size, parses it and flattens the
 * catalogue to pairs, which one table of cases then compares with the expected ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/libs/stdlib/i18n/GettextParser.h"
#include "common/libs/stdlib/testing/LogCapture.h"

using lumo::i18n::GettextParser;

namespace {

typedef std::vector<std::pair<std::string, std::string>> Entries;

// The (text, first form) pairs that a catalogue text yields, read from an exactly sized copy
// so that any read past its end is caught by the address checks.
Entries entriesOf(const std::string& text) {
    std::vector<char> exact(text.begin(), text.end());
    GettextParser::Catalogue catalogue;
    // The buffer has no terminating zero, so the parser has to rely on the size alone.
    GettextParser::parseCatalogue(exact.data(), exact.size(), catalogue);
    Entries entries;
    for (const auto& entry : catalogue) {
        // at(0) throws for an entry without forms, so such an entry cannot slip through. The text
        // is the second half of the key.
        const GettextParser::String& form = entry.second.at(0);
        // Lengths are used throughout to keep zero bytes, and the copies outlive the buffer and
        // the catalogue.
        entries.emplace_back(std::string(entry.first.second.data(), entry.first.second.length()),
                             std::string(form.data(), form.length()));
    }
    return entries;
}

}  // namespace

TEST(PoBadInput, BrokenCataloguesYieldWhatTheyHoldAndNeverMore) {
    struct Case {
        const char* what;
        std::string text;
        Entries expected;
    };
    // The text has 43 bytes, and the cuts below count from there. Without the last 3 it ends after
    // an opening quote, so "b" gets an empty form; without the last 5 it ends after msgstr and "b"
    // is dropped. The first 27 bytes end after the second msgid.
    const std::string good = "msgid \"a\"\nmsgstr \"A\"\n\nmsgid \"b\"\nmsgstr \"B\"\n";
    // A string ends at its next quote, even an escaped one, or at the end of the line. A text
    // without forms stays pending and takes the next forms that follow. The case with zero bytes
    // gives its length of 24, as the literal would otherwise stop at the first zero.
    const Case cases[] = {
        {"whole", good, {{"a", "A"}, {"b", "B"}}},
        {"without final line feed", good.substr(0, good.size() - 1), {{"a", "A"}, {"b", "B"}}},
        {"cut inside a string", good.substr(0, good.size() - 3), {{"a", "A"}, {"b", ""}}},
        {"cut after a keyword", good.substr(0, good.size() - 5), {{"a", "A"}}},
        {"cut inside the second text", good.substr(0, 27), {{"a", "A"}}},
        {"only a keyword", "msgid", {}},
        {"keyword at the end", "msgid \"x\"\nmsgstr", {}},
        {"no quotes", "msgid x\nmsgstr y\n", {}},
        {"unclosed quotes", "msgid \"x\nmsgstr \"y\n", {{"x", "y"}}},
        {"escaped quote ends the string",
         "msgid \"say \\\"hi\\\"\"\nmsgstr \"s\"\n",
         {{"say ", "s"}}},
        {"trailing backslash", "msgid \"x\\\nmsgstr \"y\\", {{"x", "y"}}},
        {"text without forms takes the next ones",
         "msgid \"x\"\n\nmsgid \"y\"\nmsgstr \"Y\"\n",
         {{"x", "Y"}}},
        {"zero bytes",
         std::string("msgid \"a\0b\"\nmsgstr \"A\0\"\n", 24),
         {{std::string("a\0b", 3), std::string("A\0", 2)}}},
        {"carriage returns", "msgid \"a\"\r\nmsgstr \"A\"\r\n\r\n", {{"a", "A"}}},
        {"latin-1 bytes pass through",
         "msgid \"caf\xE9\"\nmsgstr \"Caf\xE9\"\n",
         {{"caf\xE9", "Caf\xE9"}}},
        {"UTF-16", std::string("m\0s\0g\0i\0d\0", 10), {}},
        {"only line feeds", std::string(100000, '\n'), {}},
        {"one huge line", "msgid \"" + std::string(1 << 20, 'x'), {}},
        {"empty", "", {}},
    };
    // The lines caught here are not checked; what gets logged for broken input is left open.
    LogCapture quiet;
    for (const Case& c : cases) {
        EXPECT_EQ(entriesOf(c.text), c.expected) << c.what;
    }
}
