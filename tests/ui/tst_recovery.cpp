// Recovery copies: written after every step of the history and only then, gone once nothing is
// unsaved, and offered back at the next start, with each kind of record that cannot be offered
// skipped and the copies of running windows left alone.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "headless/file_names.h"
#include "tests/ui/recovery_files.h"
#include "tests/ui/test_window.h"
#include "ui/commands/palette_history.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/recovery/recovery_folder.h"
#include "ui/recovery/recovery_offer.h"
#include "ui/recovery/recovery_writer.h"
#include "ui/recovery/window_recovery.h"

using namespace palvix;
using namespace palvix::testing;

namespace {

// A step of the history reaches the disk within a second.
constexpr int WithinASecond = 1000;

std::array<std::uint8_t, PaletteFileSize> Bytes(const QByteArray& bytes) {
  std::array<std::uint8_t, PaletteFileSize> out{};
  std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), PaletteFileSize), out.begin());
  return out;
}

QString RecordPath(const TTestWindow& window) {
  return window.Form->Recovery->Writer().RecordPath();
}

void Recolour(TTestWindow& window, int entry, TColor colour) {
  window.Dialogs.ColorAnswers.push_back(colour);
  window.DoubleClickImage(TTestWindow::SwatchCentre(entry));
}

// Long enough for a copy that was going to be written to have been written.
void WaitPastTheDelay(const TTestWindow& window) {
  QTest::qWait(3 * TRecoveryWriter::DelayMs);
  QTRY_VERIFY(window.Form->Recovery->Writer().Idle());
}

void SetModified(const QString& path, const QDateTime& when) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite) ||
      !file.setFileTime(when, QFileDevice::FileModificationTime))
    qFatal("cannot set the time of %s", qPrintable(path));
}

std::int64_t MinutesAgo(int minutes) {
  return QDateTime::currentMSecsSinceEpoch() - std::int64_t{minutes} * 60000;
}

// A palette file and a record of unsaved changes to it, made `minutes` ago.
struct TEarlierWork {
  QString File;
  TRecoveryRecord Record;
  QString RecordPath;
};

TEarlierWork EarlierWork(TTestWindow& window, const QString& name, int seed, int minutes) {
  TEarlierWork work;
  work.File = window.WriteFile(name, PatternPaletteBytes(seed));
  SetModified(work.File, QDateTime::currentDateTime().addDays(-1));
  work.Record = {Bytes(PatternPaletteBytes(seed + 50)), ToFileSystemPath(work.File),
                 MinutesAgo(minutes)};
  work.RecordPath =
      WriteRecoveryRecord(window.RecoveryFolder(), name + RecoverySuffix, work.Record);
  return work;
}

} // namespace

class TestRecovery : public QObject {
  Q_OBJECT

private slots:
  // --- Writing ---

