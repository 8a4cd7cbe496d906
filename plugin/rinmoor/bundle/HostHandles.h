#pragma once

#include "plugin/rinmoor/bundle/PluginGlobals.h"

// The data handle, the parameter handle and the scripting descriptor of the
// noise plug-in. All work on the globals and report through *gResult.
void createDataHandle();
// Opens the parameter store over the host's parameter handle and locks the data
// handle into gData: -30100 without a parameter handle or data word, -108 when
// the data handle cannot be locked.
void lockHandles();
// Unlocks the data handle and deletes the store, which writes the parameters
// back unless it was detached.
void unlockHandles();
void initData();
// Reads the played descriptor ("AuLd", "dRes" and the parameter keys) once and
// disposes of it.
void initDataAndParameters2(bool created, bool showDialog);
// Writes "dRes", "AuLd" and the bound parameters into a new descriptor.
int WriteScriptParameters(_Data* data);
// The descriptor form of a result, as Finish records it.
int32_t DescriptorResult(int32_t dialogResult, bool scripted);
