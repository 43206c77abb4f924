#pragma once

#include "AppEnvironment.h"

namespace brindlet {

// The desktop's secret service (Secret Service or KWallet) through QtKeychain. Its jobs run on
// the event loop and answer when they finish; one that fails answers none, or not stored.
class KeychainCredentialStore final : public CredentialStore {
public:
    void readPassword(const std::string& key, ReadDone done) override;
    void writePassword(const std::string& key, const std::string& password, WriteDone done) override;
};

} // namespace brindlet
