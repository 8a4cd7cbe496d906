// The load thread reads the current image and reports it to the main thread's handler.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "common/libs/stdlib-classic/testing/TempFolder.h"
#include "plugin/keswick/app/DezorazaLoadImageThread.h"

namespace {

struct LoadedHandler : wxEvtHandler {
    int loaded = 0;
    // The starting values are the opposite of what the test expects, so they cannot pass unless
    // the handler has run.
    double progressSeen = -1;
    bool stillLoading = true;
    KSW3Host* host = nullptr;
    void OnLoaded(wxCommandEvent& event) {
        EXPECT_EQ(event.GetId(), 2034);
        ++loaded;
        // The state is sampled inside the handler because the event promises that the image is
        // ready by the time it arrives.
        stillLoading = host->isLoading(&progressSeen, nullptr);
    }
};

TEST(DezorazaLoadImageThread, ReadsTheImageAndPostsOneEvent) {
    TempFolder folder;
    orvane::imagefile::ImageFile image;
    image.type = orvane::imagefile::FileType::Tiff;
    image.width = 640;
    image.height = 480;
    image.samples.assign(image.rowBytes() * 480, 77);
    const std::string path = folder.path() + "/in.tif";
    orvane::imagefile::writeImageFile(image, path);

    KSW3Host host(wxString::FromUTF8(folder.path() + "/work"));
    const wxString file = wxString::FromUTF8(path);
    host.MacOpenFiles(wxArrayString(1, &file));
    host.enableImages();
    host.loadImage(0);
    LoadedHandler handler;
    handler.host = &host;
    // Bound before the thread starts, so the event cannot arrive without a receiver.
    handler.Bind(wxEVT_COMMAND_ENTER, &LoadedHandler::OnLoaded, &handler, 2034);
    auto* thread = new DezorazaLoadImageThread(host.Callbacks(), 2034, &handler);
    ASSERT_EQ(thread->Run(), wxTHREAD_NO_ERROR);
    // The event is only queued by the other thread, and no event loop runs here, so the main
    // thread must process it itself. The wait is limited to about 1000 * 5 ms, or five seconds.
    for (int i = 0; i < 1000 && handler.loaded == 0; ++i) {
        wxMilliSleep(5);
        wxTheApp->ProcessPendingEvents();
    }
    EXPECT_EQ(handler.loaded, 1);
    EXPECT_FALSE(handler.stillLoading);
    EXPECT_DOUBLE_EQ(handler.progressSeen, 1.0);
    EXPECT_EQ(host.Record()->imageMode, 3);
    EXPECT_EQ(host.Record()->imageSize.h, 640);
}

}  // namespace
