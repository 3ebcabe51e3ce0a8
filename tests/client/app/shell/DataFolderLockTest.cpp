/*
 * Checks that a data folder has one holder at a time and that a refusal comes back as readable
 * text. Take returns either an owning pointer, whose lifetime is the hold on the folder, or the
 * reason it failed. The tests work in temporary folders.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "client/app/shell/DataFolderLock.h"

namespace tarvolo::qt {
namespace {

using Taken = std::variant<std::unique_ptr<DataFolderLock>, std::string>;

TEST(DataFolderLockTest, OneHolderAtATimeAndTheSecondIsToldAtOnceWhy) {
  QTemporaryDir root;
  const QString folder = root.filePath(QStringLiteral("player one"));

  Taken first = DataFolderLock::Take(folder);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<DataFolderLock>>(first));
  // Only the root exists beforehand, so this also shows that Take creates the folder itself.
  EXPECT_TRUE(QDir(folder).exists(QLatin1String(DataFolderLock::kFileName)));

  // Asked from the same process, which is refused too; the process id in the message is therefore
  // the test's own.
  const Taken second = DataFolderLock::Take(folder);
  ASSERT_TRUE(std::holds_alternative<std::string>(second));
  const std::string& why = std::get<std::string>(second);
  EXPECT_NE(why.find(folder.toStdString() + " is in use by another Tarvolo"), std::string::npos) << why;
  EXPECT_NE(why.find("process " + std::to_string(QCoreApplication::applicationPid())), std::string::npos) << why;
  EXPECT_NE(why.find("--data DIR"), std::string::npos) << why;

  // Another folder is free; the first one is free again once its holder ends.
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<DataFolderLock>>(
      DataFolderLock::Take(root.filePath(QStringLiteral("player two")))));
  // Putting a string in the variant destroys the lock it held, which frees the folder for the next
  // Take.
  first = std::string();
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<DataFolderLock>>(DataFolderLock::Take(folder)));
}

TEST(DataFolderLockTest, AFolderThatCannotBeMadeIsSaidSo) {
  QTemporaryDir root;
  QFile file(root.filePath(QStringLiteral("plain file")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // A plain file stands where the parent folder should be, so creation fails whatever the user's
  // permissions are.
  const Taken taken = DataFolderLock::Take(root.filePath(QStringLiteral("plain file/data")));
  ASSERT_TRUE(std::holds_alternative<std::string>(taken));
  EXPECT_NE(std::get<std::string>(taken).find("cannot create the data folder"), std::string::npos);
}

}  // namespace
}  // namespace tarvolo::qt
