#pragma once

#include "reply.h"

#include <string>

namespace vireloom::sim {

// The faulty forms of a good reply: cut short, made longer, or with one token made garbage.
class ReplyShaper {
public:
    static void shorten(Reply &reply, int keep);
    static void lengthen(Reply &reply, int count);
    static void corrupt(Reply &reply, int token);
    static std::string oversize(const Reply &reply);
};

} // namespace vireloom::sim
