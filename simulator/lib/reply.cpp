#include "reply.h"

#include "replytext.h"

namespace vireloom::sim {

/*! \brief A text reply; the datagram carries it with one NUL. */
Reply Reply::text(std::string text)
{
    Reply reply;
    reply.kind = Kind::Text;
    reply.bytes = std::move(text);
    return reply;
}

/*! \brief A binary reply, sent byte for byte. */
Reply Reply::binary(std::string bytes)
{
    Reply reply;
    reply.kind = Kind::Binary;
    reply.bytes = std::move(bytes);
    return reply;
}

/*! \brief The bytes that go on the wire. */
std::string Reply::datagram() const
{
    if (kind == Kind::Text)
        return bytes + '\0';
    return bytes;
}

/*! \brief "<OK>": a write carried out. */
Reply Reply::ok()
{
    return text(ReplyText::ok());
}

/*! \brief "<?>": an unknown request or one with bad arguments. */
Reply Reply::rejected()
{
    return text(ReplyText::rejected());
}

} // namespace vireloom::sim
