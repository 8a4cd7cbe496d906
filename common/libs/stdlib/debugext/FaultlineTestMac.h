#pragma once

#include "common/libs/stdlib/debugext/FaultlineTest.h"

struct FaultlineInstance;

namespace lumo::debugext {

// The set-up of the framework: the parameters come from the information dictionary of the bundle
// that holds the executable image; its destructor releases the framework.
class FaultlineTestMac : public FaultlineTest {
public:
    FaultlineTestMac(const String& product, const String& productDisplay, const String& version,
                     const String& imagePath);
    ~FaultlineTestMac() override;
};

}  // namespace lumo::debugext
