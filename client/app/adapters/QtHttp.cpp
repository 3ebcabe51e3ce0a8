/*
 * Posts requests through one network manager and turns each reply into a completion. A request
 * whose address is refused never reaches the network, but its completion still arrives by way of
 * the event loop. For the others, progress signals fill a small record of byte counts, and the
 * finished signal combines it with the status, error and body of the reply. Replies belong to the
 * manager, which is how the destructor finds those still open.
 */
#include "client/app/adapters/QtHttp.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <string>

namespace tarvolo::qt {

namespace {

QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

QNetworkRequest RequestFor(const HttpPost& post, std::chrono::milliseconds transferTimeout) {
  QNetworkRequest request(QUrl(QString::fromStdString(post.url), QUrl::StrictMode));
  request.setHeader(QNetworkRequest::ContentTypeHeader, Bytes(post.contentType));
  for (const HttpHeader& header : post.headers) request.setRawHeader(Bytes(header.name), Bytes(header.value));
  request.setTransferTimeout(static_cast<int>(transferTimeout.count()));
  return request;
}

// Latest byte counts of one request, shared by the handlers of its reply and released with them.
struct Transfer {
  std::uint64_t uploaded = 0;
  std::uint64_t downloaded = 0;
};

// A reply is only cancelled by its transfer time-out here: the adapter's own aborts come after their replies are
// disconnected. Qt names that "Operation canceled", which tells the reader nothing.
HttpCompletion CompletionOf(QNetworkReply& reply, const Transfer& transfer, std::chrono::milliseconds timeout) {
  HttpCompletion completion;
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Zero stands for no HTTP status at all, as when the connection was never made.
  completion.responseCode = status.isValid() ? status.toInt() : 0;
  completion.isHttpError = completion.responseCode >= 400;
  // An answer with an error status is not a network error: a 404 sets only the HTTP flag, although
  // Qt reports an error for it and its text is still passed on.
  completion.isNetworkError = reply.error() != QNetworkReply::NoError && !status.isValid();
  if (reply.error() == QNetworkReply::OperationCanceledError) {
    completion.error = "no answer from the server within " + std::to_string(timeout.count()) + " ms";
  } else if (reply.error() != QNetworkReply::NoError) {
    completion.error = reply.errorString().toStdString();
  }
  const QByteArray body = reply.readAll();
  completion.body.assign(body.constData(), static_cast<std::size_t>(body.size()));
  completion.uploadedBytes = transfer.uploaded;
  // The body may be larger than the last progress report, so the larger count wins: 0 reported and
  // 120 bytes read give 120.
  completion.downloadedBytes = std::max<std::uint64_t>(transfer.downloaded, completion.body.size());
  return completion;
}

}  // namespace

QtHttp::QtHttp(std::chrono::milliseconds transferTimeout) : transferTimeout_(transferTimeout) {}

QtHttp::~QtHttp() {
  for (QNetworkReply* reply : manager_.findChildren<QNetworkReply*>()) {
    // Aborting emits the finished signal, so the handlers must be disconnected first or the
    // completions would still be called.
    reply->disconnect();
    reply->abort();
  }
}

void QtHttp::Post(HttpPost request, Completion done) {
  const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
    HttpCompletion refused;
    refused.isNetworkError = true;
    refused.error = "not an http:// or https:// address: " + request.url;
    // Tying the timer to the manager drops this completion if the adapter is destroyed before the
    // event loop runs it.
    QTimer::singleShot(0, &manager_, [done = std::move(done), refused] { done(refused); });
    return;
  }

  QNetworkReply* reply = manager_.post(RequestFor(request, transferTimeout_), Bytes(request.body));
  auto transfer = std::make_shared<Transfer>();
  QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [transfer](qint64 sent, qint64) {
    // A later report of zero does not wipe out a count already taken.
    if (sent > 0) transfer->uploaded = static_cast<std::uint64_t>(sent);
  });
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [transfer](qint64 received, qint64) {
    if (received > 0) transfer->downloaded = static_cast<std::uint64_t>(received);
  });
  // Queued, so that even a reply that fails at once completes after Post has returned.
  QObject::connect(
      reply, &QNetworkReply::finished, reply,
      [reply, transfer, timeout = transferTimeout_, done = std::move(done)] {
        // The deletion waits for the event loop, so the reply can still be read on the next line.
        reply->deleteLater();
        done(CompletionOf(*reply, *transfer, timeout));
      },
      Qt::QueuedConnection);
}

}  // namespace tarvolo::qt
