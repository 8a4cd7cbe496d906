/*
 * Lets tests see which values reach a control, in which order and under which name. A push comes
 * in through SetDynamicValue, the type number selects how Describe reads the untyped pointer, and
 * the resulting text is added to `pushes`. In the other direction only integers are answered, and
 * only once a test has set `clampTo`.
 */
#pragma once

#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "classic/controls/DynamicControlInterface.h"
#include "classic/controls/ParamType.h"
#include "classic/host/ExtColourInfo.h"

// A control that records what the store pushes into it, as text.
class FakeControl : public DynamicControlInterface {
public:
    struct Push {
        std::string name;
        int type;
        std::string value;
    };

    void SetDynamicValue(const wxString& name, int type, const void* value) override {
        // The text is made during the call, so the entry doesn't depend on how long `value` lives.
        pushes.push_back({name.ToStdString(), type, Describe(type, value)});
    }
    bool GetDynamicValue(const wxString& name, int type, void* value) override {
        if (type != ParamTypeInt || !clampTo) {
            return false;
        }
        *static_cast<long*>(value) = clampTo;
        return true;
    }
    void DynamicControlEnable(bool enable) override { enabled = enable; }

    std::vector<Push> pushes;
    long clampTo = 0;  // the value GetDynamicValue reports for integers; 0 answers false
    bool enabled = true;

private:
    // The pointer must have the type its case expects; a string, for example, arrives as a
    // NUL-ended char pointer and not as a wxString.
    static std::string Describe(int type, const void* value) {
        switch (type) {
            case ParamTypeInt:
                return std::to_string(*static_cast<const long*>(value));
            case ParamTypeBool:
                return *static_cast<const bool*>(value) ? "true" : "false";
            case ParamTypeDouble:
                return std::to_string(*static_cast<const double*>(value));
            case ParamTypePoint: {
                const wxPoint& p = *static_cast<const wxPoint*>(value);
                return std::to_string(p.x) + "," + std::to_string(p.y);
            }
            case ParamTypeColor: {
                const wxColour& c = *static_cast<const wxColour*>(value);
                return c.GetAsString(wxC2S_CSS_SYNTAX).ToStdString();
            }
            case ParamTypeString:
                return static_cast<const char*>(value);
            case ParamTypeColorExt: {
                const stExtColourInfo& c = *static_cast<const stExtColourInfo*>(value);
                // Only the first RGB component and the mode are kept, for example "9 mode 2".
                return std::to_string(c.rgb[0]) + " mode " + std::to_string(c.mode);
            }
            default:
                // An unlisted type still leaves an entry, so its push is counted.
                return "?";
        }
    }
};
