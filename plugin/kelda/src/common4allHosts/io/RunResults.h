#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::kelda {

// Writes the run-results file that a host starting the product on files reads for the outcome:
// "result=abort", or "result=ok", "reimport=yes|no", "stack=yes|no" and "filename=" with the
// result's path, one a line, no line feed after the last. The text goes into a new file beside
// the target (owner read and write only) and replaces it only once written whole, so the host
// never reads a short file. Throws lumo::Exception when the file cannot be written; the
// target is then left as it was.
void writeRunResults(const text::FastString<char>& path, const text::FastString<char>& fileName,
                     bool abort, bool reimport, bool stack);

}  // namespace lumo::kelda
