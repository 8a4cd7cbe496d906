#include "common/libs/stdlib/debugext/FaultlineTestMac.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debugext/FaultlineState.h"
#include "common/libs/stdlib/filesystem/Directory.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/filesystem/NativePath.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

namespace lumo::debugext {

using namespace faultline_state;

namespace {

typedef FaultlineTest::String String;

// Runs on the crashing thread: it may do only async-signal-safe work, so it logs nothing and
// copies nothing (the framework copies the attached files).
bool crashCallback(int, int, unsigned int, void*) {
    return true;
}

std::string text(const String& s) {
    return std::string(s.data(), s.length());
}

// The path without its last `count` components; empty when it has fewer.
std::string withoutComponents(std::string path, int count) {
    for (int i = 0; i < count; ++i) {
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) {
            return std::string();
        }
        path.resize(slash);
    }
    return path;
}

std::string imageOfThisCode() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&crashCallback), &info) == 0 || !info.dli_fname) {
        return std::string();
    }
    return info.dli_fname;
}

// The string entries of the bundle's information dictionary; false when it has none.
bool readInfoDictionary(const std::string& bundle, FaultlineParameters& parameters) {
    std::string content;
    try {
        filesystem::readFile(bundle + "/Contents/Info.plist", content);
    } catch (const std::runtime_error&) {
        return false;
    }
    try {
        const xml::XmlDocumentRapid::Ptr plist =
            xml::XmlDocumentRapid::loadFromData(String(content));
        if (!plist) {
            return false;
        }
        xml::XmlDocumentRapid::NodeIterator dict = plist->rootNode().beginChildren();
        if (!dict.valid() || dict.name() != String("dict", text::MrmStatic)) {
            return false;
        }
        for (auto node = dict.beginChildren(); node.valid(); ++node) {
            if (node.name() != String("key", text::MrmStatic)) {
                continue;
            }
            auto value = node;
            ++value;
            if (value.valid() && value.name() == String("string", text::MrmStatic)) {
                parameters[text(node.value())] = text(value.value());
            }
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void warnWhenMissing(const std::string& path, const char* message) {
    if (!filesystem::exists(String(path))) {
        LUMO_LOGF(WARNING, message) % path.c_str();
        LUMO_FAIL("false");
    }
}

}  // namespace

FaultlineTestMac::FaultlineTestMac(const String& product, const String& productDisplay,
                                   const String& version, const String& imagePath) {
    if (s_faultline) {
        LUMO_FAIL("!s_faultline");
        return;
    }
    const std::string image = imagePath.empty() ? imageOfThisCode() : text(imagePath);
    FaultlineParameters parameters;
    std::string inspector;
    std::string sender;
    bool haveDictionary = true;
    if (!image.empty()) {
        const std::string helpers = withoutComponents(image, 2) + "/Helpers";
        inspector = helpers + "/Inspector";
        sender = helpers + "/crash_report_sender.app/Contents/MacOS/crash_report_sender";
        haveDictionary = readInfoDictionary(withoutComponents(image, 3), parameters);
    }
    warnWhenMissing(inspector, "Didn't find Inspector in '%*'");
    warnWhenMissing(sender, "Didn't find crash_report_sender in '%*'");
    if (!haveDictionary) {
        return;
    }
    parameters["FaultlineProduct"] = text(product);
    parameters["FaultlineProductDisplay"] = text(productDisplay);
    parameters["FaultlineVersion"] = text(version);
    parameters["FaultlineVendor"] = "Corvia";
    parameters["FaultlineURL"] = text(s_reportServer);
    parameters["FaultlineMinidumpLocation"] = text(s_crashFolder);
    parameters["FaultlineInspectorLocation"] = inspector;
    parameters["FaultlineReporterExeLocation"] = sender;
    parameters["FaultlineReportInterval"] = "1";
    parameters["FaultlineSkipConfirm"] = "yes";
    parameters["FaultlineRequestEmail"] = "yes";
    parameters["FaultlineRequestComments"] = "yes";
    parameters["FaultlineInProcess"] = "no";
    FaultlineRef faultline = FaultlineCreate(parameters);
    if (!faultline) {
        LUMO_LOGF(INFO, "Out-of-process Faultline initialization failed. Trying in-process.");
        parameters["FaultlineInProcess"] = "yes";
        faultline = FaultlineCreate(parameters);
    }
    if (!faultline) {
        LUMO_LOGF(WARNING, "Initializing Faultline failed!");
        return;
    }
    LUMO_LOGF(INFO, "Properly initialized Faultline.");
    FaultlineSetFilterCallback(faultline, &crashCallback, nullptr);
    s_faultline = faultline;
}

FaultlineTestMac::~FaultlineTestMac() {
    if (s_faultline) {
        FaultlineRelease(s_faultline);
        s_faultline = nullptr;
    }
}

}  // namespace lumo::debugext
