// The web addresses: fixed pages, and the interface language encoded into the
// statistics page's query.
#include <gtest/gtest.h>

#include "classic/panels/ScreenSupport.h"
#include "classic/panels/URLGenerator.h"
#include "classic/panels/tests/ScreenTesting.h"

namespace url_generator_test {

using panels_screen_testing::Texts;

TEST(URLGenerator, FixedPagesAndTheLanguageInTheQuery) {
    EXPECT_EQ(URLGenerator::GetOnlineHelpURL().str(), "http://www.corvia-products.com/help/rmr2");
    EXPECT_EQ(URLGenerator::GetMLW2PromoURL().str(), "http://www.corvia.com/orvane");
    const std::string english = URLGenerator::GetInstrumentationInfoURL().str();
    EXPECT_EQ(english, "https://support.corvia.com/orvane/answer/6090708?hl=en&ref_topic=3001406");
    lumo::text::FastString<char> first = URLGenerator::GetInstrumentationInfoURL();
    const lumo::text::FastString<char> second = URLGenerator::GetInstrumentationInfoURL();
    first = lumo::text::FastString<char>("changed");
    EXPECT_EQ(second.str(), english);

    // A language that is not a plain code cannot reach the query's syntax.
    Texts texts("@Rinmoor2", "", "x y&ref=1");
    ASSERT_EQ(Translation::GetLanguage(), "x y&ref=1");
    EXPECT_EQ(URLGenerator::GetInstrumentationInfoURL().str(),
              "https://support.corvia.com/orvane/answer/6090708?hl=x%20y%26ref%3D1"
              "&ref_topic=3001406");
}

TEST(ScreenSupport, KeyPrefixesBeginWithAtAndEndWithAPoint) {
    for (const auto& c : {std::make_pair("Rinmoor2", "@Rinmoor2."), std::make_pair("@A", "@A."),
                          std::make_pair("B.", "@B."), std::make_pair("", "@.")}) {
        EXPECT_EQ(NormalisedKeyPrefix(c.first), c.second) << c.first;
    }
}

}  // namespace url_generator_test