  void aStepIsWrittenWithinASecond() {
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(1));
    window.Open(sea);
    const std::int64_t before = QDateTime::currentMSecsSinceEpoch();
    Recolour(window, 7, 0xF800F8);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(RecordPath(window)), WithinASecond);
    const auto record = ReadRecoveryRecord(RecordPath(window));
    QVERIFY(record);
    QVERIFY(RecoveredColors(*record) == CurrentPalette);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record->Palette.data()), PaletteFileSize),
             EncodedPalette(CurrentPalette));
    QCOMPARE(FromFileSystemPath(record->Path), sea);
    QVERIFY(record->SavedAt >= before && record->SavedAt <= QDateTime::currentMSecsSinceEpoch());
    // The window holds the record's lock while it runs.
    QVERIFY(QFile::exists(RecoveryLockPath(RecordPath(window))));
  }

  void undoAndRedoRewriteIt() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(2)));
    Recolour(window, 1, 0x0000F8);
    const TPaletteColors first = CurrentPalette;
    Recolour(window, 2, 0x00FC00);
    const TPaletteColors second = CurrentPalette;
    QTRY_VERIFY(ReadRecoveryRecord(RecordPath(window)) &&
                RecoveredColors(*ReadRecoveryRecord(RecordPath(window))) == second);
    window.Form->UndoAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(RecoveredColors(*ReadRecoveryRecord(RecordPath(window))) == first,
                             WithinASecond);
    window.Form->RedoAction->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(RecoveredColors(*ReadRecoveryRecord(RecordPath(window))) == second,
                             WithinASecond);
  }

  void marksAndPreviewsAreNoSteps() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(3)));
    for (int entry : {4, 5, 6})
      window.ClickImage(TTestWindow::SwatchCentre(entry));
    QTest::mouseClick(window.Form->Button3, Qt::LeftButton);
    TSpinBox* red = window.Form->UpDown1;
    for (int press = 0; press < 3; ++press)
      QTest::mouseClick(red, Qt::LeftButton, {}, red->ArrowRect(true).center());
    QVERIFY(WorkPalette != CurrentPalette);
    WaitPastTheDelay(window);
    QCOMPARE(FolderNames(window.RecoveryFolder()), QStringList());
    // "Применить" is a step: the same preview, applied, is written.
    QTest::mouseClick(window.Form->Button4, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(RecordPath(window)), WithinASecond);
    // As Save would store it: the scaled channel rounded to what a palette file holds.
    const auto record = ReadRecoveryRecord(RecordPath(window));
    QVERIFY(record);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record->Palette.data()), PaletteFileSize),
             EncodedPalette(CurrentPalette));
  }

  // --- Removing ---

  void goneOnceSavedAndBackWithTheNextStep() {
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(4));
    window.Open(sea);
    Recolour(window, 9, 0x00F800);
    QTRY_VERIFY(QFile::exists(RecordPath(window)));
    window.Dialogs.SaveAnswers.push_back(sea);
    window.Form->N3->trigger();
    QTRY_VERIFY(!QFile::exists(RecordPath(window)));
    Recolour(window, 10, 0x0000F8);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(RecordPath(window)), WithinASecond);
    // Undone back to the saved palette: nothing is unsaved, so no copy either.
    window.Form->UndoAction->trigger();
    QTRY_VERIFY(!QFile::exists(RecordPath(window)));
  }

  void goneWhenTheChangesAreLetGo() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(5)));
    Recolour(window, 9, 0x00F800);
    QTRY_VERIFY(QFile::exists(RecordPath(window)));
    window.Dialogs.SaveChangesAnswers.push_back(TSaveChoice::Discard);
    QVERIFY(window.Form->close());
    QTRY_VERIFY(!QFile::exists(RecordPath(window)));
    QVERIFY(!window.Form->History->isClean());
  }

  void aCleanCloseLeavesNothing() {
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(6));
    window.Open(sea);
    Recolour(window, 9, 0x00F800);
    QTRY_VERIFY(QFile::exists(RecordPath(window)));
    window.Dialogs.SaveChangesAnswers.push_back(TSaveChoice::Save);
    window.Dialogs.SaveAnswers.push_back(sea);
    QVERIFY(window.Form->close());
    QTRY_VERIFY(window.Form->Recovery->Writer().Idle());
    const QString folder = window.RecoveryFolder();
    window.Form.reset();
    QCOMPARE(FolderNames(folder), QStringList());
    QCOMPARE(window.Dialogs.Unanswered, 0);
  }

  // --- Offering ---

  void eachAnswer_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Восстановить") << int(TRecoveryChoice::Recover);
    QTest::newRow("Удалить") << int(TRecoveryChoice::Delete);
    QTest::newRow("Позже") << int(TRecoveryChoice::Later);
  }

  void eachAnswer() {
    QFETCH(int, answer);
    const auto choice = TRecoveryChoice(answer);
    TTestWindow window;
    const TEarlierWork work = EarlierWork(window, QStringLiteral("sea.col"), 7, 5);
    window.Dialogs.RecoverAnswers.push_back(choice);
    const QString restored = window.Form->Recovery->OfferEarlierWork();

    QCOMPARE(window.Dialogs.RecoveryOffers.size(), std::size_t{1});
    const TRecoveryOffer& offer = window.Dialogs.RecoveryOffers[0];
    QCOMPARE(offer.Name, QStringLiteral("sea.col"));
    QCOMPARE(offer.SavedAt.toMSecsSinceEpoch(), work.Record.SavedAt);
    QVERIFY(!offer.FileChangedSince);
    QVERIFY(!QFile::exists(RecoveryLockPath(work.RecordPath)));
    QVERIFY(window.Dialogs.Messages.empty());
    QCOMPARE(QFile::exists(work.RecordPath), choice == TRecoveryChoice::Later);
    QCOMPARE(restored, choice == TRecoveryChoice::Recover ? work.File : QString());
    if (choice != TRecoveryChoice::Recover) {
      QVERIFY(!PaletteShown);
      if (choice == TRecoveryChoice::Later) {
        // Offered again at the next start.
        window.StartAnew();
        window.Form->Recovery->OfferEarlierWork();
        QCOMPARE(window.Dialogs.RecoveryOffers.size(), std::size_t{2});
      }
      return;
    }
    // Restored as changed and unsaved, with its file: Save writes it back.
    QCOMPARE(FilePath, work.File);
    QVERIFY(CurrentPalette == RecoveredColors(work.Record));
    QCOMPARE(EncodedPalette(OpenedPalette), PatternPaletteBytes(7));
    QCOMPARE(window.Form->History->count(), 1);
    QCOMPARE(window.Form->History->undoText(), QStringLiteral("Восстановление"));
    QVERIFY(!window.Form->History->isClean());
    QVERIFY(GridMismatch(window.Swatches(), CurrentPalette).isEmpty());
    window.Dialogs.SaveAnswers.push_back(work.File);
    window.Form->N3->trigger();
    QCOMPARE(window.Dialogs.SaveDialogSuggestions.back(), work.File);
    QCOMPARE(ReadAll(work.File), PatternPaletteBytes(57));
    QVERIFY(window.Dialogs.ReplaceChangedAsked.empty());
    // Undo goes back to the file as it was.
    window.Form->UndoAction->trigger();
    QCOMPARE(EncodedPalette(CurrentPalette), PatternPaletteBytes(7));
    QCOMPARE(window.Dialogs.Unanswered, 0);
  }

  void oldestFirstAndTheFileChangedSince() {
    TTestWindow window;
    const TEarlierWork newer = EarlierWork(window, QStringLiteral("reef.col"), 8, 3);
    const TEarlierWork older = EarlierWork(window, QStringLiteral("sea.col"), 9, 90);
    // The file was written after its copy was made.
    SetModified(newer.File, QDateTime::currentDateTime());
    window.Dialogs.RecoverAnswers = {TRecoveryChoice::Recover, TRecoveryChoice::Recover};
    window.Dialogs.SaveChangesAnswers.push_back(TSaveChoice::Discard);
    window.Form->Recovery->OfferEarlierWork();
    QCOMPARE(window.Dialogs.RecoveryOffers.size(), std::size_t{2});
    QCOMPARE(window.Dialogs.RecoveryOffers[0].Name, QStringLiteral("sea.col"));
    QVERIFY(!window.Dialogs.RecoveryOffers[0].FileChangedSince);
    QCOMPARE(window.Dialogs.RecoveryOffers[1].Name, QStringLiteral("reef.col"));
    QVERIFY(window.Dialogs.RecoveryOffers[1].FileChangedSince);
    // The second replaced the first, which was asked about as any unsaved palette is.
    QCOMPARE(window.Dialogs.SaveChangesAsked, std::vector<QString>{QStringLiteral("sea.col")});
    QCOMPARE(FilePath, newer.File);
    QVERIFY(CurrentPalette == RecoveredColors(newer.Record));
    for (const QString& record : {older.RecordPath, newer.RecordPath})
      QVERIFY(!QFile::exists(record) && !QFile::exists(RecoveryLockPath(record)));
  }

  void aPaletteNeverSaved() {
    TTestWindow window;
    const TRecoveryRecord record{Bytes(PatternPaletteBytes(10)), {}, MinutesAgo(1)};
    WriteRecoveryRecord(window.RecoveryFolder(), QStringLiteral("a.recovery"), record);
    window.Dialogs.RecoverAnswers.push_back(TRecoveryChoice::Recover);
    QCOMPARE(window.Form->Recovery->OfferEarlierWork(), QString());
    QCOMPARE(window.Dialogs.RecoveryOffers.at(0).Name, QStringLiteral("без имени"));
    QVERIFY(!window.Dialogs.RecoveryOffers.at(0).FileChangedSince);
    QCOMPARE(FilePath, QString());
    QVERIFY(CurrentPalette == RecoveredColors(record));
    QVERIFY(OpenedPalette == TPaletteColors{});
    QVERIFY(!window.Form->History->isClean());
    // Closing asks, and its copy is written again meanwhile.
    QTRY_VERIFY(QFile::exists(RecordPath(window)));
    QVERIFY(!window.Form->close());
    QCOMPARE(window.Dialogs.SaveChangesAsked.size(), std::size_t{1});
  }

  void skippedWithAWarning() {
    TTestWindow window;
    const QString folder = window.RecoveryFolder();
    const TEarlierWork good = EarlierWork(window, QStringLiteral("good.col"), 11, 2);
    // Damaged: one byte of the palette changed after the check sum was taken.
    std::vector<std::uint8_t> damaged = EncodeRecoveryRecord(good.Record);
    damaged[100] ^= 1;
    QFile cut(QDir(folder).filePath(QStringLiteral("cut.recovery")));
    QVERIFY(cut.open(QIODevice::WriteOnly));
    cut.write(reinterpret_cast<const char*>(damaged.data()), static_cast<qint64>(damaged.size()));
    cut.close();
    // Of a newer format: version 2.
    std::vector<std::uint8_t> newer = EncodeRecoveryRecord(good.Record);
    newer[8] = 2;
    QFile future(QDir(folder).filePath(QStringLiteral("future.recovery")));
    QVERIFY(future.open(QIODevice::WriteOnly));
    future.write(reinterpret_cast<const char*>(newer.data()), static_cast<qint64>(newer.size()));
    future.close();
    // Naming a file that is gone.
    const TRecoveryRecord lost{Bytes(PatternPaletteBytes(12)),
                               ToFileSystemPath(window.PathFor(QStringLiteral("lost.col"))),
                               MinutesAgo(4)};
    WriteRecoveryRecord(folder, QStringLiteral("lost.recovery"), lost);

    window.Dialogs.RecoverAnswers.push_back(TRecoveryChoice::Later);
    window.Form->Recovery->OfferEarlierWork();
    QCOMPARE(window.Dialogs.RecoveryOffers.size(), std::size_t{1});
    QCOMPARE(window.Dialogs.RecoveryOffers[0].Name, QStringLiteral("good.col"));
    QCOMPARE(window.Dialogs.Messages.size(), std::size_t{1});
    const QString message = window.Dialogs.Messages[0].Text;
    for (const QString& part :
         {QStringLiteral("Не все копии несохранённых палитр можно восстановить"),
          QStringLiteral("cut.damaged: файл восстановления повреждён: контрольная сумма не "
                         "сходится"),
          QStringLiteral("future.recovery: файл восстановления версии 2 записан более новой "
                         "версией Palvix"),
          QStringLiteral("«lost.col» от "),
          QStringLiteral(": файла %1 больше нет").arg(window.PathFor(QStringLiteral("lost.col")))})
      QVERIFY2(message.contains(part), qPrintable(message));
    // The damaged one is set aside, so it is told once; the others stay for later.
    QCOMPARE(FolderNames(folder),
             QStringList({"cut.damaged", "future.recovery", "good.col.recovery", "lost.recovery"}));
    window.StartAnew();
    window.Form->Recovery->OfferEarlierWork();
    QCOMPARE(window.Dialogs.Messages.size(), std::size_t{2});
    QVERIFY(!window.Dialogs.Messages[1].Text.contains(QStringLiteral("cut")));
    QVERIFY(!PaletteShown);
  }

  void aRunningWindowsCopyIsLeftAlone() {
    TTestWindow window;
    window.Open(window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(13)));
    Recolour(window, 3, 0xF80000);
    QTRY_VERIFY(QFile::exists(RecordPath(window)));
    // A second window of the same process: the first one's lock is live.
    TScriptedDialogs dialogs;
    TForm1 second(&dialogs);
    second.Recovery->OfferEarlierWork();
    QVERIFY(dialogs.RecoveryOffers.empty());
    QVERIFY(dialogs.Messages.empty());
    QVERIFY(QFile::exists(RecordPath(window)));
    QVERIFY(QFile::exists(RecoveryLockPath(RecordPath(window))));
  }

  // Another process holds the lock while it runs; once it is killed, the lock is stale.
  void anotherProcessesLock() {
    TTestWindow window;
    const TEarlierWork work = EarlierWork(window, QStringLiteral("sea.col"), 14, 1);
    QProcess holder;
    holder.start(QStringLiteral(PALVIX_LOCK_HOLDER), {work.RecordPath});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readLine().trimmed(), QByteArray("locked"));
    window.Form->Recovery->OfferEarlierWork();
    QVERIFY(window.Dialogs.RecoveryOffers.empty());
    QVERIFY(QFile::exists(work.RecordPath));

    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(QFile::exists(RecoveryLockPath(work.RecordPath)));
    window.Dialogs.RecoverAnswers.push_back(TRecoveryChoice::Recover);
    window.Form->Recovery->OfferEarlierWork();
    QCOMPARE(window.Dialogs.RecoveryOffers.size(), std::size_t{1});
    QVERIFY(CurrentPalette == RecoveredColors(work.Record));
    QVERIFY(!QFile::exists(work.RecordPath));
    QVERIFY(!QFile::exists(RecoveryLockPath(work.RecordPath)));
  }

  void aCrashLeavesTheCopyForTheNextWindow() {
    TTestWindow window;
    const QString sea = window.WriteFile(QStringLiteral("sea.col"), PatternPaletteBytes(15));
    window.Open(sea);
    Recolour(window, 20, 0x123456 & 0xF8FCF8);
    Recolour(window, 21, 0xF8FCF8);
    const TPaletteColors edited = CurrentPalette;
    QTRY_VERIFY(ReadRecoveryRecord(RecordPath(window)) &&
                RecoveredColors(*ReadRecoveryRecord(RecordPath(window))) == edited);
    window.StartAnew();
    QVERIFY(!PaletteShown);
    window.Dialogs.RecoverAnswers.push_back(TRecoveryChoice::Recover);
    QCOMPARE(window.Form->Recovery->OfferEarlierWork(), sea);
    QVERIFY(CurrentPalette == edited);
    QCOMPARE(FilePath, sea);
  }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
