// Arbitrary descriptor items played into the store: each item is a key choice
// byte, a length byte pair and that many text bytes. Whatever the store takes
// in must write back into a descriptor and a block without overrunning either.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "classic/host/testing/FakeHost.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/params/ParamWriter.h"

namespace {

std::vector<FakeHost::Item> Items(const uint8_t* data, size_t size) {
    std::vector<FakeHost::Item> items;
    size_t at = 0;
    while (at + 3 <= size) {
        const uint8_t choice = data[at];
        const size_t length = std::min<size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
        at += 3;
        DescriptorKeyID key = ORVANE_FOUR_CC("pPqP"[choice & 3], '0', '0', '0' + choice % 10);
        if ((choice & 0x30) == 0x30) {
            key = kProfileDescriptorKey;
        }
        const DescType type = choice & 0x80 ? typeInteger : typeChar;
        items.push_back({key, type, choice, 0.0,
                         std::string(reinterpret_cast<const char*>(data + at), length)});
        at += length;
    }
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeHost host;
    Handle handle = nullptr;
    DynamicParametersExt store(&handle, host.Handles(), 2048);
    PIDescriptorParameters params{};
    params.readDescriptorProcs = host.ReadProcs();
    params.descriptor = host.NewDescriptor(Items(data, size));
    store.ReadDescriptor(&params);

    ParamWriter writer(host.WriteProcs(), host.Handles());
    writer.openDescriptor();
    store.WriteParamsToDescriptor(&writer, true);
    writer.closeDescriptor();
    char* block = nullptr;
    store.StoreParams(&block);
    DynamicParametersExt copy;
    copy.LoadParams(block, false);
    delete[] block;
    if (copy.GetParamCount() > store.GetParamCount() || host.Violations() != 0 ||
        host.OpenReadTokens() != 0) {
        std::abort();
    }
    return 0;
}
