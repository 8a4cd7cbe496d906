#include "common/libs/stdlib-classic/eos/src/Mac/ObjCHelper.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <algorithm>

namespace lumo {
namespace eos {

int compareLikeFinder(const std::string& a, const std::string& b) {
    const int order = wxCmpNaturalGeneric(wxString::FromUTF8(a), wxString::FromUTF8(b));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

namespace ObjCFunctionsWrapper {

int compareLikeFinderWrapper(const std::string& a, const std::string& b) {
    return -compareLikeFinder(a, b);
}

std::string stdPathStringToNSDisplayString(const std::string& path) {
    std::string display = path;
    std::replace(display.begin(), display.end(), ':', '/');
    return display;
}

}  // namespace ObjCFunctionsWrapper
}  // namespace eos
}  // namespace lumo
