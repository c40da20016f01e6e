// The programs the tests start (kavrun, kavsetup, xmllint, the X tools of the
// dialog test): where the build put them, and one way to start a child
// process, waiting for it or not.
#pragma once
#include "child.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace kavtest {

// The build's program folder: KAV_BIN_DIR, which CTest sets, else the folder
// the build compiled in (a test program started by hand).
inline std::string binDir()
{
    const char* dir = std::getenv("KAV_BIN_DIR");
    if (dir != nullptr && *dir != '\0')
        return dir;
#ifdef KAV_DEFAULT_BIN_DIR
    return KAV_DEFAULT_BIN_DIR;
#else
    throw std::runtime_error("KAV_BIN_DIR is not set");
#endif
}

// Changes of the child's environment: an empty value removes the name.
using Environment = std::map<std::string, std::string>;

// Starts argv[0] (searched on PATH when it names no folder) with the
// arguments in folder cwd (empty: this process's), with this process's
// environment changed by env. The child's standard output and error go to
// the descriptors given, -1 keeps this process's; setup says what else
// differs (child.h). Returns the child's pid.
inline pid_t startProgram(const std::vector<std::string>& argv, const Environment& env, const std::string& cwd = "",
                          int outFd = -1, int errFd = -1, const ChildSetup& setup = {})
{
    // Everything the child needs is made before the fork: between fork and
    // exec a child of a threaded process may only make async-signal-safe calls.
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e != nullptr; ++e) {
        const char* eq = std::strchr(*e, '=');
        if (eq != nullptr)
            merged[std::string(*e, static_cast<std::size_t>(eq - *e))] = eq + 1;
    }
    for (const auto& [name, value] : env) {
        if (value.empty())
            merged.erase(name);
        else
            merged[name] = value;
    }
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : merged)
        envStrings.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(&s[0]);
    envp.push_back(nullptr);
    std::vector<std::string> argStrings(argv);
    std::vector<char*> args;
    for (std::string& s : argStrings)
        args.push_back(&s[0]);
    args.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (outFd >= 0)
            dup2(outFd, STDOUT_FILENO);
        if (errFd >= 0)
            dup2(errFd, STDERR_FILENO);
        if (!cwd.empty() && chdir(cwd.c_str()) != 0)
            _exit(126);
        if (const int notSetUp = setUpChild(setup))
            _exit(notSetUp);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    return pid;
}

struct ProcessResult {
    int exitCode = -1;  // the process's exit status, 0 to 255; 1000 + signal when a signal ended it
    std::string out;    // standard output (and error, where captured)
};

// Where a waited-for child's standard error goes: to this process's, nowhere,
// or into ProcessResult::out with the standard output.
enum class StandardError { Shown, Discarded, Captured };

// Runs the program with the arguments in folder cwd and waits for it; see
// startProgram.
inline ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                                const std::string& cwd, const Environment& env,
                                StandardError errors = StandardError::Shown, const ChildSetup& setup = {})
{
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const int quiet = errors == StandardError::Discarded ? open("/dev/null", O_WRONLY | O_CLOEXEC) : -1;
    const pid_t pid = startProgram(argv, env, cwd, pipeFds[1],
                                   errors == StandardError::Captured ? pipeFds[1] : quiet, setup);
    close(pipeFds[1]);
    if (quiet >= 0)
        close(quiet);
    ProcessResult result;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.out.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
    return result;
}

// The xmllint the build found, or "" (a test program built without it).
inline std::string xmllintProgram()
{
#ifdef KAV_XMLLINT
    return access(KAV_XMLLINT, X_OK) == 0 ? KAV_XMLLINT : "";
#else
    return "";
#endif
}

}  // namespace kavtest
