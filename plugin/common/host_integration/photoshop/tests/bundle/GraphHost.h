#pragma once

#include <cstdint>

#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"

namespace photoshop_test_graph {

// The host object of the framework's own test bundles: it reads the host's document through
// the host file utilities, renders it through a one-filter graph and writes the result back
// through the host image saver, as a product's apply does. Like a product it records its
// dialog result at teardown, unless the run was cancelled or failed.
class GraphHost : public lumo::photoshop::PhotoshopFilterInterface {
public:
    // The window result of the dialog's OK button.
    static constexpr int kWindowApplied = 1;

    using PhotoshopFilterInterface::PhotoshopFilterInterface;
    ~GraphHost() override;

    int32_t runAbout() override { return 0; }
    // The window's result decides: 1 renders as OK does, anything else cancels.
    int32_t runInteractive() override;
    int32_t runScripted() override { return render(); }
    bool isImageModeSupported(int16_t mode) const override { return mode == 3 || mode == 11; }

protected:
    // The dialog of the interactive run and its window result; without a window the run
    // applies as the OK button would.
    virtual int runWindow() { return kWindowApplied; }

private:
    int32_t render();

    bool _rendered = false;
    bool _failed = false;
};

}  // namespace photoshop_test_graph
