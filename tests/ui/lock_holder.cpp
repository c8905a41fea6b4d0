// Holds a recovery record's lock as a running window does, in a process of its own: it takes the
// lock, says "locked" and keeps it until its standard input closes or it is killed.
#include <QCoreApplication>
#include <QLockFile>
#include <cstdio>

#include "ui/recovery/recovery_folder.h"

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  if (argc != 2)
    return 2;
  const auto lock = palvix::RecoveryLock(QString::fromLocal8Bit(argv[1]));
  if (!lock->tryLock(0))
    return 1;
  std::puts("locked");
  std::fflush(stdout);
  while (std::getchar() != EOF) {
  }
  return 0;
}
