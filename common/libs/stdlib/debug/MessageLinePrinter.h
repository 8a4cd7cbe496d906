#pragma once

namespace lumo {
namespace debug {

// Levels of the colour-profile code's message lines.
enum MessageLineLevel { MlInfo = 0, MlWarning = 1, MlError = 2, MlFatal = 3 };

// Prints "[MM-DD hh:mm:ss file:line] LEVEL: text" to standard output. Returns
// false for a FATAL line: the caller must then fail its operation. The
// process is not ended, since it is the user's image editor.
bool printLogMessageLine(int level, const char* path, int line, const char* text);

}  // namespace debug
}  // namespace lumo
