/*
 * Checks the help topic of every section, and that a value outside the enumeration is reported and
 * yields an empty text.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/kelda/src/common4allHosts/gui/LearnMoreElement.h"

namespace {

using namespace lumo::kelda;

TEST(LearnMoreElement, EachSectionHasItsTopic) {
    struct Case {
        LearnMoreType type;
        const char* topic;
    };
    for (const Case& c : {Case{LearnMoreMerge, "merge"}, Case{LearnMoreAlignment, "alignment"},
                          Case{LearnMoreGhostReduction, "ghostreduction"},
                          Case{LearnMoreCACorrection, "cacorrection"}}) {
        const auto t = learnMoreTopic(c.type);
        EXPECT_EQ(std::string(t.data(), t.length()), c.topic);
    }
    ::LogCapture log;
    // The enumeration has a fixed underlying type, so casting 4, one past the last section, is
    // well defined.
    EXPECT_TRUE(learnMoreTopic(LearnMoreType(4)).empty());
    EXPECT_EQ(log.count("assertion failed"), 1);
}

}  // namespace
