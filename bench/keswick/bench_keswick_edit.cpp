// The output-sharpening application's window on a 24-megapixel 16-bit TIFF: from opening the
// file to the first whole sharpened view (the image read and checked, the preview's filter
// threads idle), and from pressing save to the rewritten file (the final processing run
// modally, the window gone); beside libvips reading, sharpening and writing the same file,
// interleaved, and the final processing alone in the same run. Needs a display
// (scripts/with-xvfb.sh).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>

#include "bench/BenchTiming.h"
#include "bench/keswick/KeswickBenchInput.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "plugin/keswick/app/FinalProcessing.h"
#include "plugin/keswick/app/Localisation.h"
#include "plugin/keswick/app/ParameterTable.h"
#include "plugin/keswick/filter/KSW3FilterObjectPreview.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the toolkit's events until `done`.
template <typename Done>
void RunUntil(Done done) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    while (!done()) {
        while (loop.Pending()) {
            loop.Dispatch();
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        loop.DispatchTimeout(2);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (VIPS_INIT(argv[0])) {
        return 1;
    }
    const std::string folder = argc > 1 ? argv[1] : "/tmp";
    // Folders of the run's own, the suite's first-run question answered: no start-up screen
    // waits, and no preset or setting of the user's takes part.
    const std::string home = folder + "/bench_keswick_edit_home";
    std::filesystem::create_directories(home + "/config/Corvia/Orvane");
    std::ofstream(home + "/config/Corvia/Orvane/Orvane.cfg")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<configuration>\n"
           "<group name=\"Instrumentation\"><key name=\"ShowInstrumentationScreen\" "
           "type=\"bool\" value=\"0\"/></group>\n</configuration>\n";
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    wxApp::SetInstance(new wxApp);
    int toolkitArgc = 1;  // the folder argument is ours, not the toolkit's
    if (!wxEntryStart(toolkitArgc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run under scripts/with-xvfb.sh\n");
        return 1;
    }
    // The product's constants, through which the window finds the suite configuration.
    const auto constants = BasePluginConstantsStore::create();
    const std::string file = folder + "/bench_keswick_edit.tif";
    const std::string peerOut = folder + "/bench_keswick_edit_vips.tif";
    orvane::imagefile::writeImageFile(keswick_bench::Photo(6000, 4000), file);
    InitLocalization(wxString::FromUTF8(folder), wxString::FromUTF8(folder + "/none.cfg"));

    KSW3Host host(wxString::FromUTF8(folder + "/bench_keswick_edit_work"));
    DynamicParametersHostZUZ params;
    initParameters(host.Record(), &params);
    keswick::TileCache cache(512000);
    cache.open();
    KSW3FilterObjectPreview filter(&cache, &params, wxSize(0, 0), wxRect(), 1);
    const wxString path = wxString::FromUTF8(file);
    host.MacOpenFiles(wxArrayString(1, &path));

    double toView = 0, toFile = 0;
    auto edit = [&] {
        const Clock::time_point start = Clock::now();
        auto* window = new VUZUzazDialog(nullptr, &params, host.Record(), &filter, &cache,
                                         host.Callbacks(), host.ImageCount(), host.Images());
        host.SetWindow(window);
        window->Show();
        wxActivateEvent activate(wxEVT_ACTIVATE, true);
        window->GetEventHandler()->ProcessEvent(activate);
        int idle = 0;  // the filter threads found idle this many checks in a row
        RunUntil([&] {
            idle =
                window->IsImageValid() && !window->IsLoadingImage() && !window->IsPreviewFiltering()
                    ? idle + 1
                    : 0;
            return idle >= 5;
        });
        toView = Since(start);
        bool gone = false;
        window->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
            gone = gone || event.GetEventObject() == window;
            event.Skip();
        });
        const Clock::time_point save = Clock::now();
        wxCommandEvent click(wxEVT_BUTTON, vuzuzaz::IdSave);
        window->GetEventHandler()->ProcessEvent(click);
        RunUntil([&] { return gone; });
        toFile = Since(save);
        host.SetWindow(nullptr);
    };
    auto peer = [&] { keswick_bench::VipsSharpen(file, peerOut); };
    const orvane::bench::Versus v = orvane::bench::interleaved(edit, peer, 3);
    orvane::bench::printInterleaved("edit 6000x4000 16-bit: open, view, save", "vips sharpen", v);
    std::printf(
        "stages of the last edit: open to the first whole view %.1f ms, save to the "
        "rewritten file %.1f ms\n",
        toView * 1e3, toFile * 1e3);

    host.enableImages();
    const double alone = orvane::bench::medianSeconds(
        [&] {
            FinalProcessing processing(host.Callbacks(), host.Record(), &filter, &params,
                                       host.Images(), 1);
            processing.PrepareImage(0);
            while (processing.FilterNextTile()) {
            }
            processing.FinishImage();
            host.useCommonBufForInput();
        },
        orvane::bench::Runs{3});
    std::printf("final processing alone (read, analysis, sharpening, write): %.1f ms\n",
                alone * 1e3);

    cache.close();
    std::remove(file.c_str());
    std::remove(peerOut.c_str());
    std::filesystem::remove_all(home);
    wxEntryCleanup();
    vips_shutdown();
    return 0;
}
