#pragma once

#include "classic/preview/filtering/FilterThreadManager.h"
#include "plugin/pellow/src/preview/PreviewBufferFilterThread.h"

namespace pellow {

// Pellow 2's queue of preview buffers: the shared queue, with one persistent worker for
// the life of the editing window in place of a thread per buffer. The destructor and Stop
// return only after the load in progress; its notification is still queued.
class FilterThreadManager : public ::FilterThreadManager {
public:
    FilterThreadManager(int id, wxEvtHandler* handler, PreviewBuffer* thumbnailBuffer);
    FilterThreadManager(int id, wxEvtHandler* handler, ::Thumbnail* thumbnail);
    ~FilterThreadManager() override;

protected:
    bool StartWorker(PreviewBuffer* buffer) override;
    void WaitForWorker() override;

private:
    PreviewBufferFilterThread worker;
};

}  // namespace pellow
