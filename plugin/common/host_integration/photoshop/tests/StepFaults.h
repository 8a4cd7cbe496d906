/*
 * Puts counting wrappers between a plug-in and the host's action suites. faultyBasicSuite returns
 * a copy of the host's basic suite whose acquire and release go through the functions here;
 * acquireSuite asks the host first, then swaps an action suite for a table built by `hook`.
 * Wrapped entries consult StepFaults before they call the real table. That state is static and
 * shared by all the suites, so call `reset` before each run whose counts or logs matter.
 */
#pragma once

// A basic suite in front of the host's that hands out the action suites with every step of the
// host actions counted: the call numbered `failAt` answers `code` instead of reaching the host
// (as a busy host answers -25922), and each play is recorded with its descriptor. Acquiring the
// suite named `refused` fails. Used in-process by the tests and by the test automation bundle.
#include <functional>
#include <string>
#include <vector>

#include "platform/hostapi/ActionSuites.h"

namespace photoshop_step_faults {

struct StepFaults {
    static inline int failAt = 0;  // 0: none
    static inline SPErr code = 0;
    static inline int calls = 0;
    static inline std::string refused;
    static inline std::vector<std::string> acquired;
    static inline std::vector<std::string> released;
    // How a played descriptor is written down (the event's code alone when unset).
    static inline std::function<std::string(DescriptorEventID, PIActionDescriptor)> describePlay;
    static inline std::vector<std::string> plays;
    static inline SPBasicSuite* host = nullptr;

    // One pointer and one table per suite type: `real` is what the host handed out, `hooked` the
    // altered copy given to the caller. Both are static, so a table pointer stays valid after
    // acquireSuite returns.
    template <typename Table>
    static inline const Table* real = nullptr;
    template <typename Table>
    static inline Table hooked{};

