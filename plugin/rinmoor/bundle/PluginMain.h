#pragma once

#include <cstdint>

#include "platform/hostapi/FilterRecord.h"

// Runs one host selector: 0 About, 1 Parameters, 2 Prepare, 3 Start, 4 Continue,
// 5 Finish; any other value answers -30100.
void PluginMain(short selector, FilterRecord* record, intptr_t* data, int16* result);

void doAbout();
void doParameters();
void doPrepare();
void doStart();
void doContinue();
void doFinish();
