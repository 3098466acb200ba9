// The entry points of the request transport library, as include/VireloomUdp.h declares them.

#include "VireloomUdp.h"

#include "udprequestrunner.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>

using vireloom::UdpRequestRunner;

namespace {

// Not owned: nothing here deletes the view, so whoever registers it must store null before
// destroying it. Atomic because calls on other threads may load it while it is being set.
std::atomic<UdpProgressView*> g_progressView{nullptr};

// The window belongs to the application's thread; a call from any other thread shows nothing.
UdpProgressView* progressView()
{
    // With no application object there is no thread to compare with, and the registered view is
    // returned as it is.
    const QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread())
        return nullptr;
    return g_progressView.load();
}

int single(std::string address, const std::string& request, std::string& reply, int timeoutMs, int tries,
           UdpProgressView* progress)
{
    // The runner's constructor calls begin on the view and its destructor calls end, so the view
    // is released on every way out. With tries at 0 nothing is sent and the result is 0.
    UdpRequestRunner runner(std::move(address), timeoutMs, tries, progress, 1);
    return runner.exchange(request, reply) ? 1 : 0;
}

int answeredCount(std::string address, const UdpStringArray& requests, UdpStringArray& replies, int timeoutMs,
                  int tries, UdpProgressView* progress)
{
    UdpRequestRunner runner(std::move(address), timeoutMs, tries, progress, static_cast<int>(requests.size()));
    return runner.exchangeList(requests, replies);
}

int allAnswered(std::string address, const UdpStringArray& requests, UdpStringArray& replies, int timeoutMs,
                int tries, UdpProgressView* progress)
{
    const int answered = answeredCount(std::move(address), requests, replies, timeoutMs, tries, progress);
    // Turns the count into all or nothing: 2 answers to 3 requests give 0, while an empty list
    // gives 1. The answers that did come stay in replies.
    return answered == static_cast<int>(requests.size()) ? 1 : 0;
}

} // namespace

int Udp_NoProgress(std::string address, std::string request, std::string& reply, int timeoutMs)
{
    return single(std::move(address), request, reply, timeoutMs, 1, nullptr);
}

int Udp_NoProgress(std::string address, const UdpStringArray& requests, UdpStringArray& replies, int timeoutMs)
{
    // Returns the number answered, so 2 of 3 gives 2, unlike the list calls with progress, which
    // return 1 or 0.
    return answeredCount(std::move(address), requests, replies, timeoutMs, 1, nullptr);
}

int Udp_Progress(std::string address, std::string request, std::string& reply, int timeoutMs)
{
    return single(std::move(address), request, reply, timeoutMs, 1, progressView());
}

int Udp_Progress(std::string address, const UdpStringArray& requests, UdpStringArray& replies, int timeoutMs)
{
    return allAnswered(std::move(address), requests, replies, timeoutMs, 1, progressView());
}

int Udp_NoProgressRetry(std::string address, std::string request, std::string& reply, int timeoutMs, int tries)
{
    return single(std::move(address), request, reply, timeoutMs, tries, nullptr);
}

int Udp_ProgressRetry(std::string address, std::string request, std::string& reply, int timeoutMs, int tries)
{
    return single(std::move(address), request, reply, timeoutMs, tries, progressView());
}

int Udp_ProgressRetry(std::string address, const UdpStringArray& requests, UdpStringArray& replies, int timeoutMs,
                      int tries)
{
    return allAnswered(std::move(address), requests, replies, timeoutMs, tries, progressView());
}

void Udp_GetValueStr(std::string& text, int rawValue)
{
    // Point values are 16-bit words; the two reserved ones are judged on the low 16 bits.
    const int word = rawValue & 0xFFFF;
    if (word == 0x8000)
        text = "error";
    else if (word == 0x8001)
        text = "no change";
    else
        text = std::to_string(static_cast<int16_t>(word));
}

void Udp_SetProgressView(UdpProgressView* view)
{
    g_progressView.store(view);
}

void Udp_AllowCancel(bool allow)
{
    // Does nothing when no view is registered or the call comes from another thread.
    if (UdpProgressView* view = progressView())
        view->setCancellable(allow);
}

bool Udp_Cancelled()
{
    const UdpProgressView* view = progressView();
    // Stays true after the cancelled call has returned, until Udp_AllowCancel is called again, so
    // a caller can tell a cancel from a missing answer.
    return view != nullptr && view->cancelRequested();
}
