#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// vireloom-sim run as a child process, its standard output read line by line and its standard
// input (the control commands) written.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string> &arguments);
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    std::optional<std::string> readLine(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    std::string readAll();
    void writeLine(const std::string &line);
    // The next output line that starts with \a prefix, the lines before it skipped.
    std::optional<std::string> readLineStartingWith(const std::string &prefix,
                                                    std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    int terminate();
    int wait();

private:
    int m_pid = -1;
    int m_output = -1;
    int m_input = -1;
    std::string m_pending;
};
