#pragma once

#include <signal.h>

#include <string>

#include "platform/crash/Faultline.h"

// The fatal-signal handler and the state it reads, all prepared before a crash: fixed buffers
// of paths and texts, so that the handler needs no allocation, no lock and no formatting
// library.
namespace crash {

// Where the report goes and the lines that head it; false when the path does not fit.
bool prepareReport(const std::string& reportPath, const std::string& head);
void setCallback(FaultlineFilterCallback callback, void* context);
// Prepares the copy of `source` into the report's folder under its own name.
bool addAttachment(const char* source);
void clearReport();

// Writes the report and the copies, then lets the signal take its default course.
void handleSignal(int signal, siginfo_t* info, void* context);

}  // namespace crash
