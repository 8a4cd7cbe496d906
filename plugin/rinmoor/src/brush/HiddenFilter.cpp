/*
 * Builds the brush pipeline on first demand and keeps it for the filter's lifetime. The steps come
 * from the derived class and are made at most once each, so they can be created and inspected
 * before the pipeline exists.
 */
#include "plugin/rinmoor/src/brush/HiddenFilter.h"

#include "plugin/rinmoor/src/brush/FilterAction.h"
#include "plugin/rinmoor/src/brush/LabSteps.h"
#include "plugin/rinmoor/src/brush/StepComponent.h"
#include "plugin/rinmoor/src/kernel/Nodes.h"
#include "plugin/rinmoor/src/kernel/Syntax.h"
#include "plugin/rinmoor/src/kernel/TypedPixelBlocks.h"

cHiddenFilter::~cHiddenFilter() {
    // Once the pipeline is built its nodes hold the steps, so deleting them here as well would
    // free them twice.
    if (action) {
        delete action;
    } else {
        // Steps made without a pipeline are not held by any node.
        for (cStepComponent* step : steps) {
            if (step) {
                delete step;
            }
        }
    }
}

void cHiddenFilter::CreateSteps() {
    if (!steps[0]) {
        steps[0] = Step1();
    }
    if (!steps[1]) {
        steps[1] = Step2();
    }
    if (!steps[2]) {
        steps[2] = Step3();
    }
    if (!steps[3]) {
        steps[3] = Step4();
    }
}

cFilterAction* cHiddenFilter::FilterOperation() {
    if (action) {
        return action;
    }
    CreateSteps();
    auto* built = new cRGB32FilterAction;
    // The chain below runs from right to left: steps 1 and 2 work on Lab samples, steps 3 and 4 on
    // RGB.
    auto* toLab = new cRGB2LAB;
    auto* toRgb = new cLAB2RGB;
    *built = *steps[3] < *steps[2] < *toRgb < *steps[1] < *steps[0] < *toLab < *built->In();
    action = built;
    return action;
}

void cHiddenFilter::Prepare() {
    cFilter::Prepare();
    if (LayerCreationFailed()) {
        ShowCreateLayerError(filterParameters);
    }
}
