#pragma once

// Whole-process measurements for the benchmarks: one program run from start to exit with the
// kernel's own accounting of it (wall clock, processor time, peak resident set), and the
// min / median / max line every benchmark prints.
#include <QList>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace bench {

struct ProcessRun {
    double wallMs = 0;
    double cpuMs = 0;
    double residentMb = 0;
    int status = -1; // as wait4 gives it; -1 when the program could not start

    bool succeeded() const { return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

namespace detail {
// argv-style array over `bytes`, which must outlive it.
inline std::vector<char*> nullTerminated(std::vector<QByteArray>& bytes) {
    std::vector<char*> pointers;
    for (QByteArray& entry : bytes)
        pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    return pointers;
}
} // namespace detail

// Runs `command` with its output discarded, in `environment` ("NAME=value" entries; empty: this
// process's own).
inline ProcessRun runProcess(const QStringList& command, const QStringList& environment = {}) {
    std::vector<QByteArray> argBytes;
    for (const QString& arg : command)
        argBytes.push_back(arg.toLocal8Bit());
    std::vector<QByteArray> envBytes;
    for (const QString& entry : environment)
        envBytes.push_back(entry.toLocal8Bit());
    std::vector<char*> argv = detail::nullTerminated(argBytes);
    std::vector<char*> envp = detail::nullTerminated(envBytes);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(),
                                    environment.isEmpty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    struct rusage usage {};
    wait4(pid, &run.status, 0, &usage);
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    run.residentMb = usage.ru_maxrss / 1024.0;
    return run;
}

inline void printSpread(const char* what, QList<double> values, const char* unit = "") {
    std::sort(values.begin(), values.end());
    std::printf("  %-40s min %8.2f  median %8.2f  max %8.2f %s\n", what, values.first(),
                values[values.size() / 2], values.last(), unit);
}

} // namespace bench
