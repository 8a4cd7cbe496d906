#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::imaging {
class Image;
}

namespace lumo::gui {

class Clipboard;
class Widget;

// What a drag started inside a viewport carries to the platform: "text/plain" texts or
// "text/uri-list" file paths, the `DragOperation` set the source allows, the widget it starts
// from and the picture under the pointer (may be null) with its offset from the pointer.
class DragData {
public:
    using String = text::FastString<char>;

    explicit DragData(Widget* from = nullptr) : source(from) {}
    DragData(const String& type, const std::vector<String>& list, int32_t allowed, Widget* from,
             const util::SharedPtr<imaging::Image>& picture, const math::GenVec<int, 2>& offset);
    // The same with a single text or path.
    DragData(const String& type, const String& item, int32_t allowed, Widget* from,
             const util::SharedPtr<imaging::Image>& picture, const math::GenVec<int, 2>& offset);
    virtual ~DragData();

    String mimeType;
    std::vector<String> items;
    int32_t operations = 0;
    Widget* source;
    util::SharedPtr<imaging::Image> image;
    math::GenVec<int, 2> imageOffset{0, 0};
};

// "DragOperation: Link:0 Copy:1 Move:1" for the set of copy and move.
std::string dragOperationText(int32_t operations);

// The one operation both sets allow, move before copy before link; 0 when they share none.
int32_t negotiateDragOperation(int32_t a, int32_t b);

// A new clipboard object of the platform for each call, null before a back end set its maker.
util::SharedPtr<Clipboard> createClipboard();
void setClipboardMaker(const std::function<Clipboard*()>& maker);

}  // namespace lumo::gui
