// Feeds arbitrary bytes as one descriptor item text, read into the host's own objects.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/action/ActionHost.h"
#include "plugin/stenway/src/DescriptorText.h"

// Builds a descriptor from the input with DescriptorFromText and frees it again. The log, the host
// and the suite table are function statics, set up on the first call and shared by later inputs,
// so the suites are acquired once.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static orvane::host::EventLog log;
    static orvane::host::ActionHost host(log);
    static DescriptorSuites suites = [] {
        DescriptorSuites s;
        SPBasicSuite* basic = host.basicSuite();
        basic->AcquireSuite(kPSActionDescriptorSuite, 2, (const void**)&s.descriptor);
        basic->AcquireSuite(kPSActionReferenceSuite, 2, (const void**)&s.reference);
        basic->AcquireSuite(kPSActionListSuite, 1, (const void**)&s.list);
        basic->AcquireSuite(kPSActionControlSuite, 2, (const void**)&s.control);
        basic->AcquireSuite(kPSHandleSuite, 1, (const void**)&s.handle);
        return s;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    PIActionDescriptor d = DescriptorFromText(suites, text);
    // The host outlives the call, so a descriptor left here would add up over the inputs.
    suites.descriptor->Free(d);
    return 0;
}
