#include "plugin/common/base/ScreenshotWriter.h"

#include <algorithm>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/thread/Task.h"
#include "common/libs/stdlib/thread/ThreadPool.h"
#include "common/libs/stdlib/util/Exception.h"
#include "plugin/common/io/ImageSaving.h"

namespace lumo::plugin_common {

namespace {

bool isEmpty(const util::SharedPtr<imaging::Image>& frame) {
    return !frame || frame->size().x <= 0 || frame->size().y <= 0;
}

bool tiffExists(const std::string& path) {
    return filesystem::exists(filesystem::Path((path + ".tiff").c_str()));
}

}  // namespace

ScreenshotWriter::~ScreenshotWriter() {
    wait();
}

ScreenshotWriter::String ScreenshotWriter::uniquePath(const String& folder) {
    const std::string base = timestampedPath(folder).c_str();
    std::string path = base;
    for (int number = 2; tiffExists(path); ++number) {
        path = base + "_" + std::to_string(number);
    }
    return String(path.c_str());
}

bool ScreenshotWriter::write(const util::SharedPtr<imaging::Image>& frame, const String& folder) {
    if (isEmpty(frame)) {
        LUMO_LOGF(WARNING, "No screenshot taken: the window has no frame to show yet.");
        return false;
    }
    // Written ones need no waiting.
    _tasks.erase(std::remove_if(_tasks.begin(), _tasks.end(),
                                [](const util::SharedPtr<thread::Task>& task) {
                                    return task->status() > thread::Task::Running;
                                }),
                 _tasks.end());
    const auto pool = thread::defaultThreadPool(0, thread::ThreadPriorityNormal);
    _tasks.push_back(pool->addTask(
        [this, frame, folder] {
            std::lock_guard<std::mutex> lock(_writing);
            try {
                const String written = saveScreenshotTiff(frame, uniquePath(folder));
                LUMO_LOGF(INFO, "Written Screenshot: %*") % written;
            } catch (const Exception& e) {
                LUMO_LOGF(ERROR, "The screenshot could not be written: %*") % e.what();
            }
        },
        thread::Task::OOB, false, "screenshot"));
    return true;
}

void ScreenshotWriter::wait() {
    const auto pool = thread::defaultThreadPool(0, thread::ThreadPriorityNormal);
    for (const auto& task : _tasks) {
        pool->waitTask(task, 0);
    }
    _tasks.clear();
}

}  // namespace lumo::plugin_common
