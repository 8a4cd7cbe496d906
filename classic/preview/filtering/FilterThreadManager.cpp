/*
 * Runs one preview job at a time and keeps the waiting buffers in a list with a running total of
 * their expected times. AppendBuffer only queues; StartFilterThread picks the next job, and
 * BeginJob sets currentBuffer, which counts as running until OnFiltered clears it. The end of a
 * load is posted as an event, so OnFiltered comes later from the event loop, publishes or reports
 * the result, frees what was deferred and calls StartFilterThread again. If the owner does not
 * pass that event on to OnFiltered, StartFilterThread starts nothing more.
 */
#include "classic/preview/filtering/FilterThreadManager.h"

#include <wx/event.h>

#include "classic/host/PreviewBufferPS.h"
#include "classic/plugin/FilterObject.h"
#include "classic/preview/filtering/PreviewBufferFilterThread.h"
#include "classic/preview/filtering/PreviewBufferFiltered.h"
#include "classic/preview/filtering/Thumbnail.h"

FilterThreadManager::FilterThreadManager(int id, wxEvtHandler* handler,
                                         PreviewBuffer* thumbnailBuffer)
    : eventId(id), handler(handler), thumbnailBuffer(thumbnailBuffer) {}

// The cast picks the PreviewBuffer overload, as a bare nullptr would fit both constructors.
// SetThumbnail runs after the delegated constructor has initialised every member, so its values
// stay.
FilterThreadManager::FilterThreadManager(int id, wxEvtHandler* handler, Thumbnail* thumbnail)
    : FilterThreadManager(id, handler, static_cast<PreviewBuffer*>(nullptr)) {
    SetThumbnail(thumbnail);
}

void FilterThreadManager::SetThumbnail(Thumbnail* made) {
    thumbnail = made;
    // The buffer pointer is taken once here, so a thumbnail that replaces its filtered buffer has
    // to be set again.
    thumbnailBuffer = made != nullptr ? made->GetFilteredBuffer() : nullptr;
}

FilterThreadManager::~FilterThreadManager() {
    // The worker may still be loading a buffer that waits for deletion, so it is joined before
    // anything is freed. JoinWorker is called directly because an override of WaitForWorker in a
    // derived class is out of reach from this destructor.
    JoinWorker();
    queue.Clear();
    FreeDeferred();
}

void FilterThreadManager::Leave(PreviewBuffer* buffer) {
    buffer->UpdateQueueState(false);
    buffer->SetEstimatedTime(0);
    // Takes off the time stored when the buffer was queued, not its present update time, which may
    // have changed since; the total is held at zero or above.
    queuedTime -= buffer->GetQueueTime();
    if (queuedTime < 0) {
        queuedTime = 0;
    }
}

// Returns the wait before the buffer plus its own update time. With queuedTime 20, no thumbnail
// allowance and an update time of 5, a new buffer gets 25, and the total becomes 25 for the next
// one. The buffer of the running job has no wait added, but is queued again if it is not in the
// list.
int FilterThreadManager::AppendBuffer(PreviewBuffer* buffer) {
    if (buffer == nullptr) {
        return 0;
    }
    int waiting = 0;
    if (buffer != currentBuffer) {
        int allowance = 0;
        // Repeated thumbnail runs without a queue job in between suggest more to come, so time is
        // added for them. With t = 10, runs 4 to 6 add 33 and later ones 66.
        if (thumbnailBuffer != nullptr && thumbnailRuns >= 4) {
            const int t = thumbnailBuffer->GetUpdateTime();
            allowance = thumbnailRuns <= 6 ? 3 * t + 3 : 6 * t + 6;
        }
        waiting = (buffer->IsInQueue() ? buffer->GetEstimatedTime() : queuedTime) + allowance;
    }
    if (!buffer->IsInQueue()) {
        buffer->UpdateQueueState(true);
        queue.Append(buffer);
        const int u = buffer->GetUpdateTime();
        // Stored before this buffer's own time is added, so the estimate covers only what is
        // queued ahead of it.
        buffer->SetEstimatedTime(queuedTime);
        buffer->SetQueueTime(u);
        queuedTime += u;
    }
    return waiting + buffer->GetUpdateTime();
}

