#pragma once
// The request transport that the dialogs and the module plug-ins use: one request text (or a list)
// to a controller's address text ("host" or "host:port", default port 8448), the replies back as
// received, markers "<OK>", "< ! >" and "<>" included. Every call blocks the calling thread until
// it is done; the user-interface forms keep the event loop turning while they wait.

#include <string>
#include <vector>

#if defined(VIRELOOMUDP_LIBRARY)
#define VIRELOOMUDP_API __attribute__((visibility("default")))
#else
#define VIRELOOMUDP_API
#endif

using UdpStringArray = std::vector<std::string>;

// Single form: 1 when a reply came. List form: the number of requests answered, in order, stopping
// at the first request left unanswered (success only when it equals the number of requests).
VIRELOOMUDP_API int Udp_NoProgress(std::string address, std::string request, std::string& reply, int timeoutMs);
VIRELOOMUDP_API int Udp_NoProgress(std::string address, const UdpStringArray& requests, UdpStringArray& replies,
                                   int timeoutMs);

// As above with the progress window shown while it runs; 1 when every request was answered.
VIRELOOMUDP_API int Udp_Progress(std::string address, std::string request, std::string& reply, int timeoutMs);
VIRELOOMUDP_API int Udp_Progress(std::string address, const UdpStringArray& requests, UdpStringArray& replies,
                                 int timeoutMs);

// Retrying forms: an unanswered request is sent again, up to tries times; 1 when every request was answered.
VIRELOOMUDP_API int Udp_NoProgressRetry(std::string address, std::string request, std::string& reply, int timeoutMs,
                                        int tries);
VIRELOOMUDP_API int Udp_ProgressRetry(std::string address, std::string request, std::string& reply, int timeoutMs,
                                      int tries);
VIRELOOMUDP_API int Udp_ProgressRetry(std::string address, const UdpStringArray& requests, UdpStringArray& replies,
                                      int timeoutMs, int tries);

// The display text of one raw point value (0x8000: error or no data).
VIRELOOMUDP_API void Udp_GetValueStr(std::string& text, int rawValue);

// The progress window is the program's: it registers one; without one (tests) nothing is shown.
class VIRELOOMUDP_API UdpProgressView {
public:
    virtual ~UdpProgressView() = default;
    virtual void begin(const std::string& address, int requestCount) = 0;
    virtual void advance(int requestsDone) = 0;
    virtual void end() = 0;
    /// Offers Cancel for the calls that follow, or withdraws it; offering forgets an earlier Cancel.
    virtual void setCancellable(bool /*cancellable*/) {}
    /// True once the user pressed the Cancel offered.
    virtual bool cancelRequested() const { return false; }
    /// True while the window is up and takes the user's input (its Cancel): the wait lets it through.
    virtual bool takesInput() const { return false; }
};
VIRELOOMUDP_API void Udp_SetProgressView(UdpProgressView* view);

// A caller whose work may stop between two exchanges (and only such a caller: a batch cut short
// could leave a controller half written) lets the user cancel it: while allowed, the progress
// window offers Cancel. A cancelled call stops waiting at once, makes no further try and reports
// its request unanswered; Udp_Cancelled() tells the caller why. Allowing forgets an earlier Cancel.
VIRELOOMUDP_API void Udp_AllowCancel(bool allow);
VIRELOOMUDP_API bool Udp_Cancelled();
