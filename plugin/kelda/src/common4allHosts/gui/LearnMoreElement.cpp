/*
 * Maps a section of the merge workflow to its help topic text.
 */
#include "plugin/kelda/src/common4allHosts/gui/LearnMoreElement.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::kelda {

text::FastString<char> learnMoreTopic(LearnMoreType type) {
    using String = text::FastString<char>;
    // There is no default case, so an unlisted value such as 4 falls through to the report below.
    switch (type) {
        case LearnMoreMerge:
            return String("merge");
        case LearnMoreAlignment:
            return String("alignment");
        case LearnMoreGhostReduction:
            return String("ghostreduction");
        case LearnMoreCACorrection:
            return String("cacorrection");
    }
    LUMO_FAIL("0");
    return String();
}

}  // namespace lumo::kelda
