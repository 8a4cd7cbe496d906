#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "classic/controls/DynamicControlInterface.h"

namespace pellow_app_test {

// A control that records the name and type of every value it is given.
class RecordingControl : public DynamicControlInterface {
public:
    struct Call {
        std::string name;
        int type;
        const void* value;
    };

    void SetDynamicValue(const wxString& name, int type, const void* value) override {
        calls.push_back({name.ToStdString(), type, value});
    }
    bool GetDynamicValue(const wxString&, int, void*) override { return false; }
    void DynamicControlEnable(bool) override {}

    std::vector<Call> calls;
};

}  // namespace pellow_app_test