    // Leaves `describePlay`, `host` and the tables as they are; a describer set for one run stays
    // in force for the next.
    static void reset(int failAtStep = 0, SPErr failCode = 0) {
        failAt = failAtStep;
        code = failCode;
        calls = 0;
        refused.clear();
        acquired.clear();
        released.clear();
        plays.clear();
    }
    // Counts from 1, so a `failAt` of 0 does not match the first call. Just one call fails: with
    // `failAt` 3, calls 1 and 2 reach the host, 3 answers `code`, and 4 reaches the host again.
    static bool trip() { return ++calls == failAt; }
};

template <auto Member>
struct Hook;

// Matches a table entry that is a function pointer returning SPErr and takes its argument types
// from it, so `call` has the signature the entry needs. Each entry gets its own function, as the C
// table offers no place for extra data.
template <typename Table, typename... A, SPErr (*Table::*Member)(A...)>
struct Hook<Member> {
    static SPErr call(A... a) {
        if (StepFaults::trip()) {
            return StepFaults::code;
        }
        return (StepFaults::real<Table>->*Member)(a...);
    }
};

inline SPErr recordedPlay(PIActionDescriptor* result, DescriptorEventID event,
                          PIActionDescriptor descriptor, PIDialogPlayOptions options) {
    if (StepFaults::trip()) {
        return StepFaults::code;
    }
    // Written before the host plays, so a play that the host itself rejects is still listed, while
    // one failed by `trip` is not.
    StepFaults::plays.push_back(StepFaults::describePlay
                                    ? StepFaults::describePlay(event, descriptor)
                                    : std::to_string(event));
    return StepFaults::real<PSActionControlProcs>->Play(result, event, descriptor, options);
}

// Expects a local table named `t` where it is used.
#define PHOTOSHOP_HOOK(table, field) t.field = Hook<&table::field>::call

template <typename Table>
const void* hook(const void* suite);

template <>
inline const void* hook<PSActionDescriptorProcs>(const void* suite) {
    using T = PSActionDescriptorProcs;
    StepFaults::real<T> = static_cast<const T*>(suite);
    T& t = StepFaults::hooked<T>;
    // The full copy must come before the hooks, which it would otherwise overwrite. Entries not
    // hooked below keep the host's function and are not counted as steps.
    t = *StepFaults::real<T>;
    PHOTOSHOP_HOOK(T, Make);
    PHOTOSHOP_HOOK(T, HasKey);
    PHOTOSHOP_HOOK(T, PutInteger);
    PHOTOSHOP_HOOK(T, PutFloat);
    PHOTOSHOP_HOOK(T, PutUnitFloat);
    PHOTOSHOP_HOOK(T, PutString);
    PHOTOSHOP_HOOK(T, PutBoolean);
    PHOTOSHOP_HOOK(T, PutObject);
    PHOTOSHOP_HOOK(T, PutEnumerated);
    PHOTOSHOP_HOOK(T, PutReference);
    PHOTOSHOP_HOOK(T, PutClass);
    PHOTOSHOP_HOOK(T, PutAlias);
    PHOTOSHOP_HOOK(T, PutZString);
    PHOTOSHOP_HOOK(T, GetInteger);
    PHOTOSHOP_HOOK(T, GetUnitFloat);
    PHOTOSHOP_HOOK(T, GetBoolean);
    PHOTOSHOP_HOOK(T, GetObject);
    PHOTOSHOP_HOOK(T, GetEnumerated);
    PHOTOSHOP_HOOK(T, GetAlias);
    PHOTOSHOP_HOOK(T, GetZString);
    return &t;
}

template <>
inline const void* hook<PSActionReferenceProcs>(const void* suite) {
    using T = PSActionReferenceProcs;
    StepFaults::real<T> = static_cast<const T*>(suite);
    T& t = StepFaults::hooked<T>;
    t = *StepFaults::real<T>;
    PHOTOSHOP_HOOK(T, Make);
    PHOTOSHOP_HOOK(T, PutName);
    PHOTOSHOP_HOOK(T, PutIndex);
    PHOTOSHOP_HOOK(T, PutOffset);
    PHOTOSHOP_HOOK(T, PutEnumerated);
    PHOTOSHOP_HOOK(T, PutProperty);
    PHOTOSHOP_HOOK(T, PutClass);
    PHOTOSHOP_HOOK(T, PutNameZString);
    return &t;
}

template <>
inline const void* hook<PSActionControlProcs>(const void* suite) {
    using T = PSActionControlProcs;
    StepFaults::real<T> = static_cast<const T*>(suite);
    T& t = StepFaults::hooked<T>;
    t = *StepFaults::real<T>;
    // Play gets its own wrapper because it must also log the event; it shares the step count with
    // the other entries.
    t.Play = recordedPlay;
    PHOTOSHOP_HOOK(T, Get);
    PHOTOSHOP_HOOK(T, StringIDToTypeID);
    return &t;
}

#undef PHOTOSHOP_HOOK

inline SPErr acquireSuite(const char* name, int32 version, const void** suite) {
    // Logged before the outcome is known, so refused and failed requests appear in `acquired` too.
    StepFaults::acquired.push_back(name);
    if (StepFaults::refused == name) {
        return kSPSuiteNotFoundError;
    }
    const SPErr answer = StepFaults::host->AcquireSuite(name, version, suite);
    if (answer != 0) {
        return answer;
    }
    // A std::string makes the comparisons below go by text instead of by pointer. Suites with
    // other names pass through unchanged.
    const std::string n = name;
    if (n == kPSActionDescriptorSuite) {
        *suite = hook<PSActionDescriptorProcs>(*suite);
    } else if (n == kPSActionReferenceSuite) {
        *suite = hook<PSActionReferenceProcs>(*suite);
    } else if (n == kPSActionControlSuite) {
        *suite = hook<PSActionControlProcs>(*suite);
    }
    return 0;
}

inline SPErr releaseSuite(const char* name, int32 version) {
    StepFaults::released.push_back(name);
    return StepFaults::host->ReleaseSuite(name, version);
}

// The basic suite in front of `host`'s.
inline SPBasicSuite* faultyBasicSuite(SPBasicSuite* host) {
    // Static, so the returned pointer outlives the call; a second call rewrites the same suite.
    // `host` must not be a suite returned from here, or acquireSuite would end up calling itself.
    static SPBasicSuite basic;
    StepFaults::host = host;
    basic = *host;
    basic.AcquireSuite = acquireSuite;
    basic.ReleaseSuite = releaseSuite;
    return &basic;
}

}  // namespace photoshop_step_faults
