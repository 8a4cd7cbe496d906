#pragma once

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::debugext {

// Crash reporting of a run: names the run's crash folder, hands the product's identity to the
// crash-report framework (platform/crash) and attaches files that a report carries. Reports stay
// in the crash folder; nothing is sent. Set up and ended on the thread that starts and ends the
// application.
class FaultlineTest {
public:
    typedef text::FastString<char> String;

    virtual ~FaultlineTest() = default;

    // Creates the folder (with its parents) when it is missing and starts the framework;
    // without a folder there is no crash reporting and no message. `imagePath` names the
    // executable image inside the product's bundle; empty takes the image of this code.
    static void create(const String& folder, const String& product, const String& productDisplay,
                       const String& version, const String& imagePath = String());
    // Ends crash reporting and removes the crash folder when `create` made it and it is empty.
    static void destroy();
    // A file to copy into the crash folder at a crash.
    static void addLogFile(const String& path);

    // The report server's address handed to the framework; a local placeholder by default.
    static void setReportServer(const String& url);

protected:
    FaultlineTest() = default;
};

}  // namespace lumo::debugext
