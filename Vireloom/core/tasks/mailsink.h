#pragma once

#include <QByteArray>

namespace vireloom {

/// Takes the bytes of a composed message; false when they could not be passed on.
class MailSink {
public:
    virtual ~MailSink() = default;
    virtual bool write(const QByteArray& bytes) = 0;
};

} // namespace vireloom