void FilterThreadManager::StartFilterThread() {
    if (disabled || IsRunning()) {
        return;
    }
    // A thumbnail whose last load failed waits for the queue: tried again
    // first each time, it would keep every other buffer from its turn while
    // the host refuses its pixels.
    const bool thumbnailFailed =
        thumbnailBuffer != nullptr && thumbnailRuns > 0 && !thumbnailBuffer->IsValid();
    // The count is raised before the load, so a failure is seen by the next call as thumbnailRuns
    // > 0 with an invalid buffer.
    if (thumbnailBuffer != nullptr && !thumbnailBuffer->IsCurrent() && !thumbnailFailed) {
        ++thumbnailRuns;
        if (thumbnail != nullptr) {
            thumbnail->Prefilter();
        } else {
            thumbnailBuffer->Prepare();
        }
        LoadBuffer(thumbnailBuffer);
        return;
    }
    // Starting a job makes IsRunning true and ends the loop; it goes round again only after
    // dropping a null entry or a buffer whose original was refused.
    while (!queue.IsEmpty() && !IsRunning()) {
        wxBufferListNode* node = queue.GetFirst();
        PreviewBuffer* buffer = node->GetData();
        if (buffer == nullptr) {
            queue.Erase(node);
            continue;
        }
        if (buffer->IsKindOf(wxCLASSINFO(PreviewBufferPS))) {
            LoadBuffer(buffer);
            // Resetting the count also ends the thumbnailFailed state, so a refused thumbnail that
            // is still outdated is tried again after this job.
            thumbnailRuns = 0;
            Leave(buffer);
            queue.Erase(node);
            continue;
        }
        auto* filtered = dynamic_cast<PreviewBufferFiltered*>(buffer);
        PreviewBuffer* original = filtered != nullptr ? filtered->GetOrigBuffer() : nullptr;
        if (original != nullptr && (!original->IsCurrent() || !original->IsValid()) &&
            original->IsKindOf(wxCLASSINFO(PreviewBufferPS))) {
            // Reached on the second pass for the same filtered buffer: the first pass read the
            // original and recorded it, and that read left it current but invalid. An original
            // that has become outdated since is read once more instead.
            if (original == failedOriginal && original->IsCurrent()) {
                // Read again on this buffer's turn and refused again: the
                // filtered buffer leaves the queue (its owner asks anew), so
                // that a host refusing its pixels does not hold the queue.
                failedOriginal = nullptr;
                Leave(buffer);
                queue.Erase(node);
                buffer->Notify(PreviewBufferLink::BufferLoadFailed);
                continue;
            }
            // The host original first, on the main thread, where the host's
            // call-backs belong: also when an earlier read failed, since a worker
            // cannot read the host. The filtered buffer stays first and runs
            // with the next call.
            failedOriginal = original;
            // The original may be queued in its own right; this load serves that request too, so
            // it is taken out to avoid a second read.
            Leave(original);
            queue.DeleteObject(original);
            LoadBuffer(original);
            thumbnailRuns = 0;
            continue;
        }
        failedOriginal = nullptr;
        StartThreadForBuffer(buffer);
        thumbnailRuns = 0;
        Leave(buffer);
        queue.Erase(node);
    }
}

// Common start of every job. Recording the original as well lets RemoveBuffer keep it alive while
// the filter reads it. Parameters are set up and the lock taken before any worker exists;
// OnFiltered releases the lock.
void FilterThreadManager::BeginJob(PreviewBuffer* buffer) {
    currentBuffer = buffer;
    auto* filtered = dynamic_cast<PreviewBufferFiltered*>(buffer);
    currentOriginal = filtered != nullptr ? filtered->GetOrigBuffer() : nullptr;
    buffer->SetupParams();
    buffer->Lock(true);
}

void FilterThreadManager::LoadBuffer(PreviewBuffer* buffer) {
    BeginJob(buffer);
    buffer->Load();
    PreviewBufferFilterThread::PostCompletion(eventId, buffer, handler);
}

void FilterThreadManager::StartThreadForBuffer(PreviewBuffer* buffer) {
    BeginJob(buffer);
    // Without a worker the load runs here and posts the same event, so the owner sees no
    // difference. No second event can come, since a thread that never ran does not reach OnExit.
    if (!StartWorker(buffer)) {
        buffer->Load();
        PreviewBufferFilterThread::PostCompletion(eventId, buffer, handler);
    }
}

