#pragma once

#include <cstdint>
#include <vector>

#include "plugin/common/host_integration/photoshop/PhotoshopFunctions.h"

namespace lumo::photoshop {

// One host action of `PhotoshopFunctions` as its sequence of steps. Each step is one suite
// call; once a step has failed no later one runs. A failing step with a label logs
// "Photoshop call LABEL returned CODE" at INFO; a null label fails quietly. What the action
// made (descriptors, references, result descriptors of plays) is freed when it ends.
class ActionSteps {
public:
    explicit ActionSteps(PhotoshopFunctions& functions) : _f(functions) {}
    ActionSteps(const ActionSteps&) = delete;
    ActionSteps& operator=(const ActionSteps&) = delete;
    ~ActionSteps();

    bool ok() const { return _code == 0; }
    // 0, or the code of the failing step.
    int32_t code() const { return _code; }

    // Runs `call` (answering a code) unless a step failed before.
    template <typename Call>
    bool step(const char* label, Call call) {
        if (_code != 0) {
            return false;
        }
        return check(label, call());
    }
    // Ends the action with `code` as a failing step would.
    bool check(const char* label, int32_t code);

    PIActionDescriptor makeDescriptor(const char* label);
    PIActionReference makeReference(const char* label);
    // Plays `event` silently; the result descriptor, when there is one, is freed at the end.
    bool play(const char* label, DescriptorEventID event, PIActionDescriptor descriptor,
              PIActionDescriptor* result = nullptr);
    // The descriptor of a Get; freed at the end.
    bool get(const char* label, PIActionReference reference, PIActionDescriptor* result);
    bool typeId(const char* label, const char* stringId, DescriptorClassID* id);
    // A descriptor handed back by the host (an object read from another) to free at the end.
    void adopt(PIActionDescriptor descriptor);

    const PSActionDescriptorProcs* d() const { return _f.actionDescriptorSuite(); }
    const PSActionReferenceProcs* r() const { return _f.actionReferenceSuite(); }
    const PSActionControlProcs* c() const { return _f.actionControlSuite(); }

private:
    PhotoshopFunctions& _f;
    int32_t _code = 0;
    std::vector<PIActionDescriptor> _descriptors;
    std::vector<PIActionReference> _references;
};

// A four-character code, the first character in the most significant byte.
constexpr uint32_t fourCC(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
           uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3]));
}

}  // namespace lumo::photoshop
