#pragma once
// A fresh self-signed certificate for 127.0.0.1 with its key, made with OpenSSL for TLS tests on loopback.

#include <QSslCertificate>
#include <QSslKey>

namespace tarvolo::testing {

struct SelfSigned {
  QSslCertificate certificate;
  QSslKey key;
};

SelfSigned MakeSelfSignedCertificate();

}  // namespace tarvolo::testing
