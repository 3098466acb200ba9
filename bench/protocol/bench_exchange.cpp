// One controller exchange against a loopback peer, next to the least a socket-per-exchange
// UDP ping-pong can cost against the same peer, in paired rounds; the median ratio of the rounds
// is what the exchange adds.

#include "core/protocol/datagramexchange.h"
#include "pairedrounds.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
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

constexpr int ExchangesPerRound = 200;

// The program's exchange: endpoint, busy flag, the request with its NUL, the reply taken apart.
bool ownExchanges(benchmark::State& state)
{
    vireloom::ControllerEndpoint endpoint{"127.0.0.1:" + std::to_string(peer().port()), "127.0.0.1", peer().port()};
    std::atomic_flag busy;
    std::string reply;
    for (int i = 0; i < ExchangesPerRound; ++i) {
        if (vireloom::controllerExchange(busy, endpoint, "<17>", reply, 3000, vireloom::ExchangeWait::Worker) <= 0) {
            state.SkipWithError("no answer");
            return false;
        }
    }
    return true;
}

// The least a socket-per-exchange UDP ping-pong costs against the same peer.
bool rawPingPongs(benchmark::State& state)
{
    const sockaddr_in local = loopback(0);
    const sockaddr_in remote = loopback(peer().port());
    static const char kRequest[] = "<17>";
    char buffer[2049];
    for (int i = 0; i < ExchangesPerRound; ++i) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&remote), sizeof remote);
        ::send(fd, kRequest, sizeof kRequest, 0);
        pollfd watch{fd, POLLIN, 0};
        const bool answered = ::poll(&watch, 1, 3000) > 0 && ::recv(fd, buffer, sizeof buffer - 1, 0) > 0;
        ::close(fd);
        if (!answered) {
            state.SkipWithError("no answer");
            return false;
        }
    }
    return true;
}

vireloom::bench::PairedFigures g_figures;
bool g_unanswered = false;

// Each round: 200 raw ping-pongs and 200 exchanges, back to back, which goes first alternating.
void PairedExchange(benchmark::State& state)
{
    vireloom::bench::PairedRounds rounds;
    for (auto _ : state) {
        const double ownMs = rounds.Round([&] { g_unanswered |= !rawPingPongs(state); },
                                          [&] { g_unanswered |= !ownExchanges(state); });
        state.SetIterationTime(ownMs / 1000);
    }
    g_figures = rounds.Figures();
    state.counters["own_us"] = g_figures.ownMs * 1000 / ExchangesPerRound;
    state.counters["raw_us"] = g_figures.referenceMs * 1000 / ExchangesPerRound;
    state.counters["ratio"] = g_figures.ratio;
}

BENCHMARK(PairedExchange)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

int main(int argc, char** argv)
{
    // The same settings as the tests: the PC is loopback and nothing leaves it.
    ::setenv("VIRELOOM_PC_ADDRESS", "127.0.0.1", 0);
    ::setenv("VIRELOOM_LOOPBACK_ONLY", "1", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_unanswered || g_figures.rounds == 0) {
        std::fprintf(stderr, "the exchange benchmark got no figure: the loopback peer did not answer\n");
        return 1;
    }
    std::printf("exchange / raw ping-pong: %.2f, median of %d paired rounds (%.1f us against %.1f us; target <= 1.30)\n",
                g_figures.ratio, g_figures.rounds, g_figures.ownMs * 1000 / ExchangesPerRound,
                g_figures.referenceMs * 1000 / ExchangesPerRound);
    return 0;
}
