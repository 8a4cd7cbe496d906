/*
 * Manages the one crash-reporting object of the process and the folder it uses. Creation makes the
 * folder if needed and remembers having done so; destruction removes only a folder made that way,
 * and only when it is empty. Log files are handed on while a reporter reference is set.
 */
#include "common/libs/stdlib/debugext/FaultlineTest.h"

#include <unistd.h>

#include <exception>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debugext/FaultlineState.h"
#include "common/libs/stdlib/debugext/FaultlineTestMac.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/filesystem/NativePath.h"

namespace lumo::debugext {

namespace faultline_state {
// Set by a successful create() and null again after destroy().
FaultlineTest* s_faultlineTest = nullptr;
FaultlineTest::String s_crashFolder;
bool s_folderCreated = false;
FaultlineRef s_faultline = nullptr;
FaultlineTest::String s_reportServer("http://127.0.0.1/crashreports", text::MrmStatic);
}  // namespace faultline_state

using namespace faultline_state;

void FaultlineTest::create(const String& folder, const String& product,
                           const String& productDisplay, const String& version,
                           const String& imagePath) {
    if (s_faultlineTest) {
        LUMO_FAIL("!s_faultlineTest");
        return;
    }
    s_crashFolder = folder;
    // Cleared on each create(), so that a folder already in place is not taken for one made by an
    // earlier call.
    s_folderCreated = false;
    if (!filesystem::exists(folder)) {
        try {
            filesystem::createDirectory(folder);
        } catch (const filesystem::FSException&) {
            // No object exists after this, so a later create() can try again.
            return;
        }
        s_folderCreated = true;
    }
    s_faultlineTest = new FaultlineTestMac(product, productDisplay, version, imagePath);
}

void FaultlineTest::destroy() {
    try {
        // Deleted before the folder check, so anything the destructor does to the folder is
        // already done.
        delete s_faultlineTest;
        s_faultlineTest = nullptr;
        // rmdir removes the folder only while it is empty, even if a file arrives after the
        // check.
        if (s_folderCreated && filesystem::isDirectoryEmpty(s_crashFolder)) {
            rmdir(filesystem::nativePath(s_crashFolder).c_str());
        }
    } catch (const std::exception&) {
    }
}

void FaultlineTest::addLogFile(const String& path) {
    LUMO_LOGF(DEBUG, "Adding log file '%*'.") % path;
    // While no reporter is set, the path is only logged and not kept for later.
    if (s_faultline) {
        FaultlineAddLogFile(s_faultline, filesystem::nativePath(path).c_str());
    }
}

void FaultlineTest::setReportServer(const String& url) {
    s_reportServer = url;
}

}  // namespace lumo::debugext
