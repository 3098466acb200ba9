// One controller exchange against a loopback peer, next to the least a socket-per-exchange
// UDP ping-pong can cost against the same peer; the ratio of the two is what the exchange adds.

#include "core/protocol/datagramexchange.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

sockaddr_in loopback(uint16_t port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// Answers every datagram with "<OK>" and its NUL, from the port it was sent to.
class EchoPeer {
public:
    EchoPeer()
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address = loopback(0);
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot bind the loopback peer");
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~EchoPeer()
    {
        m_stopping = true;
        m_thread.join();
        ::close(m_socket);
    }
    uint16_t port() const { return m_port; }

private:
    void serve()
    {
        static const char kReply[] = "<OK>";
        while (!m_stopping) {
            pollfd watch{m_socket, POLLIN, 0};
            if (::poll(&watch, 1, 50) <= 0)
                continue;
            char buffer[2048];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            if (::recvfrom(m_socket, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length) >= 0)
                ::sendto(m_socket, kReply, sizeof kReply, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int m_socket = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

EchoPeer& peer()
{
    static EchoPeer instance;
    return instance;
}

void ownExchange(benchmark::State& state)
{
    vireloom::ControllerEndpoint endpoint{"127.0.0.1:" + std::to_string(peer().port()), "127.0.0.1", peer().port()};
    std::atomic_flag busy;
    std::string reply;
    for (auto _ : state) {
        if (vireloom::controllerExchange(busy, endpoint, "<17>", reply, 3000, vireloom::ExchangeWait::Worker) <= 0)
            state.SkipWithError("no answer");
    }
}

void rawPingPong(benchmark::State& state)
{
    const sockaddr_in local = loopback(0);
    const sockaddr_in remote = loopback(peer().port());
    static const char kRequest[] = "<17>";
    char buffer[2049];
    for (auto _ : state) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
        ::send(fd, kRequest, sizeof kRequest, 0);
        pollfd watch{fd, POLLIN, 0};
        if (::poll(&watch, 1, 3000) <= 0 || ::recv(fd, buffer, sizeof buffer - 1, 0) <= 0)
            state.SkipWithError("no answer");
        ::close(fd);
    }
}

BENCHMARK(rawPingPong)->UseRealTime();
BENCHMARK(ownExchange)->UseRealTime();

// Keeps the mean time of each benchmark so that main can print their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double seconds(const std::string& name) const
    {
        const auto found = m_seconds.find(name);
        return found == m_seconds.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    // The same settings as the tests: the PC is loopback and nothing leaves it.
    ::setenv("VIRELOOM_PC_ADDRESS", "127.0.0.1", 0);
    ::setenv("VIRELOOM_LOOPBACK_ONLY", "1", 1);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double raw = reporter.seconds("rawPingPong");
    if (raw > 0)
        std::printf("exchange / raw ping-pong: %.2f (target <= 1.30)\n", reporter.seconds("ownExchange") / raw);
    benchmark::Shutdown();
    return 0;
}
