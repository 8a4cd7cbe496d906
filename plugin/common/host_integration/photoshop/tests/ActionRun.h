#pragma once

// The stand-in host's action system called in-process, as an automation plug-in calls it: its
// documents made from files the test writes, its suites behind the step counter of
// `StepFaults`, and the product's host actions over them.
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "host/action/ActionHost.h"
#include "imgio/tests/LogLines.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/host_integration/photoshop/PhotoshopFunctions.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"
#include "plugin/common/host_integration/photoshop/tests/StepFaults.h"

namespace photoshop_action_run {

using photoshop_step_faults::StepFaults;

struct ActionRun {
    TempFolder folder;
    orvane::host::EventLog log;
    orvane::host::ActionHost host{log};
    lumo::imgio::test::LogLines lines;
    std::unique_ptr<lumo::photoshop::PhotoshopFunctions> functions;

    // Fails the step numbered `failAt` with `code` (none for 0).
    explicit ActionRun(int failAt = 0, SPErr code = 0) {
        StepFaults::reset();
        StepFaults::describePlay = [this](DescriptorEventID event, PIActionDescriptor d) {
            const orvane::host::Descriptor* played = host.descriptors().find(d);
            return orvane::host::formatCode(event) + (played ? "\n" + played->format() : " none\n");
        };
        functions = std::make_unique<lumo::photoshop::PhotoshopFunctions>(
            photoshop_step_faults::faultyBasicSuite(host.basicSuite()));
        StepFaults::reset(failAt, code);
    }
    ~ActionRun() { StepFaults::describePlay = nullptr; }

    lumo::photoshop::PhotoshopFunctions& f() { return *functions; }

    // An RGB file of the folder, opened as a document when asked.
    std::string file(const std::string& name, bool open, int bits = 8, int width = 20,
                     int height = 12) {
        const std::string path = folder.file(name);
        orvane::imagefile::writeImageFile(photoshop_host_session::document(width, height, bits),
                                          path);
        if (open) {
            host.openDocument(path);
        }
        return path;
    }

    // The host-action lines the product logged, one per line.
    std::string calls() const {
        std::string out;
        for (const std::string& line : lines.lines) {
            if (line.rfind("Photoshop call ", 0) == 0) {
                out += line.substr(15) + "\n";
            }
        }
        return out;
    }
    std::string plays() const {
        std::string out;
        for (const std::string& p : StepFaults::plays) {
            out += p;
        }
        return out;
    }
    // Host objects the actions made and did not free.
    std::size_t leftOver() {
        return host.descriptors().size() + host.references().size() + host.lists().size();
    }
};

}  // namespace photoshop_action_run
