// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessRun.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace tamrix::bench {

namespace {

// Seconds on a clock that a change of the system time does not move; it has no meaningful zero, so
// only the difference of two calls says anything.
double monotonic() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Forks and runs argv in the child, then waits with wait4, whose usage covers this child and the
// descendants it waited for, not earlier runs. The wall time includes fork and exec. If fork or
// the wait fails, the figures keep their defaults, exitCode -1 among them.
RunFigures run(const std::vector<std::string>& argv, const std::string& input) {
    RunFigures f;
    const double start = monotonic();
    const pid_t child = fork();
    if (child == 0) {
        const int in = open(input.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        // _exit skips the exit handlers and leaves unflushed the copy of the parent's stdio
        // buffers, which exit would print twice. An input that cannot be opened gives 127, as a
        // failed exec does.
        if (in < 0 || out < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child) return f;
    f.wall = monotonic() - start;
    f.user = seconds(usage.ru_utime);
    f.system = seconds(usage.ru_stime);
    f.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return f;
}

} // namespace

RunFigures runProcess(const std::vector<std::string>& argv, const std::string& input) {
    return run(argv, input);
}

// The times and exit code returned are those of strace running argv, since run() starts strace.
RunFigures countSystemCalls(const std::vector<std::string>& argv, const std::string& input) {
    char path[] = "/tmp/tamrix-bench-strace-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    std::vector<std::string> traced = {"strace", "-f", "-c", "-o", path};
    traced.insert(traced.end(), argv.begin(), argv.end());
    RunFigures f = run(traced, input);
    // The summary's last line: "100.00  0.534526  10  50470  10026 total" (errors may be blank).
    std::ifstream summary(path);
    for (std::string line; std::getline(summary, line);) {
        std::istringstream words(line);
        std::vector<std::string> w{std::istream_iterator<std::string>(words), {}};
        // A row reads share, seconds, time per call, calls, errors if any, name, so w[3] is the
        // count with or without errors; in the sample above it is 50470. The test for a digit
        // there skips the heading and the dashes.
        if (w.size() >= 5 && w.back() == "total") {
            f.systemCalls = std::atol(w[3].c_str());
        } else if ((w.size() == 5 || w.size() == 6) &&
                   std::isdigit(static_cast<unsigned char>(w[3][0]))) {
            f.calls[w.back()] = std::atol(w[3].c_str());
            if (w.size() == 6) f.failed[w.back()] = std::atol(w[4].c_str());
        }
    }
    unlink(path);
    return f;
}

// The file stays until the caller removes it; the path is empty if none could be made.
std::string linesFile(const std::string& text, int count) {
    char path[] = "/tmp/tamrix-bench-lines-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    close(fd);
    std::ofstream out(path);
    for (int i = 0; i < count; ++i) out << text << '\n';
    return path;
}

// For an even count this is the upper of the middle two: 1, 2, 3, 4 gives v[2], which is 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace tamrix::bench
