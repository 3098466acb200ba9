#pragma once

#include <chrono>
#include <string>

namespace vireloom::sim {

// Fault knobs of one controller or one module. Each count says for how many of the next
// matching requests the knob acts; kAlways keeps it on. A knob acts only on requests with
// command number `command`, or on every request when that is 0.
struct Faults {
    static constexpr int kAlways = -1;

    int command = 0;
    bool silent = false;                    // a module: absent, no answer to anything about it
    int drop = 0;                           // lost on the way in: neither carried out nor answered
    int silentPage = -1;                    // a log page (request 5) whose every request is lost
    int answerOnlyTry = 0;                  // k: copies 1..k-1 of one request text are lost
    std::chrono::milliseconds delay{0};     // every answer this late
    int notReady = 0;                       // "< ! >" (peek: "<>"), nothing carried out
    int shortReply = 0;                     // keep only `shortKeep` numbers, groups or bytes
    int shortKeep = 0;
    int longReply = 0;                      // `longAdd` more numbers ("0") at the end of one group
    int longAdd = 0;
    int malformed = 0;                      // token `malformedAt` of the reply becomes garbage
    int malformedAt = 0;
    int replace = 0;                        // the reply text becomes `replacement`
    std::string replacement;
    int zeroLengthFirst = 0;                // an empty datagram just before the answer
    int otherPort = 0;                      // the answer leaves from another port of the address
    int oversize = 0;                       // a datagram over 2048 bytes in place of the answer
    int emptyGroup = 0;                     // a module: its group of the module information (17) is "<>"
    int emptyGroupAfter = 0;                // ... once this many requests 17 have had it whole
    // A module: busy, answering "< ! >" to the plug-ins' requests, for this long after a fresh
    // reading (80) or a reset (64, 65); the poll's 96, 97 and 79 are answered as usual.
    std::chrono::milliseconds busyAfterRefresh{0};
    // The controller's program: a stop (33 with bit 0 clear) answered "<OK>" but not carried
    // out; page sums of 32 cut to their low byte; the peek text broken just before its
    // "parameters:" header, which then opens a block and so reads "<parameters:".
    int ignoreStop = 0;
    int corruptPageSum = 0;
    bool parametersAtBlockStart = false;

    // Bookkeeping of answerOnlyTry: the text being tried and its copies so far.
    std::string triedText;
    int tries = 0;

    bool appliesTo(int requestCommand) const { return command == 0 || command == requestCommand; }
    static bool take(int &count);
};

} // namespace vireloom::sim
