// A full disk without a mount: a child process whose files may grow only to
// a few bytes.
#pragma once
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace kavtest {

// Bounds every file this process writes to `bytes`. SIGXFSZ is ignored, so
// a write past the bound fails with EFBIG, as one on a full disk fails,
// instead of ending the process. Only for a child process.
inline bool limitFileSize(long bytes)
{
    const struct rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

// Runs body() in a forked child under limitFileSize(bytes) and returns what
// it returned (0 to 255), or -1 when the child did not get that far.
template <class Body>
int inChildWithFileSizeLimit(long bytes, Body body)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (!limitFileSize(bytes))
            ::_exit(255);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace kavtest
