#pragma once

#include "common/libs/stdlib/debug/LapStopwatch.h"

// Per-thread timers: each thread has one stopwatch, made on its first start and kept for the
// process. Nested starts on one thread restart the same stopwatch.

// Starts the calling thread's stopwatch and returns it.
LapStopwatch* startThreadTimer();
// Stops it and returns the last lap in milliseconds; 0 on a thread that never started one.
double stopThreadTimer();
