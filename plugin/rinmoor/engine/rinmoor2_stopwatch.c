/* The stage stopwatch of the denoise driver. The engine has no clock source, so every
 * lap reads 0. */
#include <stdio.h>

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

/* Measures laps as differences of a tick count and prints them in a fixed-width line. A watch must
   be started before it is stopped, and its total must be zeroed by the caller, since starting sets
   only the start tick. */
uint64_t rinmoor2_stopwatch_currentTicks(void) {
    return 0;
}

void rinmoor2_stopwatch_assertInitialized(void) {}

void rinmoor2_stopwatch_start(rinmoor2_Stopwatch* watch) {
    watch->start = rinmoor2_stopwatch_currentTicks();
}

void rinmoor2_stopwatch_stop(rinmoor2_Stopwatch* watch) {
    watch->lastLap = rinmoor2_stopwatch_currentTicks() - watch->start;
    watch->total += watch->lastLap;
}

double rinmoor2_stopwatch_lastLapMillis(const rinmoor2_Stopwatch* watch) {
    return (double)watch->lastLap * 1000.0;
}

double rinmoor2_stopwatch_totalMillis(const rinmoor2_Stopwatch* watch) {
    return (double)watch->total * 1000.0;
}

void rinmoor2_stopwatch_printLine(const char* text, double millis) {
    printf("STOPWATCH %-25s %5d\n", text, (int)millis);
    fflush(stdout);
}

void rinmoor2_takeLapAndPrint(const char* text, rinmoor2_Stopwatch* watch) {
    /* Stopping stores the lap before the restart moves the start tick, so the finished lap can
       still be printed afterwards. */
    rinmoor2_stopwatch_stop(watch);
    rinmoor2_stopwatch_start(watch);
    rinmoor2_stopwatch_printLine(text, rinmoor2_stopwatch_lastLapMillis(watch));
}
