#pragma once
// A scripted UDP peer on loopback for the transport tests: it records every datagram it receives
// and answers each with the next step of its script (or its default reply when the script is done).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vireloom::test {

/// \brief A test peer bound to an ephemeral port of a 127.0.0.x address.
class UdpTestPeer {
public:
    struct Received {
        std::string bytes;
        uint16_t sourcePort = 0;
        std::chrono::steady_clock::time_point at;
    };

    explicit UdpTestPeer(const std::string& bindAddress = "127.0.0.1");
    ~UdpTestPeer();
    UdpTestPeer(const UdpTestPeer&) = delete;
    UdpTestPeer& operator=(const UdpTestPeer&) = delete;

    uint16_t port() const { return m_port; }
    /// The address text a controller record would hold: "127.0.0.x:port".
    std::string addressText() const;

    /// Script steps, taken one per received datagram in order.
    void reply(const std::string& bytes);
    void stayQuiet(int requests = 1);
    void replyAfter(std::chrono::milliseconds delay, const std::string& bytes);
    void replyFromOtherPort(const std::string& bytes);
    /// A zero-length datagram first, then the reply.
    void replyAfterEmptyDatagram(const std::string& bytes);
    /// What every request gets once the script is done (none: stay quiet).
    void setDefaultReply(std::optional<std::string> bytes);

    std::vector<Received> received() const;
    /// Waits until at least \a count datagrams came in; false on the deadline.
    bool waitForRequests(size_t count, std::chrono::milliseconds deadline) const;

private:
    enum class StepKind { Reply, Quiet, OtherPort, EmptyFirst };
    struct Step {
        StepKind kind = StepKind::Reply;
        std::string bytes;
        std::chrono::milliseconds delay{0};
    };

    void serve();
    Step nextStep();
    void perform(const Step& step, const void* to, unsigned toLength);
    void addStep(Step step);

    int m_socket = -1;
    int m_otherSocket = -1;
    uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_receivedChanged;
    std::deque<Step> m_script;
    std::optional<std::string> m_defaultReply;
    std::vector<Received> m_received;
    bool m_stopping = false;
    std::thread m_thread;
};

/// The bytes of a text followed by its NUL, as controllers send replies.
std::string withNul(const std::string& text);

} // namespace vireloom::test
