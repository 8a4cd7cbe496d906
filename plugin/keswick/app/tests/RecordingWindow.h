#pragma once

#include <vector>

#include <wx/string.h>

#include "plugin/keswick/app/KSW3Host.h"

// A stand-in for the application's window that records what it is told.
struct RecordingWindow : HostWindow {
    std::vector<int> counts;
    struct Failure {
        wxString path;
        int code;
        bool last;
    };
    std::vector<Failure> failures;
    void CheckImages(int count) override { counts.push_back(count); }
    void FailedImage(const wxString& path, int code, bool last) override {
        failures.push_back({path, code, last});
    }
};
