// Feeds arbitrary bytes as a preference file, as the product reads one: a text the checks
// accept is parsed by wxFileConfig; an assertion there is what the product catches and
// answers with the defaults (the checks do not model every path wxWidgets resolves), but
// every group and entry of a text parsed cleanly must be read and written back without one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <wx/convauto.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include "plugin/rinmoor/bundle/PreferenceFile.h"

namespace {

bool gParsing = false;
bool gRefusedWhileParsing = false;

void OnFileConfigAssertion(const wxString& file, int, const wxString&, const wxString&,
                           const wxString&) {
    if (!file.EndsWith("fileconf.cpp")) {
        return;
    }
    if (!gParsing) {
        std::abort();
    }
    gRefusedWhileParsing = true;
}

void ReadAll(wxFileConfig& config, const wxString& path, int depth) {
    config.SetPath(path);
    wxString name, value;
    long index = 0;
    for (bool more = config.GetFirstEntry(name, index); more;
         more = config.GetNextEntry(name, index)) {
        config.Read(name, &value);
    }
    std::vector<wxString> groups;
    for (bool more = config.GetFirstGroup(name, index); more;
         more = config.GetNextGroup(name, index)) {
        groups.push_back(name);
    }
    for (const wxString& group : groups) {
        if (depth < 16) {
            ReadAll(config, path + "/" + group, depth + 1);
            config.SetPath(path);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wxInitializer toolkit;
    static const bool quiet = [] {
        wxLog::EnableLogging(false);
        wxSetAssertHandler(OnFileConfigAssertion);
        return true;
    }();
    (void)quiet;
    if (size > kMaxPreferenceBytes) {
        return 0;
    }
    const wxString text(reinterpret_cast<const char*>(data), wxConvAuto(), size);
    if (!PreferenceTextProblem(text).empty()) {
        return 0;
    }
    wxStringInputStream in(text);
    gParsing = true;
    gRefusedWhileParsing = false;
    wxFileConfig config(in);
    gParsing = false;
    if (gRefusedWhileParsing) {
        return 0;
    }
    ReadAll(config, "/", 0);
    config.Write("/Written/Key", 1);
    wxStringOutputStream out;
    config.Save(out);
    return 0;
}
