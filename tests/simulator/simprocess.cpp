#include "simprocess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

SimProcess::SimProcess(const std::vector<std::string> &arguments)
{
    int pipeFds[2];
    int inputFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return;
    if (::pipe2(inputFds, O_CLOEXEC) != 0) {
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, inputFds[0], STDIN_FILENO);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    ::close(inputFds[0]);
    m_output = pipeFds[0];
    m_input = inputFds[1];
}

SimProcess::~SimProcess()
{
    if (m_pid > 0)
        terminate();
    if (m_output >= 0)
        ::close(m_output);
    if (m_input >= 0)
        ::close(m_input);
}

/*! \brief Writes one command line to the process's standard input. */
void SimProcess::writeLine(const std::string &line)
{
    // A process that has ended must fail the test's expectations, not kill the test.
    std::signal(SIGPIPE, SIG_IGN);
    const std::string text = line + '\n';
    for (size_t done = 0; m_input >= 0 && done < text.size();) {
        const ssize_t written = ::write(m_input, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += static_cast<size_t>(written);
    }
}

std::optional<std::string> SimProcess::readLineStartingWith(const std::string &prefix,
                                                            std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return std::nullopt;
        auto line = readLine(left);
        if (!line || line->starts_with(prefix))
            return line;
    }
}

/*! \brief The next line of output without its line break; nullopt at the end or on time-out. */
std::optional<std::string> SimProcess::readLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (m_pending.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{m_output, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t size = ::read(m_output, buffer, sizeof buffer);
        if (size <= 0)
            return std::nullopt;
        m_pending.append(buffer, static_cast<size_t>(size));
    }
    const size_t end = m_pending.find('\n');
    std::string line = m_pending.substr(0, end);
    m_pending.erase(0, end + 1);
    return line;
}

/*! \brief Everything the process writes until it ends. */
std::string SimProcess::readAll()
{
    std::string text;
    while (const auto line = readLine())
        text += *line + '\n';
    return text;
}

/*! \brief Asks the process to stop (SIGTERM) and returns its exit status. */
int SimProcess::terminate()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGTERM);
    return wait();
}

/*! \brief Waits for the process to end; its exit code, or -1. */
int SimProcess::wait()
{
    if (m_pid <= 0)
        return -1;
    int status = 0;
    ::waitpid(m_pid, &status, 0);
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
