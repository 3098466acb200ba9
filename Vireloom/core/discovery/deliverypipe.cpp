/*
 * Carries wake-ups through a non-blocking pipe whose read end a socket notifier watches; several
 * wakes may merge into one handler call.
 */
#include "deliverypipe.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

namespace vireloom {

DeliveryPipe::DeliveryPipe(std::function<void()> handler) : m_handler(std::move(handler))
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    m_read = ends[0];
    m_write = ends[1];
    m_notifier = std::make_unique<QSocketNotifier>(m_read, QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { drain(); });
}

DeliveryPipe::~DeliveryPipe()
{
    // The notifier goes first, while the descriptor it watches is still open.
    m_notifier.reset();
    for (int fd : {m_read, m_write})
        if (fd >= 0)
            ::close(fd);
}

void DeliveryPipe::wake()
{
    const char byte = 1;
    // A full pipe already holds a wake-up, so a refused write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(m_write, &byte, 1);
}

void DeliveryPipe::drain()
{
    char bytes[64];
    // Emptied before the handler runs, so a wake arriving during the handler leaves a byte that
    // triggers another call.
    while (::read(m_read, bytes, sizeof bytes) > 0) {
    }
    m_handler();
}

} // namespace vireloom
