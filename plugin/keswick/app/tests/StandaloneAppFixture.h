#pragma once

// Runs a stand-alone application object in process, in a folder of the test's: its own
// preferences and runtime folders, the installation folder "<folder>/Contents" and the files
// it starts with. The test program's application object and environment come back after.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <wx/app.h>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/keswick/app/tests/RecordingWindow.h"

// An application whose start files and installation folder are the test's.
template <class App>
class InFolderApp : public App {
public:
    InFolderApp(const std::string& folder, const std::vector<std::string>& files)
        : _folder(folder) {
        for (const std::string& file : files) {
            _files.Add(wxString::FromUTF8(file));
        }
    }
    wxString getInstallDir() const override { return wxString::FromUTF8(_folder + "/Contents"); }
    wxArrayString StartFiles() const override { return _files; }

private:
    std::string _folder;
    wxArrayString _files;
};

class StandaloneAppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // An application object makes itself the process's one; the test program's comes back.
        _programApp = wxApp::GetInstance();
        SetVariable("XDG_CONFIG_HOME", _folder.path() + "/config");
        SetVariable("XDG_RUNTIME_DIR", _folder.path() + "/run");
        std::filesystem::create_directories(_folder.path() + "/run");
        std::filesystem::create_directories(_folder.path() + "/Contents/loc");
    }
    void TearDown() override {
        wxApp::SetInstance(_programApp);
        for (auto& [name, value] : _saved) {
            if (value.empty()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
        }
    }
    // An 8 × 6 RGB image of one grey in the test's folder.
    std::string WriteImage(const std::string& name, orvane::imagefile::FileType type) {
        orvane::imagefile::ImageFile image;
        image.type = type;
        image.mode = orvane::imagefile::ColorMode::RGB;
        image.width = 8;
        image.height = 6;
        image.samples.assign(image.rowBytes() * 6, 90);
        const std::string path = _folder.path() + "/" + name;
        orvane::imagefile::writeImageFile(image, path);
        return path;
    }

    TempFolder _folder;
    RecordingWindow _window;

private:
    void SetVariable(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        _saved.emplace_back(name, old ? old : "");
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    wxAppConsole* _programApp = nullptr;
    std::vector<std::pair<std::string, std::string>> _saved;
};
