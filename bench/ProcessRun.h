// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <string>
#include <vector>

namespace tamrix::bench {

// What one run of a program cost, from outside: its wall time and the CPU time the kernel
// counted for it (and for its threads and children), in seconds; its system calls when counted.
struct RunFigures {
    double wall = 0;
    double user = 0;
    double system = 0;
    long systemCalls = -1; // -1: not counted
    // When counted: the calls of each name, and how many of them failed.
    std::map<std::string, long> calls, failed;
    int exitCode = -1;

    double cpu() const { return user + system; }
};

// Runs `argv` with standard input from the file `input` and standard output to /dev/null.
RunFigures runProcess(const std::vector<std::string>& argv, const std::string& input);
// The same under `strace -f -c`, for the number of system calls only (strace slows the run).
// systemCalls stays -1 when strace is not installed.
RunFigures countSystemCalls(const std::vector<std::string>& argv, const std::string& input);

// Writes `count` lines of `text` to a new file in the temporary folder; returns its path.
std::string linesFile(const std::string& text, int count);

double median(std::vector<double> v);

} // namespace tamrix::bench
