#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// vireloom-sim run as a child process, its standard output read line by line.
class SimProcess {
public:
    explicit SimProcess(const std::vector<std::string> &arguments);
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    std::optional<std::string> readLine(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    std::string readAll();
    int terminate();
    int wait();

private:
    int m_pid = -1;
    int m_output = -1;
    std::string m_pending;
};
