#pragma once

#include <wx/object.h>

class PreviewBuffer;

// An observer of a preview buffer: told when new content arrives, when a load
// of the buffer failed, and when the buffer is about to be deleted, in which
// case it releases the buffer before returning.
class PreviewBufferLink : public wxObject {
public:
    enum BufferUpdateEvent { BufferContentUpdated = 0, BufferDeleted = 1, BufferLoadFailed = 2 };

    virtual void BufferUpdated(PreviewBuffer* buffer, BufferUpdateEvent event) = 0;

private:
    wxDECLARE_ABSTRACT_CLASS(PreviewBufferLink);
};
