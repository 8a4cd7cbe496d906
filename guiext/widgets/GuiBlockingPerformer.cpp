/*
 * Moves work to a pool thread and brings its end and its failure back through members guarded by
 * two mutexes: _taskFinished with the dialog pointer, and _exception. perform wraps the work in
 * guarded(), marks a task as running, queues it, and then alternates between checking the flag and
 * running the dialog until the task has set the flag. performInBackground shares the flag and the
 * exception slot but shows no dialog. Progress and text updates from other threads are queued to
 * the GUI thread through a weak reference to the performer.
 */
#include "guiext/widgets/GuiBlockingPerformer.h"

#include <new>
#include <stdexcept>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/thread/Task.h"
#include "gui/Application.h"
#include "gui/Window.h"

namespace lumo::guiext {

namespace {

using lumo::thread::Mutex;
using lumo::thread::ScopedLock;

GuiBlockingPerformer::Ptr& processPerformer() {
    static GuiBlockingPerformer::Ptr s_guiBlockingPerformer;
    return s_guiBlockingPerformer;
}

void checkGuiThread() {
    if (!lumo::gui::isGuiThreadOrNoApplication()) {
        LUMO_FAIL("lumo::gui::application()->isGuiThread()");
    }
}

}  // namespace

GuiBlockingPerformer::GuiBlockingPerformer(lumo::gui::Window* parentWindow,
                                           lumo::thread::IThreadPool* threadPool,
                                           const DialogFactory& dialogFactory)
    : _threadPool(threadPool), _parentWindow(parentWindow), _dialogFactory(dialogFactory) {}

GuiBlockingPerformer::~GuiBlockingPerformer() {
    // The task's lambda captures `this` and writes _taskFinished and _exception, so those members
    // must outlive it.
    if (_backgroundTask) {
        _threadPool->waitTask(_backgroundTask, 0);
    }
}

GuiBlockingPerformer::Ptr GuiBlockingPerformer::create(lumo::gui::Window* parentWindow,
                                                       lumo::thread::IThreadPool* threadPool,
                                                       const DialogFactory& dialogFactory) {
    Ptr p(new GuiBlockingPerformer(parentWindow, threadPool, dialogFactory));
    p->_self = p;
    return p;
}

GuiBlockingPerformer::Ptr GuiBlockingPerformer::instance() {
    const Ptr p = processPerformer();
    if (!p) {
        LUMO_FAIL("s_guiBlockingPerformer");
    }
    return p;
}

void GuiBlockingPerformer::setInstance(const Ptr& performer) {
    // Off the GUI thread, setProgress and setText reach the performer through _self and drop the
    // update when it is empty, so a performer built directly by its constructor gets it here.
    if (performer && !performer->_self.lock()) {
        performer->_self = performer;
    }
    processPerformer() = performer;
}

void GuiBlockingPerformer::storeException(lumo::Exception* copy) {
    ScopedLock<Mutex> lock(_exceptionMutex);
    // Takes ownership of `copy`; a stored exception that nobody has collected yet is replaced.
    _exception.reset(copy);
}

lumo::util::Function0<void> GuiBlockingPerformer::guarded(const lumo::util::Function0<void>& work) {
    return lumo::util::Function0<void>([this, work] {
        // Nothing may escape this block: the caller sets _taskFinished after it, and without that
        // perform would never leave its loop. std::bad_alloc has to be caught ahead of
        // std::exception, its base class, to keep its own type when rethrown.
        try {
            work();
        } catch (const lumo::Exception& e) {
            LUMO_LOGF(DEBUG, "lumo::Exception: %*") % e.what();
            storeException(e.clone());
        } catch (const std::bad_alloc&) {
            LUMO_LOGF(DEBUG, "std::bad_alloc");
            storeException(new BadAllocException);
        } catch (const std::exception& e) {
            LUMO_LOGF(DEBUG, "std::exception: %*") % e.what();
            storeException(new GuiBlockingPerformerException(e.what()));
        } catch (...) {
            LUMO_LOGF(DEBUG, "unknown exception");
            storeException(new GuiBlockingPerformerException(std::string()));
        }
    });
}

void GuiBlockingPerformer::startTask() {
    ScopedLock<Mutex> lock(_taskFinishedMutex);
    // One task at a time, since perform and performInBackground share the flag. It is cleared
    // before the task is queued, or the true set by a quick task could be overwritten.
    if (!_taskFinished) {
        LUMO_FAIL("_taskFinished == true");
    }
    _taskFinished = false;
}

void GuiBlockingPerformer::showParent() {
    if (_reactivateParent && _parentWindow) {
        _parentWindow->show(false);
    }
}

void GuiBlockingPerformer::perform(const lumo::util::Function0<void>& work, const String& text,
                                   const String& title, double waitSeconds) {
    checkGuiThread();
    if (_performing) {
        // Work posted to the GUI thread runs inside the dialog's loop; a second dialog there
        // would replace the one whose run is on the stack.
        throw GuiBlockingPerformerException("A blocking task is already being performed");
    }
    _performing = true;
    // Resets the flag on every way out, including the rethrow at the end.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_performing};

    const lumo::util::Function0<void> guardedWork = guarded(work);
    const lumo::util::Function0<void> task([this, guardedWork] {
        guardedWork();
        // Closing under the mutex the GUI thread deletes the dialog under: the dialog cannot
        // go while its close runs.
        ScopedLock<Mutex> lock(_taskFinishedMutex);
        _taskFinished = true;
        if (_progressDialog) {
            _progressDialog->close();
        }
    });
    startTask();
    _text = text;
    const lumo::util::SharedPtr<lumo::thread::Task> handle =
        _threadPool->addTask(task, lumo::thread::Task::OOB, false, nullptr);
    // With waitSeconds at 0.5, work done within half a second shows no dialog; at 0 the dialog
    // comes up at once. The GUI thread is blocked during this wait.
    const bool finishedEarly = waitSeconds > 0 && _threadPool->waitTask(handle, waitSeconds);
    if (!finishedEarly) {
        {
            std::unique_ptr<IProgressDialog> dialog(_dialogFactory
                                                        ? _dialogFactory(_parentWindow)
                                                        : new ProgressDialog(_parentWindow, 16));
            dialog->setIndeterminate(_indeterminate);
            if (_indeterminate == 0) {
                dialog->setProgress(_progress);
            }
            dialog->setOptionA(_optionA);
            dialog->setOptionB(_optionB);
            dialog->setText(_text);
            if (title.length() > 0) {
                dialog->setTitle(title);
            }
            dialog->signal.connect([this] { dialogSignal.emit(); });
            // The task reads _progressDialog under this mutex. If it finished earlier it found no
            // dialog to close, which is why the loop below looks at _taskFinished before the first
            // run.
            ScopedLock<Mutex> lock(_taskFinishedMutex);
            _progressDialog = std::move(dialog);
        }
        for (;;) {
            {
                ScopedLock<Mutex> lock(_taskFinishedMutex);
                if (_taskFinished) {
                    break;
                }
            }
            // Runs without the mutex, which the task needs to set the flag and close the dialog.
            // If it returns while the work still goes on, the dialog is run again.
            _progressDialog->run();
        }
        {
            ScopedLock<Mutex> lock(_taskFinishedMutex);
            _progressDialog.reset();
        }
        showParent();
    } else {
        _threadPool->waitTask(handle, 0);
    }
    std::unique_ptr<lumo::Exception> failure;
    {
        ScopedLock<Mutex> lock(_exceptionMutex);
        // Moving the exception out empties the slot, so the next perform does not throw it again.
        failure = std::move(_exception);
    }
    if (failure) {
        failure->throwThis();
    }
}

void GuiBlockingPerformer::performInBackground(const lumo::util::Function0<void>& work,
                                               double waitSeconds) {
    checkGuiThread();
    const lumo::util::Function0<void> guardedWork = guarded(work);
    startTask();
    const lumo::util::Function0<void> task([this, guardedWork] {
        guardedWork();
        ScopedLock<Mutex> lock(_taskFinishedMutex);
        _taskFinished = true;
    });
    _backgroundTask = _threadPool->addTask(task, lumo::thread::Task::OOB, false, nullptr);
    // The outcome of this wait is ignored: the work may still be running when the call returns.
    if (waitSeconds > 0) {
        _threadPool->waitTask(_backgroundTask, waitSeconds);
    }
}

void GuiBlockingPerformer::setProgress(int progress) {
    if (progress > 100 || progress < 0) {
        LUMO_FAIL("progress >= 0 && progress <= 100");
    }
    // The work reports from its own thread, which is how it is meant to be called: the update
    // is handed to the GUI thread, which alone touches the dialog.
    if (!lumo::gui::isGuiThreadOrNoApplication()) {
        const lumo::util::WeakSharedPtr<GuiBlockingPerformer> weak = _self;
        lumo::gui::application()->callInMainThread(lumo::util::Function0<void>([weak, progress] {
            if (const Ptr p = weak.lock()) {
                p->setProgress(progress);
            }
        }));
        return;
    }
    // Without a dialog the value is only stored. With one, values up to 99 also switch it to
    // measured progress, while 100 changes nothing, as the end of the task closes the dialog.
    if (!_progressDialog) {
        _progress = progress;
    } else if (progress <= 99) {
        _progressDialog->setIndeterminate(0);
        _progressDialog->setProgress(progress);
    }
}

void GuiBlockingPerformer::setText(const String& text) {
    if (!lumo::gui::isGuiThreadOrNoApplication()) {
        const lumo::util::WeakSharedPtr<GuiBlockingPerformer> weak = _self;
        // Builds a new String from the characters, so that the queued call does not depend on the
        // caller's text.
        const String copy(std::string(text.data(), text.length()));
        lumo::gui::application()->callInMainThread(lumo::util::Function0<void>([weak, copy] {
            if (const Ptr p = weak.lock()) {
                p->setText(copy);
            }
        }));
        return;
    }
    if (_progressDialog) {
        _progressDialog->setText(text);
    } else {
        _text = text;
    }
}

}  // namespace lumo::guiext
