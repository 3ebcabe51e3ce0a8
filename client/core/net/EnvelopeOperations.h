#pragma once
// The "Data" envelope as the client's two channels use it. Each call looks at the server entry in use at that
// moment: an encrypted entry (or none at all) wraps payloads with the run's cipher, a plain one carries them
// as JSON. Failures are logged and give an object with no fields; nothing is thrown.

#include "common/wire/WireJson.h"
#include "client/core/net/ServerManager.h"
#include "common/crypto/PayloadCipher.h"

namespace tarvolo {

class EnvelopeOperations {
 public:
  // Both must outlive the operations: the configuration is read again at every call.
  EnvelopeOperations(const ServerManager& configuration, const PayloadCipher& cipher)
      : configuration_(configuration), cipher_(cipher) {}

  // Socket requests: {"Data": <the object>} for a plain server, {"Data": "<cipher text>"} for an encrypted one.
  Json EncryptEventSendJson(const Json& obj) const;
  // REST bodies: {"Data": "<the object's JSON text>"} or {"Data": "<cipher text>"}.
  Json EncryptAPISendJson(const Json& obj) const;

  // Socket acknowledgements and pushed events: the "Data" value for a plain server (parsed when it is the JSON
  // text of an object or list), the decrypted and parsed "Data" text for an encrypted one. Without "Data", the
  // object itself after a "Data Not Found" log line.
  Json DecryptEventResponceJson(const Json& obj) const;
  // REST replies, by the same rule.
  Json DecryptAPIResponceJson(const Json& obj) const;

 private:
  // The cipher when the entry in use is encrypted, null when it is plain.
  const PayloadCipher* CipherOfCurrentServer() const;

  const ServerManager& configuration_;
  const PayloadCipher& cipher_;
};

}  // namespace tarvolo
