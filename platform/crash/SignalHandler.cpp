#include "platform/crash/SignalHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace crash {

namespace {

constexpr size_t kMaxAttachments = 16;
constexpr size_t kMaxHead = 1024;
constexpr int kMaxFrames = 64;
// An attachment is copied up to this size, so that a crash never spends long on a huge log.
constexpr size_t kMaxCopy = 64u << 20;

struct Attachment {
    char source[PATH_MAX];
    char target[PATH_MAX];
    // False for a file that already lies in the report folder: copying it onto itself would
    // empty it.
    bool copy;
};

char s_reportPath[PATH_MAX];
char s_folder[PATH_MAX];
char s_head[kMaxHead];
Attachment s_attachments[kMaxAttachments];
// Published after the entry is written; the handler reads only entries below it.
std::atomic<size_t> s_attachmentCount{0};
std::atomic<FaultlineFilterCallback> s_callback{nullptr};
void* s_callbackContext = nullptr;
std::atomic<int> s_handling{0};

bool copyInto(char* buffer, size_t size, const std::string& text) {
    if (text.size() >= size) {
        return false;
    }
    memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

// Async-signal-safe output: write(2) only, numbers formatted by hand.
void put(int fd, const char* text) {
    size_t length = strlen(text);
    while (length > 0) {
        const ssize_t n = write(fd, text, length);
        if (n <= 0) {
            return;
        }
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void putNumber(int fd, unsigned long value, unsigned base) {
    char digits[32];
    char* at = digits + sizeof(digits) - 1;
    *at = '\0';
    do {
        *--at = "0123456789abcdef"[value % base];
        value /= base;
    } while (value > 0);
    put(fd, at);
}

void putSigned(int fd, long value) {
    if (value < 0) {
        put(fd, "-");
        putNumber(fd, static_cast<unsigned long>(-(value + 1)) + 1, 10);
    } else {
        putNumber(fd, static_cast<unsigned long>(value), 10);
    }
}

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "?";
    }
}

void copyFile(const Attachment& attachment) {
    const int in = open(attachment.source, O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        return;
    }
    const int out = open(attachment.target, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) {
        char buffer[4096];
        size_t copied = 0;
        ssize_t n;
        while (copied < kMaxCopy && (n = read(in, buffer, sizeof(buffer))) > 0) {
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = write(out, buffer + done, static_cast<size_t>(n - done));
                if (w <= 0) {
                    n = -1;
                    break;
                }
                done += w;
            }
            if (n < 0) {
                break;
            }
            copied += static_cast<size_t>(n);
        }
        close(out);
    }
    close(in);
}

void writeReport(int signal, const siginfo_t* info, unsigned int thread) {
    const int fd = open(s_reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return;
    }
    put(fd, s_head);
    put(fd, "signal: ");
    putSigned(fd, signal);
    put(fd, " (");
    put(fd, signalName(signal));
    put(fd, ")\ncode: ");
    putSigned(fd, info ? info->si_code : 0);
    put(fd, "\naddress: 0x");
    putNumber(fd, info ? reinterpret_cast<unsigned long>(info->si_addr) : 0, 16);
    put(fd, "\nthread: ");
    putNumber(fd, thread, 10);
    put(fd, "\nstack:\n");
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    const size_t attachments = s_attachmentCount.load(std::memory_order_acquire);
    if (attachments > 0) {
        put(fd, "attached:\n");
        for (size_t i = 0; i < attachments; ++i) {
            put(fd, s_attachments[i].target);
            put(fd, "\n");
        }
    }
    close(fd);
    for (size_t i = 0; i < attachments; ++i) {
        if (s_attachments[i].copy) {
            copyFile(s_attachments[i]);
        }
    }
}

}  // namespace

bool prepareReport(const std::string& reportPath, const std::string& head) {
    const size_t slash = reportPath.rfind('/');
    return slash != std::string::npos && copyInto(s_reportPath, sizeof(s_reportPath), reportPath) &&
           copyInto(s_folder, sizeof(s_folder), reportPath.substr(0, slash)) &&
           copyInto(s_head, sizeof(s_head), head);
}

void setCallback(FaultlineFilterCallback callback, void* context) {
    s_callbackContext = context;
    s_callback.store(callback, std::memory_order_release);
}

bool addAttachment(const char* source) {
    const size_t index = s_attachmentCount.load(std::memory_order_relaxed);
    const char* name = strrchr(source, '/');
    name = name ? name + 1 : source;
    if (index >= kMaxAttachments || !*name) {
        return false;
    }
    Attachment& attachment = s_attachments[index];
    if (!copyInto(attachment.source, sizeof(attachment.source), source) ||
        !copyInto(attachment.target, sizeof(attachment.target),
                  std::string(s_folder) + "/" + name)) {
        return false;
    }
    attachment.copy = strcmp(attachment.source, attachment.target) != 0;
    s_attachmentCount.store(index + 1, std::memory_order_release);
    return true;
}

void clearReport() {
    s_callback.store(nullptr, std::memory_order_release);
    s_attachmentCount.store(0, std::memory_order_release);
    s_reportPath[0] = '\0';
}

void handleSignal(int signal, siginfo_t* info, void*) {
    // One report per process: a second fault, on this thread or another, only ends it.
    if (s_handling.exchange(1) == 0 && s_reportPath[0] != '\0') {
        const unsigned int thread = static_cast<unsigned int>(syscall(SYS_gettid));
        const FaultlineFilterCallback callback = s_callback.load(std::memory_order_acquire);
        if (!callback || callback(signal, info ? info->si_code : 0, thread, s_callbackContext)) {
            writeReport(signal, info, thread);
        }
    }
    // Raised again with the default action once this handler returns: the process ends with
    // the signal that crashed it.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}

}  // namespace crash
