// Counts the opens of files that are never to be opened (a device, a FIFO),
// by any process, as the kernel reports them. A look that opens nothing
// (O_PATH, stat) is no open.
#pragma once
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

namespace kavtest {

class OpenWatch {
public:
    OpenWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // False when the path cannot be watched.
    bool watch(const std::string& path)
    {
        return fd_ >= 0 && ::inotify_add_watch(fd_, path.c_str(), IN_OPEN) >= 0;
    }

    // The opens reported since the last call.
    int opens()
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while (fd_ >= 0 && (n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (const char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->mask & IN_OPEN)
                    ++count;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int fd_;
};

} // namespace kavtest
