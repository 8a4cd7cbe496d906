#pragma once
// The sections of the merge workflow whose learn-more elements open the online help.

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::kelda {

enum LearnMoreType : int {
    LearnMoreMerge = 0,
    LearnMoreAlignment = 1,
    LearnMoreGhostReduction = 2,
    LearnMoreCACorrection = 3,
};

// "merge", "alignment", "ghostreduction" or "cacorrection"; any other value is reported and
// gives an empty text.
text::FastString<char> learnMoreTopic(LearnMoreType type);

}  // namespace lumo::kelda
