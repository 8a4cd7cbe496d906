// Arbitrary bytes as the host's parameter handle: the store reads what it can
// without leaving the handle, then writes a consistent block back, which must
// read again to the same parameters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersExt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeHost host;
    Handle handle = host.NewHandle(std::string(reinterpret_cast<const char*>(data), size));
    int count = 0;
    {
        DynamicParametersExt store(&handle, host.Handles(), 2048);
        count = store.GetParamCount();
    }
    DynamicParametersExt again(&handle, host.Handles(), 2048);
    if (again.GetParamCount() != count || host.Violations() != 0) {
        std::abort();
    }
    return 0;
}
