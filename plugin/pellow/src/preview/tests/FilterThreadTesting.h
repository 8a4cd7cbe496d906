#pragma once

// Helpers for tests that run loads on the preview's filter worker.

#include <wx/app.h>
#include <wx/event.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "classic/preview/PreviewBuffer.h"
#include "classic/preview/filtering/FilterThreadManager.h"

namespace pellow_preview_testing {

// The editing window's id of the manager's notifications.
constexpr int kEventId = 1009;

// Lets loads through one at a time while closed, all at once while open.
class Gate {
public:
    void Open() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        changed.notify_all();
    }
    void Pass() {
        std::unique_lock<std::mutex> lock(mutex);
        ++entered;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    void WaitEntered(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return entered >= count; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int entered = 0;
    bool open = false;
};

// Collects the notifications; with a manager, answers them as the dialog does.
class Owner : public wxEvtHandler {
public:
    Owner() { Bind(wxEVT_COMMAND_ENTER, &Owner::OnEvent, this); }
    struct Heard {
        int id, value;
        PreviewBuffer* buffer;
    };
    std::vector<Heard> heard;
    ::FilterThreadManager* manager = nullptr;

    // Delivers notifications until `done` holds, for at most a minute.
    bool Until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            wxTheApp->ProcessPendingEvents();
            std::this_thread::yield();
        }
        return true;
    }

private:
    void OnEvent(wxCommandEvent& event) {
        auto* buffer = static_cast<PreviewBuffer*>(event.GetClientData());
        heard.push_back({event.GetId(), event.GetInt(), buffer});
        if (manager != nullptr) {
            manager->OnFiltered(buffer, true);
        }
    }
};

}  // namespace pellow_preview_testing
