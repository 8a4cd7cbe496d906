#pragma once

#include <memory>

// The usage statistics of a Start call, through the running application
// object: starts the sending thread and returns what joins it when released
// (nothing without an application object).
std::shared_ptr<void> BeginStatistics();
// Counts the filter run ("HostPhotoshop") and the system's metrics.
void CountFilterRun();
