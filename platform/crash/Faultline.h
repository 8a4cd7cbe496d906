#pragma once

#include <map>
#include <string>

// The crash-report framework as the products set it up. One instance per process: it catches
// the fatal signals, writes a report into its minidump location and copies the attached files
// there. Reports stay on this machine.

typedef std::map<std::string, std::string> FaultlineParameters;
struct FaultlineInstance;
typedef FaultlineInstance* FaultlineRef;

// Called on the crashing thread before the report is written, with the signal, its code and the
// thread's kernel id; only async-signal-safe work belongs here. False writes no report.
typedef bool (*FaultlineFilterCallback)(int exceptionType, int exceptionCode,
                                        unsigned int crashedThread, void* context);

// The name of the report inside the minidump location.
extern const char* const kFaultlineReportName;

// Null when the parameters name no existing absolute "FaultlineMinidumpLocation", when another
// instance is alive, or when an out-of-process start ("FaultlineInProcess" not "yes") finds no
// program at "FaultlineInspectorLocation". "FaultlineProduct" and "FaultlineVersion" head the
// report.
FaultlineRef FaultlineCreate(const FaultlineParameters& parameters);
void FaultlineSetFilterCallback(FaultlineRef faultline, FaultlineFilterCallback callback,
                                void* context);
// Names a file to copy into the report folder at a crash; false when it cannot be attached
// (no name, too many files, a path too long).
bool FaultlineAddLogFile(FaultlineRef faultline, const char* path);
// Removes the handler and restores the signal actions it replaced.
void FaultlineRelease(FaultlineRef faultline);
