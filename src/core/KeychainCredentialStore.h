#pragma once

#include "AppEnvironment.h"

namespace brindlet {

// The desktop's secret service (Secret Service or KWallet) through QtKeychain.
// Answers none when no secret service answers within a few seconds.
class KeychainCredentialStore final : public CredentialStore {
public:
    std::optional<std::string> readPassword(const std::string& key) override;
    bool writePassword(const std::string& key, const std::string& password) override;
};

} // namespace brindlet
