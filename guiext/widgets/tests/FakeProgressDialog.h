/*
 * A progress dialog without a window that turns the calls it receives into lines of text in a log
 * owned by the test, so the order of calls can be compared as strings. The log is held by
 * reference and written even by the destructor, so it must outlive the dialog.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "guiext/widgets/ProgressDialog.h"

namespace progress_testing {

using lumo::guiext::IProgressDialog;
using lumo::thread::Mutex;
using lumo::thread::ScopedLock;
using String = IProgressDialog::String;

inline std::string text(const String& s) {
    return std::string(s.data(), s.length());
}

// Records what the performer asks of it; `run` calls `whileRunning` once, as a job posted to the
// GUI thread would run inside the modal loop, then waits for `close`.
class FakeDialog : public IProgressDialog {
public:
    explicit FakeDialog(std::vector<std::string>& log) : _log(log) {}
    ~FakeDialog() override { _log.push_back("deleted"); }

    void update(int p, const String& t) override {
        _log.push_back("update " + std::to_string(p) + " " + text(t));
    }
    void setTitle(const String& t) override { _log.push_back("title " + text(t)); }
    void setText(const String& t) override { _log.push_back("text " + text(t)); }
    void setProgress(int p) override { _log.push_back("progress " + std::to_string(p)); }
    void setIndeterminate(int i) override { _log.push_back("indeterminate " + std::to_string(i)); }
    void setOptionA(bool) override {}
    void setOptionB(bool) override {}
    void run() override {
        _log.push_back("run");
        if (whileRunning) {
            // Swapped out before the call, so the static hook is already empty while it runs: a
            // later run() does not repeat it, and the hook may install a successor.
            std::function<void()> once;
            once.swap(whileRunning);
            once();
        }
        ScopedLock<Mutex> lock(_mutex);
        // The flag is tested before waiting, so a close() made earlier, even by the hook on this
        // thread, ends the loop at once.
        while (!_closed) {
            _condition.wait(lock);
        }
    }
    void close() override {
        ScopedLock<Mutex> lock(_mutex);
        _closed = true;
        _condition.notify_all();
    }

    static inline std::function<void()> whileRunning;

private:
    std::vector<std::string>& _log;
    Mutex _mutex;
    lumo::thread::ConditionVariable _condition;
    bool _closed = false;
};

}  // namespace progress_testing
