// SPDX-License-Identifier: MIT
#pragma once

// Running a job and its plain C reference side by side: the reference, cat
// and a fresh process of the benchmark itself (for the product's peak memory)
// are started as child processes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace bench {

struct ProcessRun
{
    bool ok = false;
    double seconds = 0;
};

// Runs the program with its output thrown away.
inline ProcessRun runProcess(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Peak resident memory of a program run to its end, in MiB, as GNU time
// measures it (the rusage of a child started from this large process would
// count this process's memory too); 0 without /usr/bin/time.
inline double peakOf(const std::vector<std::string> &args)
{
    if (access("/usr/bin/time", X_OK) != 0)
        return 0;
    char name[] = "/tmp/bench_peak_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return 0;
    close(fd);
    std::vector<std::string> timed{"/usr/bin/time", "-f", "%M", "-o", name};
    timed.insert(timed.end(), args.begin(), args.end());
    runProcess(timed);
    double kib = 0;
    if (FILE *file = std::fopen(name, "r")) {
        if (std::fscanf(file, "%lf", &kib) != 1)
            kib = 0;
        std::fclose(file);
    }
    unlink(name);
    return kib / 1024.0;
}

// A reference program built beside the benchmarks; empty when it was not built.
inline std::string referenceProgram(const char *name)
{
    const std::string path = std::string(INKHOLD_REFERENCE_DIR) + "/" + name;
    return access(path.c_str(), X_OK) == 0 ? path : std::string();
}

inline std::string catProgram()
{
    return access("/bin/cat", X_OK) == 0 ? "/bin/cat" : "/usr/bin/cat";
}

inline std::string selfProgram()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, std::size_t(n)) : std::string();
}

template <typename Job> double secondsOf(Job &&job)
{
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Times of one benchmark's runs, product and references interleaved; the
// medians and their ratios become the benchmark's counters.
class SideBySide
{
public:
    void product(double seconds) { product_.push_back(seconds); }
    void reference(double seconds) { reference_.push_back(seconds); }
    void floor(double seconds) { floor_.push_back(seconds); }

    void report(benchmark::State &state) const
    {
        const double product = median(product_);
        state.counters["product_ms"] = product * 1e3;
        if (!reference_.empty()) {
            state.counters["ref_ms"] = median(reference_) * 1e3;
            state.counters["ratio"] = product / median(reference_);
        }
        if (!floor_.empty())
            state.counters["cat_ms"] = median(floor_) * 1e3;
    }

private:
    std::vector<double> product_;
    std::vector<double> reference_;
    std::vector<double> floor_;
};

} // namespace bench
