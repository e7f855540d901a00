#pragma once
// The runner's hunt mode run as its own program: its exit status and everything it printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace support {

struct RunnerOutput {
    int exitCode = -1;
    std::string output;
};

/// Starts `zh_runner hunt` with the arguments; its output is read by `finishHunt`, so several runs can go at
/// once. Null when it cannot be started.
inline FILE* startHunt(const std::string& arguments)
{
    const std::string command = std::string(ZH_BINARY_DIR) + "/tools/zh_runner hunt " + arguments + " 2>&1";
    return popen(command.c_str(), "r");
}

/// Reads the started run to its end; exit code -1 when it could not be started or did not exit.
inline RunnerOutput finishHunt(FILE* pipe)
{
    RunnerOutput run;
    if (!pipe)
        return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline RunnerOutput runHunt(const std::string& arguments) { return finishHunt(startHunt(arguments)); }

/// The last output line starting with the prefix, without its line end; empty when there is none.
inline std::string lastLineStarting(const RunnerOutput& run, const std::string& prefix)
{
    const auto at = run.output.rfind(prefix);
    return at == std::string::npos ? std::string() : run.output.substr(at, run.output.find('\n', at) - at);
}

} // namespace support
