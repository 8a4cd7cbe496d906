#pragma once

#include <string>

// Says something the user must know of a run without dialog: into the log, and on the error
// output as "Rinmoor 2: TEXT", since no window shows it.
void WarnUser(const std::string& text);
