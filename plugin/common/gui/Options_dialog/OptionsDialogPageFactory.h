#pragma once

#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "eos/src/Core/SystemInformation.h"

namespace lumo::plugin_common {

class OptionsDialogPage;

// What the GPU page shows of the machine: the support test and the active GPU.
struct GpuFacts {
    util::Function0<bool> supported;
    eos::SystemInformation::VideoControllerInfo activeGpu;
};

// Where the settings dialog takes its pages from.
class OptionsDialogPageFactoryInterface {
public:
    virtual ~OptionsDialogPageFactoryInterface() = default;
    // The ids of the pages, in display order.
    virtual std::vector<unsigned> pageIds() = 0;
    // A new page, owned by the caller; null for an unknown id.
    virtual OptionsDialogPage* createPage(unsigned id) = 0;
};

// The pages of the running product and host: General (0) and GPU (1) always, After OK (2) in a
// Photoshop with actions, Save (3) outside Photoshop, Send data (4) while usage statistics are
// collected.
class OptionsDialogPageFactory : public OptionsDialogPageFactoryInterface {
public:
    enum PageId : unsigned { General = 0, Gpu = 1, AfterOk = 2, Save = 3, SendData = 4 };

    explicit OptionsDialogPageFactory(const GpuFacts& gpu) : _gpu(gpu) {}

    std::vector<unsigned> pageIds() override;
    OptionsDialogPage* createPage(unsigned id) override;

private:
    GpuFacts _gpu;
};

}  // namespace lumo::plugin_common
