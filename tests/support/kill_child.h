#pragma once
// One round of a crash test: a child process that does durable work and reports each step that
// returned (a 32-bit number through a pipe) is killed with SIGKILL at a random moment.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <thread>
#include <vector>

namespace zh::testing_support {

struct KillRound {
    std::vector<std::int32_t> reported;  // every step the child reported, in order
    bool killed = false;                 // false: the child ended by itself (with exitCode)
    int exitCode = 0;
};

// Forks `child(reportFd)`, which must never return; waits for its first report when
// `afterFirstReport` (so the kill lands among its steps however slow the build is), sleeps a
// random time below `maxDelay`, kills it and collects what it reported.
inline KillRound killAtRandom(const std::function<void(int reportFd)>& child, bool afterFirstReport,
                              std::chrono::microseconds maxDelay, std::mt19937& random) {
    KillRound round;
    int fds[2];
    if (pipe(fds) != 0) return round;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        child(fds[1]);
        _exit(99);
    }
    close(fds[1]);
    std::int32_t value = 0;
    if (afterFirstReport && read(fds[0], &value, sizeof value) == sizeof value) round.reported.push_back(value);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % maxDelay.count()));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    round.killed = WIFSIGNALED(status);
    round.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    while (read(fds[0], &value, sizeof value) == sizeof value) round.reported.push_back(value);
    close(fds[0]);
    return round;
}

}  // namespace zh::testing_support
