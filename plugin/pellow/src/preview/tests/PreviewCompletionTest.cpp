/*
 * Loads a 6000 x 4000 document into a preview with a real filter thread manager and waits until
 * the visible part is complete, first at fit and then at 1:1. The manager notifies Owner by event,
 * Owner answers with OnFiltered, and Complete is polled until worker, buffers and tiles are all
 * done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "classic/preview/PreviewBuffer.h"
#include "plugin/pellow/src/preview/FilterThreadManager.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_preview_completion_test {

using pellow_preview_testing::MakePreview;
using pellow_preview_testing::Options;
using preview_testing::MakeDocument;

// The dialog's part: answers each notification of the manager.
class Owner : public wxEvtHandler {
public:
    static constexpr int kId = 1009;
    // Bound for kId alone, so the manager must be constructed with the same id. The handler uses
    // `manager` unchecked, and the test therefore sets it before the preview can queue work.
    Owner() { Bind(wxEVT_COMMAND_ENTER, &Owner::OnEvent, this, kId); }
    ::FilterThreadManager* manager = nullptr;

private:
    void OnEvent(wxCommandEvent& event) {
        manager->OnFiltered(static_cast<PreviewBuffer*>(event.GetClientData()), true);
    }
};

// Every buffer in view loaded and every tile converted.
bool Complete(pellow::Preview& preview, ::FilterThreadManager& manager) {
    // An idle worker with an empty queue comes first, so the buffers are looked at while no load
    // is running.
    if (manager.IsRunning() || manager.GetQueueLength() != 0) {
        return false;
    }
    for (PreviewBuffer* buffer : preview.GetOrigBuffers()) {
        // Buffers outside the visible rectangle may stay unloaded; at 1:1 the view covers a small
        // part of the image.
        if (buffer->GetRect().Intersects(preview.GetVisibleRect()) && !buffer->IsValid()) {
            return false;
        }
    }
    // Converts before the bitmaps are checked, so each poll that gets this far also moves the
    // tiles forward.
    preview_testing::ConvertAll(preview);
    for (PreviewTile* tile : preview.GetTiles()) {
        if (tile->GetRect()->Intersects(preview.GetVisibleRect()) &&
            tile->GetTileBitmap() == nullptr) {
            return false;
        }
    }
    return true;
}

// A 24-megapixel image comes up whole at fit and at 1:1 through the window's one filter
// thread; the times printed are those of this (sanitizer) build.
TEST(PellowPreviewCompletionTest, A24MegapixelImageComesUpWholeAtFitAnd100Percent) {
    lumo::guitest::TestFrame frame(wxSize(900, 700));
    FakeHost host;
    MakeDocument(host, 6000, 4000);
    Owner owner;
    pellow::FilterThreadManager manager(Owner::kId, &owner, static_cast<PreviewBuffer*>(nullptr));
    owner.manager = &manager;
    Options o;
    o.size = wxSize(800, 600);
    o.zoom = ::Preview::ZOOM_FIT;
    o.num = o.den = 0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    {
        // The inner scope ends the preview before the manager and the host it refers to, and lets
        // the violations be read after its destruction.
        pellow::Preview preview(frame.frame(), 1001, o.num, o.den, o.mode, host.Record(), nullptr,
                                nullptr, nullptr, nullptr, &manager, nullptr, 0, wxPoint(0, 0),
                                o.size, false, o.zoom, false, o.appearance, "", "");
        preview.DetermineAllowedScaleFactors();
        preview.CreateTiles(false);
        ASSERT_TRUE(lumo::guitest::WaitFor([&] { return Complete(preview, manager); }, 120.0));
        const auto fit = Clock::now();
        preview.ZoomTo100(wxRealPoint(3000, 2000));
        ASSERT_TRUE(lumo::guitest::WaitFor([&] { return Complete(preview, manager); }, 120.0));
        const auto full = Clock::now();
        const auto ms = [](Clock::duration d) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
        };
        std::cout << "fit complete after " << ms(fit - start) << " ms, 100 % after a further "
                  << ms(full - fit) << " ms\n";
        // Stopped while the preview and its buffers still exist, since the worker may be using
        // them.
        manager.Stop();
    }
    EXPECT_EQ(host.Violations(), 0);
}

}  // namespace pellow_preview_completion_test
