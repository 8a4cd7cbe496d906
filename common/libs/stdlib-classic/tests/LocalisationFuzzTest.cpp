#include "common/libs/stdlib-classic/LanguageSDK/LanguageParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using GUI_Common::LanguageParser;

// Mutated localisation documents and composed keys, with a fixed seed: the
// reader must neither crash nor read out of bounds, whatever the bytes.
TEST(LocalisationFuzz, MutatedDocumentsAndKeys) {
    const std::string seed =
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><localization><key name=\"A\"><key name=\"B\">"
        "<language regioncode=\"en:us\">one &amp; two\\n%s %m</language></key>"
        "<language regioncode=\"en:us\">a</language></key><!-- c --></localization>";
    const char pieces[] = "<>/=\"'&;:%\\n@, \t\r\n\x00\xC3\xFFkeylanguage";
    std::mt19937 random(1234);
    testing::internal::CaptureStderr();
    for (int round = 0; round < 1500; ++round) {
        std::string text = seed;
        const int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    text.erase(at, 1 + random() % 4);
                    break;
                case 1:
                    text.insert(at, 1, pieces[random() % (sizeof(pieces) - 1)]);
                    break;
                default:
                    text[at] = static_cast<char>(random() & 0xFF);
                    break;
            }
        }
        LanguageParser parser("en", "us", round % 2 == 0);
        parser.addEntriesFromXml(text, "@M");
        parser.getStringForID("@M.A.B");
        parser.getStringForID("@'" + text.substr(0, 40) + "'," + text.substr(40, 20));
    }
    testing::internal::GetCapturedStderr();
    SUCCEED();
}
