/*
 * Carries SIGTERM to the event loop through a socket pair: the handler writes one byte to the
 * first socket, and a notifier on the second wakes the loop, which then emits
 * terminationRequested. The pair is process-wide because the static handler has no object to work
 * with.
 */
#include "terminationsignal.h"

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace vireloom {

namespace {

// The handler may only write to a descriptor; everything else happens on the event loop.
int g_signalSockets[2] = {-1, -1};

} // namespace

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent)
{
    if (g_signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(g_signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::onNotified);
    struct sigaction action {};
    action.sa_handler = &TerminationSignal::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignal::~TerminationSignal()
{
    ::signal(SIGTERM, SIG_DFL);
}

void TerminationSignal::onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
}

void TerminationSignal::onNotified()
{
    // The byte has to be taken out, or the notifier would fire again for the same signal.
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(g_signalSockets[1], &byte, 1);
    emit terminationRequested();
}

} // namespace vireloom
