// File names on their way from the command line and the dialogs to the core: a name that is not
// valid UTF-8 opens when given on the command line, and names in other scripts open and save.
#include <QCommandLineParser>
#include <QDir>
#include <QScopeGuard>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <vector>

#include "headless/command_line.h"
#include "headless/file_names.h"
#include "tests/ui/test_window.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

void WriteRaw(const std::filesystem::path& path, const QByteArray& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.constData(), bytes.size());
}

bool ShowsPalette(const QByteArray& bytes) {
  for (int i = 0; i < PaletteSize; ++i)
    if (CurrentPalette[i] != DecodedEntry(bytes, i))
      return false;
  return true;
}

} // namespace

class TestFileNames : public QObject {
  Q_OBJECT

private slots:
  void commandLineFileOpens_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("relative");
    QTest::newRow("plain") << QByteArray("plain.col") << QByteArrayList{} << false;
    QTest::newRow("Cyrillic") << QByteArray("палитра.col") << QByteArrayList{} << false;
    // "été" in Latin-1: bytes that are not UTF-8, as a file from an old archive is named.
    QTest::newRow("Latin-1 bytes") << QByteArray("\xe9t\xe9.col") << QByteArrayList{} << false;
    QTest::newRow("Latin-1 bytes, relative")
        << QByteArray("\xe9t\xe9.col") << QByteArrayList{} << true;
    QTest::newRow("bytes after --") << QByteArray("\xff\xfe.col") << QByteArrayList{"--"} << true;
    QTest::newRow("looks like an option")
        << QByteArray("-\xff.col") << QByteArrayList{"--"} << true;
  }

  void commandLineFileOpens() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, relative);
    TTestWindow window;
    const std::filesystem::path folder = ToFileSystemPath(window.PathFor(QString()));
    const std::filesystem::path file = folder / name.toStdString();
    const QByteArray bytes = PatternPaletteBytes(3);
    WriteRaw(file, bytes);
    // QTemporaryDir cannot remove a name that is not text.
    const auto removeFile = qScopeGuard([&file] { std::filesystem::remove(file); });

    // The process's arguments as the system passes them, and as Qt decodes them.
    const QString previous = QDir::currentPath();
    if (relative)
      QDir::setCurrent(FromFileSystemPath(folder));
    arguments.prepend("palvix");
    arguments.append(relative ? name : QByteArray::fromStdString(file.native()));
    std::vector<const char*> argv;
    QStringList decoded;
    for (const QByteArray& argument : arguments) {
      argv.push_back(argument.constData());
      decoded << QString::fromLocal8Bit(argument);
    }
    QCommandLineParser parser;
    AddCommandLineOptions(parser);
    QVERIFY(parser.parse(decoded));
    const auto path = FileArgument(parser, static_cast<int>(argv.size()), argv.data());
    QDir::setCurrent(previous);

    QVERIFY(path);
    QVERIFY(path->is_absolute());
    window.Form->OpenFile(*path);
    if (!window.Dialogs.Errors.empty())
      QFAIL(qPrintable(window.Dialogs.Errors.front().Text));
    QVERIFY(ShowsPalette(bytes));
    QCOMPARE(window.Form->windowTitle(), QStringLiteral("Palvix ") + QFile::decodeName(name));
  }

  void noFileArgumentIsNothing() {
    QCommandLineParser parser;
    AddCommandLineOptions(parser);
    QVERIFY(parser.parse({QStringLiteral("palvix")}));
    const char* argv[] = {"palvix"};
    QVERIFY(!FileArgument(parser, 1, argv));
  }

  // What the dialogs answer is text: a name in another script opens and saves under that name.
  void dialogNamesInOtherScriptsOpenAndSave() {
    TTestWindow window;
    const QByteArray bytes = PatternPaletteBytes(5);
    const QString opened = window.WriteFile(QStringLiteral("палитра-παλέτα.col"), bytes);
    window.Open(opened);
    QVERIFY(ShowsPalette(bytes));
    const QString saved = window.PathFor(QStringLiteral("копия-αντίγραφο.col"));
    window.Dialogs.SaveAnswers.push_back(saved);
    window.Form->N3->trigger();
    QVERIFY(window.Dialogs.Errors.empty());
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
  }
};

QTEST_MAIN(TestFileNames)
#include "tst_file_names.moc"
