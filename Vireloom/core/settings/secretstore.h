#pragma once

#include <QString>

namespace vireloom {

/// \brief The platform's store for secrets (the FTP password), so tests can put a fake in its place.
class SecretStore {
public:
    enum class Status { Found, NotFound, Unavailable };
    struct ReadResult {
        Status status = Status::Unavailable;
        QString value;
    };

    virtual ~SecretStore() = default;
    /// \brief The secret kept under the key, or why there is none.
    virtual ReadResult readSecret(const QString& key) = 0;
    /// \brief Keeps the secret under the key; false when no store took it.
    virtual bool writeSecret(const QString& key, const QString& value) = 0;
};

} // namespace vireloom
