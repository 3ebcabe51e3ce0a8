#pragma once
// A relay on a free loopback port that passes every TCP connection on to the server's port, byte for byte, and
// can cut them all at once: a dropped link as a client sees it, while the server and its tables stay up.

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvolo::testing {

class LinkCutter {
 public:
  // Listens at once; Port() is 0 when it could not.
  explicit LinkCutter(std::uint16_t serverPort);
  ~LinkCutter();
  LinkCutter(const LinkCutter&) = delete;
  LinkCutter& operator=(const LinkCutter&) = delete;

  std::uint16_t Port() const;
  // Aborts every connection passed on so far, on both sides; new ones pass again.
  void CutAll();
  int Cuts() const { return cuts_; }

 private:
  struct Pair {
    QPointer<QTcpSocket> client;
    QPointer<QTcpSocket> server;
  };
  void PassOn(QTcpSocket* client);

  std::uint16_t serverPort_;
  QTcpServer listener_;
  std::vector<Pair> pairs_;
  int cuts_ = 0;
};

}  // namespace tarvolo::testing
