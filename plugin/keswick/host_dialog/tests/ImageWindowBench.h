#pragma once

// The window over the application's real image side: small images written to the run
// folder, opened as the system would hand them over, and the window opened over them.
#include <string>

#include "classic/controls/testing/GuiTesting.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/tests/WindowBench.h"

class ImageWindowBench : public WindowBench {
protected:
    void TearDown() override {
        if (_dialog) {
            _host->SetWindow(nullptr);
            delete _dialog;
        }
        WindowBench::TearDown();
    }

    wxString Image(const std::string& name) {
        orvane::imagefile::ImageFile image;
        image.type = orvane::imagefile::FileType::Png;
        image.width = 40;
        image.height = 30;
        image.samples.assign(image.rowBytes() * 30, 0);
        for (size_t i = 0; i < image.samples.size(); ++i) {
            image.samples[i] = uint8_t((i * 37) % 251);
        }
        const std::string path = _folder.path() + "/" + name;
        orvane::imagefile::writeImageFile(image, path);
        return wxString::FromUTF8(path);
    }
    void Open(std::initializer_list<const char*> names) {
        wxArrayString paths;
        for (const char* name : names) {
            paths.Add(Image(name));
        }
        _host->MacOpenFiles(paths);
    }
    // The window over the images opened so far, first activated and its image checked.
    void OpenWindow() {
        _dialog = new VUZUzazDialog(nullptr, &_parameters, _host->Record(), _filter.get(), &_cache,
                                    _host->Callbacks(), _host->ImageCount(), _host->Images());
        _host->SetWindow(_dialog);
        _dialog->Show();
        wxActivateEvent activate(wxEVT_ACTIVATE, true);
        _dialog->GetEventHandler()->ProcessEvent(activate);
        ASSERT_TRUE(WaitUntilValid());
    }
    // Until the current image is loaded, checked and its parameters are in the store (a load
    // asked for while the preview filters waits for the filtering to end).
    bool WaitUntilValid() {
        return lumo::guitest::WaitFor(
            [&] {
                return _dialog->IsImageValid() && !_dialog->IsLoadingImage() &&
                       !_dialog->IsSwitchingImage() &&
                       !Record(_dialog->GetCurrentImage()).needsInit;
            },
            20);
    }
    void Click(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        _dialog->GetEventHandler()->ProcessEvent(click);
    }
    ImageParameters& Record(int index) { return *(*_host->Images())[size_t(index)]; }

    VUZUzazDialog* _dialog = nullptr;
};
