// A file lease held by another process, as a file server holds a delegation:
// an open that conflicts with it breaks it and waits until it is given back.
// The holder gives it back as soon as it is told (SIGIO), so an open that
// waits succeeds, and one that does not wait fails at once; or, as a file
// server that does not answer, keeps it until the kernel breaks it (after
// fs.lease-break-time) or the holder ends.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace kavtest {

class LeaseHolder {
public:
    // F_RDLCK: broken by an open for writing; F_WRLCK: by any open.
    LeaseHolder(const std::string& path, int type, bool givenBack = true)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ < 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        if (pid_ == 0) {
            ::close(ready[0]);
            sigset_t told;
            sigemptyset(&told);
            sigaddset(&told, SIGIO);
            ::sigprocmask(SIG_BLOCK, &told, nullptr);
            // A write lease needs the only descriptor of the file to be its own.
            const int fd = ::open(path.c_str(), (type == F_WRLCK ? O_RDWR : O_RDONLY) | O_CLOEXEC);
            const char held = fd >= 0 && ::fcntl(fd, F_SETLEASE, type) == 0 ? 'h' : 'n';
            (void)!::write(ready[1], &held, 1);
            if (held != 'h')
                ::_exit(1);
            int signal = 0;
            ::sigwait(&told, &signal);
            // Said before it is given back, so that it is known to whoever
            // the open that waited returns to.
            const char broken = 'b';
            (void)!::write(ready[1], &broken, 1);
            while (!givenBack)
                ::pause();
            ::_exit(::fcntl(fd, F_SETLEASE, F_UNLCK) == 0 ? 0 : 1);
        }
        ::close(ready[1]);
        told_ = ready[0];
        char held = 'n';
        held_ = pid_ > 0 && ::read(told_, &held, 1) == 1 && held == 'h';
    }
    ~LeaseHolder()
    {
        if (told_ >= 0)
            ::close(told_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    LeaseHolder(const LeaseHolder&) = delete;
    LeaseHolder& operator=(const LeaseHolder&) = delete;

    // False where the lease could not be taken (fs.leases-enable is 0, or
    // the file is not this user's and the process lacks CAP_LEASE).
    bool held() const { return held_; }

    // Waits until an open has begun to break the lease; false where the
    // holder ended without being told.
    bool waitUntilBroken() const
    {
        char broken = 0;
        return told_ >= 0 && ::read(told_, &broken, 1) == 1 && broken == 'b';
    }

    // True once an open has broken the lease; asked after that open
    // returned, it never waits.
    bool broken() const
    {
        char broken = 0;
        return told_ >= 0 && ::fcntl(told_, F_SETFL, O_NONBLOCK) == 0 && ::read(told_, &broken, 1) == 1 &&
               broken == 'b';
    }

private:
    pid_t pid_ = -1;
    int told_ = -1;
    bool held_ = false;
};

} // namespace kavtest
