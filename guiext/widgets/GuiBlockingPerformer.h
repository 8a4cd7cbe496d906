#pragma once

#include <memory>
#include <string>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/IThreadPool.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/util/Exception.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "guiext/widgets/ProgressDialog.h"

namespace lumo::gui {
class Window;
}

// What a blocking performer throws on the GUI thread for work that ran out of memory.
class BadAllocException : public lumo::CloneableException<BadAllocException> {
public:
    BadAllocException() : CloneableException<BadAllocException>("std::bad_alloc") {}
    [[noreturn]] void throwThis() override { throw std::bad_alloc(); }
};

namespace lumo::guiext {

// What a blocking performer throws for work that failed with anything but a framework
// exception or std::bad_alloc, and for a perform called while another one waits.
class GuiBlockingPerformerException
    : public lumo::CloneableException<GuiBlockingPerformerException> {
public:
    using CloneableException<GuiBlockingPerformerException>::CloneableException;
};

// Runs long work on the thread pool while the GUI thread waits in a modal progress dialog, and
// rethrows what the work threw on the GUI thread once the dialog has closed. One per process.
class GuiBlockingPerformer {
public:
    using String = lumo::text::FastString<char>;
    using Ptr = lumo::util::SharedPtr<GuiBlockingPerformer>;
    using DialogFactory = lumo::util::Function1<IProgressDialog*, lumo::gui::Window*>;

    GuiBlockingPerformer(lumo::gui::Window* parentWindow, lumo::thread::IThreadPool* threadPool,
                         const DialogFactory& dialogFactory);
    ~GuiBlockingPerformer();
    GuiBlockingPerformer(const GuiBlockingPerformer&) = delete;
    GuiBlockingPerformer& operator=(const GuiBlockingPerformer&) = delete;

    // A shared performer: updates it hands to the GUI thread hold it weakly.
    static Ptr create(lumo::gui::Window* parentWindow, lumo::thread::IThreadPool* threadPool,
                      const DialogFactory& dialogFactory);
    static Ptr instance();
    static void setInstance(const Ptr& performer);

    lumo::util::Signal0 dialogSignal;

    // Blocks the GUI thread until the work has run. Throws what the work threw, and
    // GuiBlockingPerformerException when called while another perform waits (from work posted
    // to the GUI thread inside the dialog's loop): its dialog is on the stack.
    void perform(const lumo::util::Function0<void>& work, const String& text, const String& title,
                 double waitSeconds = 0);
    template <class R>
    R performWithResult(const lumo::util::Function0<R>& work, const String& text,
                        const String& title, double waitSeconds = 0) {
        auto result = std::make_shared<R>();
        perform(lumo::util::Function0<void>([work, result] { *result = work(); }), text, title,
                waitSeconds);
        return *result;
    }
    // Starts the work and returns; what it throws is thrown by the next perform.
    void performInBackground(const lumo::util::Function0<void>& work, double waitSeconds = 0);

    // Any thread; off the GUI thread the update is handed to it.
    void setProgress(int progress);
    void reportProgress(double fraction) { setProgress(static_cast<int>(fraction * 100)); }
    void setText(const String& text);
    void setReactivateParent(bool reactivate) { _reactivateParent = reactivate; }

    bool isPerforming() const { return _performing; }
    IProgressDialog* progressDialog() const { return _progressDialog.get(); }

private:
    lumo::util::Function0<void> guarded(const lumo::util::Function0<void>& work);
    void storeException(lumo::Exception* copy);
    void startTask();
    void showParent();

    std::unique_ptr<lumo::Exception> _exception;
    lumo::thread::Mutex _exceptionMutex;
    lumo::thread::IThreadPool* _threadPool;
    lumo::gui::Window* _parentWindow;
    std::unique_ptr<IProgressDialog> _progressDialog;
    int _progress = 0;
    String _text;
    DialogFactory _dialogFactory;
    int _indeterminate = 1;
    bool _optionA = false;
    bool _optionB = true;
    bool _reactivateParent = true;
    bool _performing = false;
    lumo::thread::Mutex _taskFinishedMutex;
    bool _taskFinished = true;
    lumo::util::WeakSharedPtr<GuiBlockingPerformer> _self;
    // The background task, waited for when the performer goes: it writes into the performer.
    lumo::util::SharedPtr<lumo::thread::Task> _backgroundTask;
};

}  // namespace lumo::guiext
