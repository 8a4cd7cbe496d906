#pragma once

#include <mutex>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Image.h"

namespace lumo::thread {
class Task;
}

namespace lumo::plugin_common {

// Writes the window's screenshots as TIFF files on the thread pool's out-of-band workers. One
// file is written at a time, and each gets a name of its own: the time in seconds, followed
// by "_2", "_3", ... when a file of that second exists already. An empty frame writes nothing.
// The destructor waits for the screenshots still being written.
class ScreenshotWriter {
public:
    using String = text::FastString<char>;

    ScreenshotWriter() = default;
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;
    ~ScreenshotWriter();

    // Queues `frame` for `folder`; false, with nothing queued, for an empty frame. GUI thread.
    bool write(const util::SharedPtr<imaging::Image>& frame, const String& folder);
    // Waits for every screenshot queued so far. GUI thread.
    void wait();

    // `folder`'s timestamped path, numbered when a TIFF of that name exists.
    static String uniquePath(const String& folder);

private:
    // Held while a file is named and written, so that two never pick the same name.
    std::mutex _writing;
    std::vector<util::SharedPtr<thread::Task>> _tasks;
};

}  // namespace lumo::plugin_common
