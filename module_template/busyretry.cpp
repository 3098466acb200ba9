#include "busyretry.h"

namespace vireloom {
namespace {

constexpr std::string_view kBusyQuestion = "The controller is busy.\r\n\r\nWould you like to try again?";
// The older product word stays: this question is known to users by this exact caption.
constexpr std::string_view kBusyCaption = "Tessmark -- Change Outputs";

}  // namespace

bool BusyRetry::untilDone(const std::function<int()>& read, UserPrompts& prompts)
{
    for (;;) {
        for (int send = 0; send < kSendsPerSeries; ++send)
            if (read() != 0)
                return true;
        if (!prompts.askYesNo(kBusyQuestion, kBusyCaption))
            return false;
    }
}

}  // namespace vireloom
