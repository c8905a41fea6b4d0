// The floor of a command-line Qt program doing the converter's work: a QCoreApplication made,
// one palette file read and another written safely (a temporary file flushed to disk and renamed
// over the target, as every save of Palvix does).
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#ifndef _WIN32
#include <unistd.h>
#endif

int main(int argc, char* argv[]) {
  const QCoreApplication app(argc, argv);
  if (argc < 3)
    return 0;
  QFile in(QString::fromLocal8Bit(argv[1]));
  if (!in.open(QIODevice::ReadOnly))
    return 1;
  const QByteArray bytes = in.readAll();
  QSaveFile out(QString::fromLocal8Bit(argv[2]));
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
    return 1;
#ifndef _WIN32
  ::fsync(out.handle());
#endif
  return out.commit() ? 0 : 1;
}
