/*
 * Runs a Photoshop action as a chain of suite calls that stops at the first failure. Each
 * operation hands its call to step(), which skips it once a code is held and otherwise gives the
 * answer to check(). Descriptors and references collected on the way are freed by the destructor,
 * so callers must neither free them nor use them after this object is gone.
 */
#include "plugin/common/host_integration/photoshop/ActionSteps.h"

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::photoshop {

ActionSteps::~ActionSteps() {
    for (PIActionDescriptor descriptor : _descriptors) {
        d()->Free(descriptor);
    }
    for (PIActionReference reference : _references) {
        r()->Free(reference);
    }
}

bool ActionSteps::check(const char* label, int32_t code) {
    if (code == 0) {
        return true;
    }
    // Kept even without a label, so a quiet failure stops the later steps too.
    _code = code;
    if (label != nullptr) {
        LUMO_LOGF(INFO, "Photoshop call %* returned %*") % label % code;
    }
    return false;
}

PIActionDescriptor ActionSteps::makeDescriptor(const char* label) {
    PIActionDescriptor made = nullptr;
    // Null comes back if an earlier step failed, but also if the host answers 0 without making
    // anything; ok() stays true then.
    if (step(label, [&] { return d()->Make(&made); }) && made != nullptr) {
        _descriptors.push_back(made);
    }
    return made;
}

PIActionReference ActionSteps::makeReference(const char* label) {
    PIActionReference made = nullptr;
    if (step(label, [&] { return r()->Make(&made); }) && made != nullptr) {
        _references.push_back(made);
    }
    return made;
}

bool ActionSteps::play(const char* label, DescriptorEventID event, PIActionDescriptor descriptor,
                       PIActionDescriptor* result) {
    PIActionDescriptor answer = nullptr;
    const bool done = step(
        label, [&] { return c()->Play(&answer, event, descriptor, plugInDialogSilentOption); });
    // Adopted whatever the code, so a descriptor returned along with an error is freed as well.
    adopt(answer);
    if (result != nullptr) {
        *result = answer;
    }
    return done;
}

// Unlike in play(), `result` must not be null; it receives null when the step is skipped.
bool ActionSteps::get(const char* label, PIActionReference reference, PIActionDescriptor* result) {
    PIActionDescriptor answer = nullptr;
    const bool done = step(label, [&] { return c()->Get(&answer, reference); });
    adopt(answer);
    *result = answer;
    return done;
}

bool ActionSteps::typeId(const char* label, const char* stringId, DescriptorClassID* id) {
    return step(label, [&] { return c()->StringIDToTypeID(stringId, id); });
}

// Adopting the same descriptor twice would free it twice.
void ActionSteps::adopt(PIActionDescriptor descriptor) {
    if (descriptor != nullptr) {
        _descriptors.push_back(descriptor);
    }
}

}  // namespace lumo::photoshop