bool FilterThreadManager::StartWorker(PreviewBuffer* buffer) {
    auto thread = std::make_unique<PreviewBufferFilterThread>(eventId, buffer, handler);
    if (!thread->IsCreated()) {
        return false;
    }
    thread->SetPriority(wxPRIORITY_MIN);
    if (thread->Run() != wxTHREAD_NO_ERROR) {
        return false;
    }
    // The thread may already have posted its event, but that is handled on the main thread after
    // this call returns, so OnFiltered finds the worker stored.
    worker = std::move(thread);
    return true;
}

void FilterThreadManager::Stop() {
    // The finished job's event is still pending after the wait: IsRunning stays true until
    // OnFiltered handles it, and the flag then keeps the next job from starting.
    disabled = true;
    WaitForWorker();
}

void FilterThreadManager::JoinWorker() {
    if (worker != nullptr) {
        worker->Wait();
        worker.reset();
    }
}

void FilterThreadManager::OnFiltered(PreviewBuffer* buffer, bool keepRunning) {
    if (!keepRunning) {
        disabled = true;
    }
    if (buffer != nullptr) {
        buffer->Unlock();
        if (buffer == currentBuffer) {
            // The event is posted while the thread is still exiting, so its end is awaited before
            // the buffer can be deleted or another worker stored. After a main-thread load there
            // is no worker and this does nothing.
            JoinWorker();
        }
        // The buffer was removed during its job: nothing is published or notified, and
        // FreeDeferred deletes it below.
        if (buffer == currentBuffer && currentToDelete) {
            currentToDelete = false;
        } else if (buffer->IsValid()) {
            if (buffer->IsKindOf(wxCLASSINFO(PreviewBufferFiltered))) {
                buffer->LoadFromCompatibleBuf();
            }
            buffer->LoadRGBBuffer();
            buffer->Notify(PreviewBufferLink::BufferContentUpdated);
        } else {
            // Whoever waits for the content must learn that none is coming.
            buffer->Notify(PreviewBufferLink::BufferLoadFailed);
        }
        currentOriginal = nullptr;
        currentBuffer = nullptr;
        FreeDeferred();
    }
    StartFilterThread();
}

void FilterThreadManager::FreeDeferred() {
    // Filtered buffers release their originals when deleted: they go first.
    for (bool filtered : {true, false}) {
        // Deleted slots are set to null so that the second pass, which asks the remaining buffers
        // for their class, does not touch freed memory.
        for (PreviewBuffer*& buffer : buffersToDelete) {
            if (buffer != nullptr &&
                buffer->IsKindOf(wxCLASSINFO(PreviewBufferFiltered)) == filtered) {
                delete buffer;
                buffer = nullptr;
            }
        }
    }
    buffersToDelete.clear();
    for (FilterData* data : filterDataToDelete) {
        delete data;
    }
    filterDataToDelete.clear();
}

bool FilterThreadManager::RemoveBuffer(PreviewBuffer* buffer) {
    if (buffer == nullptr) {
        return true;
    }
    Leave(buffer);
    queue.DeleteObject(buffer);
    if (buffer == failedOriginal) {
        failedOriginal = nullptr;
    }
    if (buffer != currentOriginal && buffer != currentBuffer) {
        return true;
    }
    if (buffer == currentBuffer) {
        currentToDelete = true;
    }
    // Covers the original too, as the running filter may still be reading it. Only removal of the
    // job's own buffer suppresses its notification.
    buffersToDelete.push_back(buffer);
    return false;
}

void FilterThreadManager::DeleteFilterData(FilterData* data) {
    if (data == nullptr) {
        return;
    }
    if (!IsRunning()) {
        delete data;
        return;
    }
    filterDataToDelete.push_back(data);
}

void FilterThreadManager::QueueUpdateDel(PreviewBuffer* buffer, wxBufferListNode* node) {
    if (buffer != nullptr) {
        Leave(buffer);
    }
    if (node != nullptr) {
        queue.DeleteNode(node);
    } else if (buffer != nullptr) {
        queue.DeleteObject(buffer);
    }
}

void FilterThreadManager::Enable(bool enable) {
    const bool wasDisabled = disabled;
    disabled = !enable;
    // Only the change from disabled to enabled starts a job; enabling twice has no further effect.
    if (wasDisabled && enable) {
        StartFilterThread();
    }
}
