// A child process set up to meet what a test needs: a full disk without a
// mount (its files may grow only to a few bytes), a user who is not root,
// a tracer, no core file, no /proc.
#pragma once
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace kavtest {

// The user "nobody", as whom a test run as root starts a child where the
// child must meet what root would pass by (a read-only folder, a file of
// mode 444, another user's file).
constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;

inline bool runsAsRoot()
{
    return ::geteuid() == 0;
}

// What the child sees of /proc, in a mount namespace of its own: all of it;
// nothing (a chroot or jail without it); or all but its own descriptors
// (/proc/<pid>/fd and its thread's /proc/<pid>/task/<pid>/fd show an empty
// folder), for a program whose sanitizer runtime reads its options and its
// memory map from /proc.
enum class ProcView { Shown, Unmounted, OwnDescriptorsHidden };

struct ChildSetup {
    // 0 or more: every file the child writes is bounded to that many bytes.
    // SIGXFSZ is ignored, so a write past the bound fails with EFBIG, as one
    // on a full disk fails; with fileSizeSignalIgnored false it keeps its
    // default, which ends a child that does not ignore it itself.
    long fileSizeLimit = -1;
    bool fileSizeSignalIgnored = true;
    // Run as kUnprivilegedUser when this process is root; a test that does
    // not run as root runs the child as its own user, no root either.
    bool unprivileged = false;
    // Stopped at its exec for this process to trace (PTRACE_TRACEME).
    bool traced = false;
    // A signal that dumps core leaves no core file in the child's folder.
    bool withoutCoreFile = false;
    ProcView proc = ProcView::Shown;
};

inline ChildSetup fileSizeLimited(long bytes)
{
    ChildSetup setup;
    setup.fileSizeLimit = bytes;
    return setup;
}

inline ChildSetup unprivileged()
{
    ChildSetup setup;
    setup.unprivileged = true;
    return setup;
}

// The exit codes of a child that could not be set up.
constexpr int kNotSetUp = 125;
constexpr int kNotTraceable = 124;
constexpr int kNoMountNamespace = 123;

// Text put together without allocating, as a child between fork and exec
// must; each returns the end of what it wrote.
inline char* appendText(char* at, const char* text)
{
    while (*text != '\0')
        *at++ = *text++;
    *at = '\0';
    return at;
}

inline char* appendNumber(char* at, long number)
{
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (n > 0)
        *at++ = digits[--n];
    *at = '\0';
    return at;
}

// Gives the calling child the view of /proc it is to have.
inline bool setUpProcView(ProcView view)
{
    if (view == ProcView::Shown)
        return true;
    // Only /proc is made private to the new namespace: in a chroot "/" is
    // no mount point that could be.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/proc", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    if (view == ProcView::Unmounted)
        return ::umount2("/proc", MNT_DETACH) == 0;
    // The thread of a single-threaded process has the process's number.
    const pid_t pid = ::getpid();
    char own[64];
    char thread[64];
    appendText(appendNumber(appendText(own, "/proc/"), pid), "/fd");
    appendText(appendNumber(appendText(appendNumber(appendText(thread, "/proc/"), pid), "/task/"), pid), "/fd");
    return ::mount("none", own, "tmpfs", MS_RDONLY, nullptr) == 0 &&
           ::mount("none", thread, "tmpfs", MS_RDONLY, nullptr) == 0;
}

// Sets up the calling child after fork, with async-signal-safe calls only;
// 0, or the exit code the child ends with.
inline int setUpChild(const ChildSetup& setup)
{
    if (setup.fileSizeLimit >= 0) {
        const struct rlimit limit = {static_cast<rlim_t>(setup.fileSizeLimit),
                                     static_cast<rlim_t>(setup.fileSizeLimit)};
        if (std::signal(SIGXFSZ, setup.fileSizeSignalIgnored ? SIG_IGN : SIG_DFL) == SIG_ERR ||
            ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return kNotSetUp;
    }
    const struct rlimit noCoreFile = {0, 0};
    if (setup.withoutCoreFile && ::setrlimit(RLIMIT_CORE, &noCoreFile) != 0)
        return kNotSetUp;
    if (!setUpProcView(setup.proc))
        return kNoMountNamespace;
    if (setup.unprivileged && runsAsRoot() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedGroup) != 0 || ::setuid(kUnprivilegedUser) != 0))
        return kNotSetUp;
    if (setup.traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
        return kNotTraceable;
    return 0;
}

// Runs body() in a forked child under the setup and returns what it
// returned (0 to 255), one of the codes above when the child could not be set
// up, or -1 when it did not get that far.
template <class Body>
int inChild(const ChildSetup& setup, Body body)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (const int notSetUp = setUpChild(setup))
            ::_exit(notSetUp);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace kavtest
