/*
 * Makes the folder, tries its lock file once without waiting, and returns either the object that
 * holds the lock for as long as it lives or a message for the user.
 */
#include "client/app/shell/DataFolderLock.h"

#include <QDir>

namespace tarvolo::qt {

std::variant<std::unique_ptr<DataFolderLock>, std::string> DataFolderLock::Take(const QString& folder) {
  const QString shown = QDir::toNativeSeparators(folder);
  if (!QDir().mkpath(folder)) return "cannot create the data folder " + shown.toStdString();
  std::unique_ptr<DataFolderLock> lock(new DataFolderLock(QDir(folder).filePath(QLatin1String(kFileName))));
  // Never stale by age: a running Tarvolo keeps its folder however long it runs.
  lock->file_.setStaleLockTime(0);
  if (lock->file_.tryLock(0)) return lock;

  // Only this error means another holder; any other failure gets the message about writing below.
  if (lock->file_.error() == QLockFile::LockFailedError) {
    // These defaults stand when the lock's details cannot be read: the message then says process 0
    // and names no host.
    qint64 pid = 0;
    QString host;
    QString program;
    lock->file_.getLockInfo(&pid, &host, &program);
    return "the data folder " + shown.toStdString() + " is in use by another Tarvolo (process " +
           std::to_string(pid) + (host.isEmpty() ? "" : " on " + host.toStdString()) +
           "); quit that one, or start this one with a folder of its own: --data DIR";
  }
  return "cannot lock the data folder " + shown.toStdString() + " (is it writable?)";
}

}  // namespace tarvolo::qt
