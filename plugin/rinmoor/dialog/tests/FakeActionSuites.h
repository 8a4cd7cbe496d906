#pragma once

// The stand-in for the host's action suites (descriptor, reference and basic
// action control): the target layer's descriptor has the key "smartObject"
// when `smart` is set. Each call can be made to fail, and what the dialog
// acquires, makes and gets is counted, so a test sees what it left behind.
#include <string>

#include "platform/hostapi/ActionSuites.h"
#include "platform/hostapi/Suites.h"

namespace rinmoor_fake_actions {

// The call that fails, if any.
enum class Failing {
    None,
    DescriptorSuite,
    ReferenceSuite,
    ControlSuite,
    MakeReference,
    PutEnumerated,
    GetDescriptor,
    StringToKey,
    HasKey,
};

constexpr DescriptorKeyID kSmartKey = 42;

struct State {
    bool smart = false;
    Failing failing = Failing::None;
    int acquired = 0;
    int references = 0;
    int descriptors = 0;
    // What the reference was asked to name, and the key asked for.
    DescriptorClassID desiredClass = 0;
    DescriptorEnumTypeID enumType = 0;
    DescriptorEnumID enumValue = 0;
    std::string stringID;
};

inline State state;

inline SPErr Refuse(Failing call) {
    return state.failing == call ? SPErr(-1) : kSPNoError;
}

inline SPErr MakeReference(PIActionReference* reference) {
    static int token;
    if (Refuse(Failing::MakeReference) != kSPNoError) {
        return -1;
    }
    ++state.references;
    *reference = reinterpret_cast<PIActionReference>(&token);
    return kSPNoError;
}
inline SPErr FreeReference(PIActionReference) {
    --state.references;
    return kSPNoError;
}
inline SPErr PutEnumerated(PIActionReference, DescriptorClassID desired, DescriptorEnumTypeID type,
                           DescriptorEnumID value) {
    state.desiredClass = desired;
    state.enumType = type;
    state.enumValue = value;
    return Refuse(Failing::PutEnumerated);
}
inline SPErr GetDescriptor(PIActionDescriptor* result, PIActionReference) {
    static int token;
    if (Refuse(Failing::GetDescriptor) != kSPNoError) {
        return -1;
    }
    ++state.descriptors;
    *result = reinterpret_cast<PIActionDescriptor>(&token);
    return kSPNoError;
}
inline SPErr FreeDescriptor(PIActionDescriptor) {
    --state.descriptors;
    return kSPNoError;
}
inline SPErr StringIDToTypeID(const char* id, DescriptorClassID* key) {
    state.stringID = id;
    *key = kSmartKey;
    return Refuse(Failing::StringToKey);
}
inline SPErr HasKey(PIActionDescriptor, DescriptorKeyID key, Boolean* has) {
    *has = state.smart && key == kSmartKey;
    return Refuse(Failing::HasKey);
}

inline PSActionDescriptorProcs DescriptorProcs() {
    PSActionDescriptorProcs procs{};
    procs.Free = FreeDescriptor;
    procs.HasKey = HasKey;
    return procs;
}
inline PSActionReferenceProcs ReferenceProcs() {
    PSActionReferenceProcs procs{};
    procs.Make = MakeReference;
    procs.Free = FreeReference;
    procs.PutEnumerated = PutEnumerated;
    return procs;
}
inline PSActionDescriptorProcs descriptorProcs = DescriptorProcs();
inline PSActionReferenceProcs referenceProcs = ReferenceProcs();
inline PSActionControlProcs1 controlProcs{nullptr, GetDescriptor, StringIDToTypeID, nullptr};

inline SPErr Acquire(const char* name, int32 version, const void** suite) {
    const std::string n(name);
    if (n == kPSActionDescriptorSuite && version == kPSActionDescriptorSuiteVersion2 &&
        state.failing != Failing::DescriptorSuite) {
        *suite = &descriptorProcs;
    } else if (n == kPSActionReferenceSuite && version == kPSActionReferenceSuiteVersion2 &&
               state.failing != Failing::ReferenceSuite) {
        *suite = &referenceProcs;
    } else if (n == kPSActionControlSuite1 && version == kPSActionControlSuiteVersion1 &&
               state.failing != Failing::ControlSuite) {
        *suite = &controlProcs;
    } else {
        return kSPSuiteNotFoundError;
    }
    ++state.acquired;
    return kSPNoError;
}
inline SPErr Release(const char*, int32) {
    --state.acquired;
    return kSPNoError;
}
inline SPBasicSuite basic{Acquire, Release, nullptr};

// A fresh host answer for each test.
inline void Reset(bool smart = false) {
    state = State();
    state.smart = smart;
}

}  // namespace rinmoor_fake_actions
