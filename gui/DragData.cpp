/*
 * Holds the contents of a drag, settles which operation two sides agree on, and creates clipboards
 * through a replaceable factory. The factory is process-wide state: `setClipboardMaker` installs
 * it and `createClipboard` uses it, from any thread, under one mutex. Until one is installed,
 * `createClipboard` returns a null pointer.
 */
#include "gui/DragData.h"

#include <mutex>

#include "gui/Event.h"
#include "gui/ExchangeContext.h"
#include "imaging/Image.h"

namespace lumo::gui {

namespace {

struct ClipboardMaker {
    std::mutex mutex;
    std::function<Clipboard*()> make;
};

// Never destroyed: a late thread at exit may still ask for a clipboard.
ClipboardMaker& clipboardMaker() {
    // Initialisation of a function-local static is thread-safe, so the first callers may race
    // here.
    static ClipboardMaker* maker = new ClipboardMaker;
    return *maker;
}

}  // namespace

DragData::DragData(const String& type, const std::vector<String>& list, int32_t allowed,
                   Widget* from, const util::SharedPtr<imaging::Image>& picture,
                   const math::GenVec<int, 2>& offset)
    : mimeType(type),
      items(list),
      operations(allowed),
      source(from),
      image(picture),
      imageOffset(offset) {}

DragData::DragData(const String& type, const String& item, int32_t allowed, Widget* from,
                   const util::SharedPtr<imaging::Image>& picture,
                   const math::GenVec<int, 2>& offset)
    : DragData(type, std::vector<String>{item}, allowed, from, picture, offset) {}

DragData::~DragData() = default;

std::string dragOperationText(int32_t operations) {
    auto bit = [operations](int32_t op) { return (operations & op) ? "1" : "0"; };
    return std::string("DragOperation: Link:") + bit(DoLink) + " Copy:" + bit(DoCopy) +
           " Move:" + bit(DoMove);
}

int32_t negotiateDragOperation(int32_t a, int32_t b) {
    const int32_t both = a & b;
    // The order is the preference: move, then copy, then link. If one side allows copy and link
    // and the other move and copy, only copy is common and is returned; with nothing in common the
    // result is 0.
    for (const int32_t op : {int32_t(DoMove), int32_t(DoCopy), int32_t(DoLink)}) {
        if (both & op) {
            return op;
        }
    }
    return 0;
}

util::SharedPtr<Clipboard> createClipboard() {
    ClipboardMaker& maker = clipboardMaker();
    std::function<Clipboard*()> make;
    {
        // Copies the factory under the lock and calls it after release, so a factory that itself
        // calls `setClipboardMaker` does not deadlock.
        const std::lock_guard<std::mutex> lock(maker.mutex);
        make = maker.make;
    }
    // Calling an empty `std::function` throws, hence the test. The raw pointer returned passes
    // into the shared pointer's ownership, so a factory must hand out a new object each time.
    Clipboard* clipboard = make ? make() : nullptr;
    return clipboard ? util::SharedPtr<Clipboard>(clipboard) : util::SharedPtr<Clipboard>();
}

void setClipboardMaker(const std::function<Clipboard*()>& make) {
    ClipboardMaker& maker = clipboardMaker();
    const std::lock_guard<std::mutex> lock(maker.mutex);
    maker.make = make;
}

}  // namespace lumo::gui
