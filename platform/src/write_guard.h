// What keeps a whole-file write from being cut off by a signal or a
// file-size limit, and what removes its temporary file when a signal ends
// the process.
#pragma once
#include <csignal>

namespace kavplat {

// While a file is written: a file-size limit makes the write fail instead
// of ending the process, and a signal that would end the process removes the
// temporary file first. A signal the process ignores or handles itself stays
// as it is.
class WriteGuard {
public:
    WriteGuard();
    ~WriteGuard();
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    struct sigaction sizeLimit_ {};
    bool sizeLimitSaved_ = false;
    struct sigaction previous_[NSIG] {};
    bool installed_[NSIG] = {};
};

// Keeps the ending signals waiting: while a temporary file comes into being
// or goes, so that the handler knows of every one that exists, and while a
// file is rewritten in place, which a signal must not cut halfway.
class EndingSignalsWait {
public:
    EndingSignalsWait();
    ~EndingSignalsWait();
    EndingSignalsWait(const EndingSignalsWait&) = delete;
    EndingSignalsWait& operator=(const EndingSignalsWait&) = delete;

private:
    sigset_t previous_;
};

// The temporary file that exists now, which a signal that ends the process
// removes first; nullptr when none does. Said while the ending signals wait;
// the name must outlive its announcement.
void announceTemporaryFile(const char* name);

} // namespace kavplat
