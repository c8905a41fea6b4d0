#include "app/hand_over.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <string>

#include "headless/command_line.h"

#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace palvix {

namespace {

// Beside this program in a build tree or on Windows; in the private folder of programs once
// installed on Linux (PALVIX_LIBEXEC_FROM_BIN is that folder relative to the program's own).
QString ProgramPath(const char* program) {
  const QDir here(QCoreApplication::applicationDirPath());
  QString name = QString::fromLatin1(program);
#ifdef Q_OS_WIN
  name += QStringLiteral(".exe");
#endif
  const QString beside = here.filePath(name);
  if (QFileInfo(beside).isExecutable())
    return beside;
  return QDir::cleanPath(here.filePath(QStringLiteral(PALVIX_LIBEXEC_FROM_BIN "/") + name));
}

} // namespace

int HandOver(const char* program, int argc, char* argv[]) {
  const QString path = ProgramPath(program);
#ifdef Q_OS_WIN
  QStringList arguments = QCoreApplication::arguments();
  arguments.removeFirst();
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.setInputChannelMode(QProcess::ForwardedInputChannel);
  child.start(path, arguments);
  if (!child.waitForStarted(-1)) {
    std::fputs(
        ("palvix: " + path.toStdString() + ": " + child.errorString().toStdString() + "\n").c_str(),
        stderr);
    return ExitFailed;
  }
  child.waitForFinished(-1);
  return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : ExitFailed;
#else
  (void)argc;
  // The arguments go on exactly as the system gave them, names that are not text included;
  // argv[0] stays "palvix", which the desktop knows the window by.
  const QByteArray file = QFile::encodeName(path);
  execv(file.constData(), argv);
  const std::string reason = std::strerror(errno);
  std::fputs(("palvix: " + file.toStdString() + ": " + reason + "\n").c_str(), stderr);
  return ExitFailed;
#endif
}

} // namespace palvix
