#pragma once

#include <string>

#include "platform/bundle/Bundle.h"
#include "platform/hostapi/ActionSuites.h"
#include "platform/hostapi/Entry.h"

namespace orvane::host {

/// The entry a bundle's Info.plist names (filterMain or plugin_main); throws
/// std::runtime_error when the plist names none, another one, or one the bundle lacks.
FilterEntryProc loadEntry(bundle::Bundle& bundle);

/// Calls the entry with a fresh result of 0 and returns the result. A plug-in that crashes
/// during the call ends the process with a message naming the call and exit status 3; an
/// exception out of the entry is a breach of the interface, recorded with the current
/// HostServices (thrown as RunError, status 2, when none is current).
int16 callEntry(FilterEntryProc entry, int16 selector, void* record, intptr_t* data);

/// The three-argument entry of a bundle of the kind "automation" (actionMain or
/// plugin_main, as its Info.plist names); throws std::runtime_error as `loadEntry` does.
AutomationEntryProc loadAutomationEntry(bundle::Bundle& bundle);
/// Calls an automation entry, or a notifier, under the same crash report as `callEntry`.
SPErr callAutomation(AutomationEntryProc entry, const char* caller, const char* selector,
                     void* message);
void callNotifier(PIEventNotifierProc notifier, DescriptorEventID event,
                  PIActionDescriptor descriptor, PIDialogPlayOptions options, void* data);

const char* selectorName(int16 selector);
/// For a cancelled About or Start without a display: that a plug-in whose window toolkit
/// needs one cannot start, and how to give it one; else empty.
std::string toolkitHint(int16 selector, int result);
/// What a host result code means, for messages.
const char* resultMeaning(int result);

}  // namespace orvane::host
