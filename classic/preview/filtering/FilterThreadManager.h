#pragma once

#include <memory>
#include <vector>

#include "classic/preview/PreviewBufferLists.h"

class FilterData;
class PreviewBuffer;
class Thumbnail;
class PreviewBufferFilterThread;
class wxEvtHandler;

// Brings a dialog's preview buffers up to date one job at a time: the thumbnail
// first whenever it is outdated, then the queue in order. A buffer read from
// the host loads on the main thread; a filtered buffer on a worker thread of
// the lowest priority, or on the main thread when no worker can be started.
// Either way the job's end comes back as a wxEVT_COMMAND_ENTER event with the
// manager's id and the buffer as client data, which the owner answers with
// OnFiltered. Buffers, originals and filter data that a running job may use are
// deleted when it ends. Used on the main thread only.
class FilterThreadManager {
public:
    FilterThreadManager(int id, wxEvtHandler* handler, PreviewBuffer* thumbnailBuffer);
    // With the thumbnail object, which pre-filters before its buffer is filtered.
    FilterThreadManager(int id, wxEvtHandler* handler, Thumbnail* thumbnail);
    // Waits for a running worker, then frees what was handed over for deletion.
    virtual ~FilterThreadManager();
    FilterThreadManager(const FilterThreadManager&) = delete;
    FilterThreadManager& operator=(const FilterThreadManager&) = delete;

    // Queues the buffer unless it is queued already; the estimated time until
    // it is ready, in the units of the buffers' update times.
    int AppendBuffer(PreviewBuffer* buffer);
    void StartFilterThread();
    // Finishes the job of `buffer` and starts the next one; with `keepRunning`
    // false no further job starts.
    void OnFiltered(PreviewBuffer* buffer, bool keepRunning);
    // Takes the buffer out of the queue: true when the caller may delete it now,
    // false when the running job uses it and the manager deletes it at its end.
    bool RemoveBuffer(PreviewBuffer* buffer);
    // Deletes the data now when no job runs, else when the job ends.
    void DeleteFilterData(FilterData* data);
    void QueueUpdateDel(PreviewBuffer* buffer, wxBufferListNode* node);
    void Enable(bool enable);
    void Disable() { disabled = true; }
    // Starts nothing more and waits for the running worker, so that the
    // owner may take down what the buffers are shown in.
    void Stop();
    bool IsRunning() const { return currentBuffer != nullptr; }
    void SetThumbnailBuf(PreviewBuffer* buffer) { thumbnailBuffer = buffer; }
    void SetThumbnail(Thumbnail* thumbnail);
    PreviewBuffer* GetThumbnailBuf() const { return thumbnailBuffer; }

    int GetQueuedTime() const { return queuedTime; }
    size_t GetQueueLength() const { return queue.GetCount(); }

    void LoadBuffer(PreviewBuffer* buffer);
    void StartThreadForBuffer(PreviewBuffer* buffer);

protected:
    // Starts the worker for a buffer whose parameters are set up and which is
    // locked; false when no thread could be created or run.
    virtual bool StartWorker(PreviewBuffer* buffer);
    // Returns when no worker loads a buffer handed to it.
    virtual void WaitForWorker() { JoinWorker(); }
    int GetEventId() const { return eventId; }
    wxEvtHandler* GetHandler() const { return handler; }

private:
    void BeginJob(PreviewBuffer* buffer);
    void JoinWorker();
    void Leave(PreviewBuffer* buffer);
    void FreeDeferred();

    BufferList queue;
    PreviewBuffer* currentBuffer = nullptr;
    PreviewBuffer* currentOriginal = nullptr;
    // The host original last read for the filtered buffer at the queue's head.
    PreviewBuffer* failedOriginal = nullptr;
    // Deferred until the running job ends: every object handed over meanwhile.
    std::vector<PreviewBuffer*> buffersToDelete;
    std::vector<FilterData*> filterDataToDelete;
    bool currentToDelete = false;
    int eventId;
    wxEvtHandler* handler;
    PreviewBuffer* thumbnailBuffer;
    Thumbnail* thumbnail = nullptr;
    int thumbnailRuns = 0;
    bool disabled = false;
    int queuedTime = 0;
    // The running worker, joined when its job ends or the manager goes.
    std::unique_ptr<PreviewBufferFilterThread> worker;
};
