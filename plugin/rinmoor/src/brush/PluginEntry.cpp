/*
 * Passes host calls to the filter object and turns whatever is thrown on the way into an error
 * code, so that no exception crosses into the host.
 */
#include "plugin/rinmoor/src/brush/PluginEntry.h"

#include <cstdio>
#include <exception>
#include <string>

#include "plugin/rinmoor/src/brush/Filter.h"
#include "plugin/rinmoor/src/kernel/Exceptions.h"

namespace {

void release(int16* result, const char* why) {
    std::fprintf(stderr, "Rinmoor 2: the brush filter stopped: %s\n", why);
    *result = memFullErr;
    cFilter::Discard();
}

}  // namespace

void BrushPluginMain(int16 selector, FilterRecord* record, intptr_t* data, int16* result) {
    // Handled first because the pointer is an AboutRecord here, which must not be read as a filter
    // record.
    if (selector == filterSelectorAbout) {
        cFilter::About(reinterpret_cast<AboutRecord*>(record));
        return;
    }
    try {
        cFilter* filter = cFilter::GetFilter(result, data, record, "");
        if (!filter) {
            *result = memFullErr;
            return;
        }
        filter->dispatcher(selector, record, data, result);
    } catch (LUMO_STD::cException* e) {
        auto* message = dynamic_cast<LUMO_STD::cMessageException*>(e);
        // Copied into a string, since the exception is deleted before the text is printed.
        std::string why = message ? message->Message() : "an engine failure";
        delete e;
        release(result, why.c_str());
    } catch (const std::exception& e) {
        release(result, e.what());
    } catch (...) {
        release(result, "an error of unknown kind");
    }
}
