#pragma once

#include "secretstore.h"

namespace vireloom {

/// \brief The desktop's secret store (Secret Service, KWallet, ...) under the service "Vireloom".
/// Calls wait for the store's answer with a local event loop, bounded so a hung store cannot
/// freeze start-up or shut-down.
class KeychainSecretStore final : public SecretStore {
public:
    ReadResult readSecret(const QString& key) override;
    bool writeSecret(const QString& key, const QString& value) override;
};

} // namespace vireloom
