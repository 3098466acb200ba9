#pragma once

#include <cstdint>
#include <string>

// A loopback socket that fires a burst of requests at one address and collects the answers.
class BurstClient {
public:
    explicit BurstClient(const std::string &address);
    ~BurstClient();
    BurstClient(const BurstClient &) = delete;
    BurstClient &operator=(const BurstClient &) = delete;

    // Sends \a count copies of \a datagram, then reads answers until \a count came or none for a while.
    int burst(const std::string &datagram, int count);

private:
    int m_fd = -1;
};
