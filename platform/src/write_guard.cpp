#include "write_guard.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <pthread.h>
#include <unistd.h>

namespace kavplat {
namespace {

// Every signal whose default action ends the process, with or without a core
// dump; SIGKILL cannot be caught, and SIGXFSZ is ignored while a file is
// written.
bool endsTheProcess(int signal) {
    static const int kStandard[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP,   SIGABRT, SIGBUS,
                                    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE,   SIGALRM, SIGTERM,
                                    SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,  SIGSYS};
    return std::find(std::begin(kStandard), std::end(kStandard), signal) != std::end(kStandard) ||
           (signal >= SIGRTMIN && signal <= SIGRTMAX);
}

// The temporary file that exists now, for the signal handler; nullptr when
// none does.
std::atomic<const char*> g_temporary{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read by a signal handler");

// Only async-signal-safe calls: the temporary file goes, then the signal
// ends the process as it would have.
void removeTemporaryAndEnd(int signal) {
    if (const char* name = g_temporary.load()) ::unlink(name);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal = 1; signal < NSIG; ++signal)
        if (endsTheProcess(signal)) sigaddset(&set, signal);
    return set;
}

} // namespace

WriteGuard::WriteGuard() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sizeLimitSaved_ = ::sigaction(SIGXFSZ, &ignore, &sizeLimit_) == 0;

    struct sigaction remove {};
    remove.sa_handler = removeTemporaryAndEnd;
    remove.sa_mask = endingSignals();
    remove.sa_flags = SA_RESTART;
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current;
        installed_[signal] = endsTheProcess(signal) && ::sigaction(signal, nullptr, &current) == 0 &&
                             !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL &&
                             ::sigaction(signal, &remove, &previous_[signal]) == 0;
    }
}

WriteGuard::~WriteGuard() {
    for (int signal = 1; signal < NSIG; ++signal)
        if (installed_[signal]) ::sigaction(signal, &previous_[signal], nullptr);
    if (sizeLimitSaved_) ::sigaction(SIGXFSZ, &sizeLimit_, nullptr);
}

EndingSignalsWait::EndingSignalsWait() {
    const sigset_t set = endingSignals();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

EndingSignalsWait::~EndingSignalsWait() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void announceTemporaryFile(const char* name) { g_temporary.store(name); }

} // namespace kavplat
