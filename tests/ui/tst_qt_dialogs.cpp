// The real dialogs behind the seam, answered by a timer, and the error guard.
#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "headless/app_setup.h"
#include "tests/ui/scripted_dialogs.h"
#include "ui/app_title.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/error_guard.h"

// Declared before any use: a later declaration specialises a template already instantiated.
Q_DECLARE_METATYPE(std::function<void()>)

using namespace palvix;
using namespace palvix::testing;

namespace {

// Runs `act` on the modal dialog as soon as it is up, and again while that dialog stays up: a
// file dialog still reading its folder may ignore the first answer (seen under load). A dialog
// that never comes fails the test through the empty `seen` the caller checks.
void WhenModal(QString& seen, std::function<void(QWidget*)> act) {
  // The timer belongs to the application because it must outlive this call: the caller opens its
  // blocking dialog only after WhenModal returns, and the ticks arrive inside that dialog's own
  // event loop.
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  // `seen` is captured by reference, so the caller's string has to live until the dialog has been
  // answered. The lambda is mutable because `answered` and `hasAnswered` carry its state from one
  // tick to the next.
  QObject::connect(timer, &QTimer::timeout, timer,
                   [timer, &seen, act = std::move(act), answered = QPointer<QWidget>(),
                    hasAnswered = false]() mutable {
                     QWidget* modal = QApplication::activeModalWidget();
                     // This test comes first so that a tick after the answered dialog has gone
                     // neither writes `seen` nor runs `act`, whose captures may have left scope by
                     // then. The QPointer turns null when the dialog is destroyed, so a new dialog
                     // at the same address is not taken for the old one. `hasAnswered` tells
                     // "gone" from "not up yet", as `answered` is null in both cases.
                     if (hasAnswered && (!answered || modal != answered)) {
                       timer->stop();
                       timer->deleteLater();
                       return;
                     }
                     // No dialog is up yet, so the timer keeps running and looks again 10 ms
                     // later.
                     if (!modal)
                       return;
                     // The name and both state variables are set before `act`, which usually
                     // closes the dialog; the next tick then finds the dialog gone and stops the
                     // timer.
                     seen = QString::fromLatin1(modal->metaObject()->className());
                     answered = modal;
                     hasAnswered = true;
                     act(modal);
                   });
  timer->start();
}

// Answers the modal file dialog every 20 ms until it closes, so an answer given before the
// dialog is ready is given again.
class TRepeatedFileAnswer {
public:
  // The object must be created before the blocking dialog call and stay in scope through it.
  // Unlike WhenModal it never stops by itself: the timer is a member, so ticking ends with the
  // object. Whatever `act` captures by reference must be declared earlier, so that it is destroyed
  // later.
  explicit TRepeatedFileAnswer(std::function<void(QFileDialog*)> act) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [act = std::move(act)] {
      // The cast gives null both when nothing is modal and when the modal widget is of another
      // kind, so such ticks do nothing.
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
        act(dialog);
    });
    timer_.start();
  }

private:
  QTimer timer_;
};

} // namespace

// The picture dialogs imageDialogs opens.
enum class TImageDialog { Open, Save, Pictures };

// The dialog tests share one pattern: arm an answer, make the call that blocks until the dialog
// closes, then compare what the answer copied out. The comparisons stay outside the lambdas
// because a failing QCOMPARE returns only from the function it stands in, and inside a lambda the
// test itself would go on. The guard tests use TScriptedDialogs instead and open no real dialog.
class TestQtDialogs : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs this once, before the first test. The tests that set a title of their own put it
  // back at their end.
  void initTestCase() {
    ResetApplicationTitle();
    InstallQtTranslations();
  }

  // `shown` names a file that is never created; the dialog must still start in its folder and
  // offer its name.
  void saveDialogAsksBeforeReplacing() {
    TQtDialogs dialogs;
    QString seen;
    QFileDialog::Options options;
    QString suffix;
    QStringList filters;
    QString selectedFilter;
    QString folder;
    QStringList selected;
    QTemporaryDir dir;
    const QString shown = dir.filePath(QStringLiteral("sea.col"));
    WhenModal(seen, [&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      // An unexpected dialog is closed so that the blocking call can return; the class name in
      // `seen` then fails the test instead of leaving it hanging.
      if (!dialog) {
        modal->close();
        return;
      }
      // The settings are copied while the dialog is up, since the caller gets back only a path and
      // never the dialog.
      options = dialog->options();
      suffix = dialog->defaultSuffix();
      filters = dialog->nameFilters();
      selectedFilter = dialog->selectedNameFilter();
      folder = dialog->directory().absolutePath();
      selected = dialog->selectedFiles();
      dialog->reject();
    });
    // A rejected dialog answers with an empty optional, not with an empty string.
    QCOMPARE(dialogs.ExecuteSaveDialog(nullptr, shown), std::optional<QString>());
    QCOMPARE(seen, QStringLiteral("QFileDialog"));
    // Qt asks before replacing unless this option is set, so its absence is what proves the
    // question will come.
    QVERIFY(!options.testFlag(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(suffix, QStringLiteral("col"));
    QCOMPARE(filters, QStringList({"файл палитр (*.col)", "файл палитр (*.pl)"}));
    QCOMPARE(selectedFilter, filters.value(0));
    // It starts where the file shown lies, with its name filled in.
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    // selectedFiles gives full paths, so this checks the folder and the name together.
    QCOMPARE(selected, QStringList{shown});
  }

  // The file is never created, yet the call must return its path: a missing file is left for the
  // caller to deal with, not refused by the dialog.
  void openDialogAcceptsAMissingName() {
    TQtDialogs dialogs;
    QString seen;
    QTemporaryDir dir;
    const QString wanted = dir.filePath(QStringLiteral("palvix-no-such-file.col"));
    QStringList filters;
    QString folder;
    const TRepeatedFileAnswer answer([&](QFileDialog* dialog) {
      seen = QString::fromLatin1(dialog->metaObject()->className());
      filters = dialog->nameFilters();
      folder = dialog->directory().absolutePath();
      // selectFile leaves the name box alone while it has the focus; a person types into it.
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(QFileInfo(wanted).fileName());
      // QFileDialog overrides accept as a protected member, so the call goes through QDialog,
      // where it is public. It is virtual, so the file dialog's own checks still run.
      static_cast<QDialog*>(dialog)->accept();
    });
    QCOMPARE(dialogs.ExecuteOpenDialog(nullptr, dir.path()), std::optional<QString>(wanted));
    QCOMPARE(seen, QStringLiteral("QFileDialog"));
    QCOMPARE(folder, QDir(dir.path()).absolutePath());
    QCOMPARE(filters.size(), 1);
    QVERIFY(filters[0].startsWith(QStringLiteral("файлы палитр (*.col, *.pl)")));
  }

  // The preview's pictures: an existing file to open, of any kind it shows; a PNG to save, asking
  // before replacing; and for Палитра из изображения… one or several pictures at once.
  void imageDialogs_data() {
    // The enums travel as plain ints, which Qt Test can store and print without registering a type
    // for them.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suffix");
    const QStringList pictures{"изображения (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.tif *.tiff)",
                               "все файлы (*)"};
    QTest::newRow("open") << int(TImageDialog::Open) << int(QFileDialog::ExistingFile) << pictures
                          << QString();
    // AnyFile allows a name that does not exist yet, which saving needs; the two opening rows
    // demand existing files, ExistingFile for one and ExistingFiles for several.
    QTest::newRow("save") << int(TImageDialog::Save) << int(QFileDialog::AnyFile)
                          << QStringList{"изображение PNG (*.png)"} << QStringLiteral("png");
    QTest::newRow("pictures") << int(TImageDialog::Pictures) << int(QFileDialog::ExistingFiles)
                              << pictures << QString();
  }
  void imageDialogs() {
    QFETCH(int, kind);
    QFETCH(int, fileMode);
    QFETCH(QStringList, filters);
    QFETCH(QString, suffix);
    const bool save = kind == int(TImageDialog::Save);
    TQtDialogs dialogs;
    QString seen;
    QFileDialog* shown = nullptr;
    // -1 is no QFileDialog file mode, so if the answer never runs the comparison with `fileMode`
    // fails.
    int mode = -1;
    QStringList shownFilters;
    QString shownSuffix;
    bool confirms = false;
    bool saves = false;
    // `shown` is used only in here, while the dialog is alive; the checks below work on the copied
    // values.
    WhenModal(seen, [&](QWidget* modal) {
      shown = qobject_cast<QFileDialog*>(modal);
      if (!shown) {
        modal->close();
        return;
      }
      mode = shown->fileMode();
      shownFilters = shown->nameFilters();
      shownSuffix = shown->defaultSuffix();
      confirms = !shown->testOption(QFileDialog::DontConfirmOverwrite);
      saves = shown->acceptMode() == QFileDialog::AcceptSave;
      shown->reject();
    });
    // Choosing several pictures reports a rejected dialog as an empty list, while the two
    // single-file calls report it as an empty optional.
    if (kind == int(TImageDialog::Pictures)) {
      QCOMPARE(dialogs.ExecutePicturesOpenDialog(nullptr), QStringList());
    } else {
      const auto answer =
          save ? dialogs.ExecuteImageSaveDialog(nullptr) : dialogs.ExecuteImageOpenDialog(nullptr);
      QCOMPARE(answer, std::optional<QString>());
    }
    QCOMPARE(seen, QStringLiteral("QFileDialog"));
    QCOMPARE(mode, fileMode);
    QCOMPARE(shownFilters, filters);
    QCOMPARE(shownSuffix, suffix);
    // Compared in every row, so an opening dialog that came up in save mode fails too. The
    // question about replacing matters only when saving.
    QCOMPARE(saves, save);
    if (save)
      QVERIFY(confirms);
  }

  // The filter decides between the two .pal formats and gives a bare name its suffix; a name
  // with another format's suffix gets that format.
  void exportDialogTakesTheFormatFromTheFilter_data() {
    // `filter` is a position in the dialog's list of name filters, counted from 0, so reordering
    // that list means changing these rows.
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("format");
    QTest::newRow("GIMP") << 0 << "sea"
                          << "sea.gpl" << int(TPaletteFormat::Gpl);
    // Rows 1 and 2 both turn "sea" into "sea.pal"; only the format tells them apart, so it has to
    // come from the filter and cannot be read back from the path.
    QTest::newRow("JASC") << 1 << "sea"
                          << "sea.pal" << int(TPaletteFormat::Jasc);
    QTest::newRow("RIFF") << 2 << "sea"
                          << "sea.pal" << int(TPaletteFormat::Riff);
    QTest::newRow("RIFF named .pal") << 2 << "sea.pal"
                                     << "sea.pal" << int(TPaletteFormat::Riff);
    // Here the typed suffix wins: filter 0 would give .gpl, but "sea.hex" keeps its name and is
    // written as Hex.
    QTest::newRow("hex typed under GIMP") << 0 << "sea.hex"
                                          << "sea.hex" << int(TPaletteFormat::Hex);
    QTest::newRow("Palvix .pl") << 6 << "sea"
                                << "sea.pl" << int(TPaletteFormat::Palvix);
  }

  void exportDialogTakesTheFormatFromTheFilter() {
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, format);
    TQtDialogs dialogs;
    QString seen;
    QStringList filters;
    const QTemporaryDir folder;
    // The answer may be given several times, so each step sets a value outright and repeating it
    // changes nothing.
    const TRepeatedFileAnswer answer([&](QFileDialog* dialog) {
      seen = QString::fromLatin1(dialog->metaObject()->className());
      filters = dialog->nameFilters();
      // Each row runs the test anew with an empty temporary folder, so no file is there to be
      // replaced and no second dialog interrupts the answer.
      dialog->setDirectory(folder.path());
      // The filter is chosen before the name is typed, because in a save dialog a change of filter
      // can rewrite the suffix of a name already in the box. value() gives an empty string for a
      // position outside the list, where operator[] would assert.
      dialog->selectNameFilter(filters.value(filter));
      // Typed as a person types it, into the name box.
      if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(typed);
      static_cast<QDialog*>(dialog)->accept();
    });
    const std::optional<TExportChoice> choice = dialogs.ExecuteExportDialog(nullptr);
    QCOMPARE(seen, QStringLiteral("QFileDialog"));
    // Seven filters make 6, used by the .pl row, the last valid position.
    QCOMPARE(filters.size(), 7);
    // Checked before `choice` is dereferenced below: a dialog closed without a choice gives an
    // empty optional.
    QVERIFY(choice);
    QCOMPARE(choice->Path, QDir(folder.path()).filePath(written));
    QCOMPARE(int(choice->Format), format);
  }

  // Closing the dialog counts as rejecting it, so the call returns an empty optional; only the
  // filters are of interest here.
  void importDialogOffersEveryFormat() {
    TQtDialogs dialogs;
    QString seen;
    QStringList filters;
    WhenModal(seen, [&](QWidget* modal) {
      if (auto* dialog = qobject_cast<QFileDialog*>(modal))
        filters = dialog->nameFilters();
      modal->close();
    });
    QCOMPARE(dialogs.ExecuteImportDialog(nullptr), std::optional<QString>());
    QCOMPARE(filters.size(), 9);
    QVERIFY(filters[0].startsWith(QStringLiteral("все палитры (")));
    // The first filter must gather the patterns of all the formats. The pattern is also the
    // failure message, so a missing one is named.
    for (const char* pattern :
         {"*.gpl", "*.pal", "*.act", "*.txt", "*.hex", "*.png", "*.bmp", "*.col", "*.pl"})
      QVERIFY2(filters[0].contains(QLatin1String(pattern)), pattern);
  }

  void colourDialog() {
    TQtDialogs dialogs;
    // Qt keeps the custom colours in static storage, so they can be read before any colour dialog
    // is open.
    QCOMPARE(QColorDialog::customColor(0), QColor(0x10, 0x10, 0x10));
    QString seen;
    QColor openedWith;
    WhenModal(seen, [&](QWidget* modal) {
      auto* dialog = qobject_cast<QColorDialog*>(modal);
      if (!dialog) {
        modal->close();
        return;
      }
      // Read before the next line replaces it, as this is the colour the caller passed in.
      openedWith = dialog->currentColor();
      dialog->setCurrentColor(QColor(10, 20, 30));
      dialog->accept();
    });
    // 0x00BBGGRR: red 0x56, green 0x34, blue 0x12.
    const std::optional<TColor> chosen = dialogs.ExecuteColorDialog(nullptr, 0x123456);
    QCOMPARE(seen, QStringLiteral("QColorDialog"));
    QCOMPARE(openedWith, QColor(0x56, 0x34, 0x12));
    // The way back packs the same order: blue 30 is 0x1E, green 20 is 0x14 and red 10 is 0x0A,
    // giving 0x1E140A.
    QCOMPARE(chosen, std::optional<TColor>(0x1E140A));
  }

  void boxes_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<int>("icon");
    QTest::newRow("message") << false << int(QMessageBox::NoIcon);
    QTest::newRow("error") << true << int(QMessageBox::Critical);
  }

  void boxes() {
    QFETCH(bool, error);
    QFETCH(int, icon);
    // The title is set before the box opens because the box is expected to carry it as its
    // caption.
    SetApplicationTitle(QStringLiteral("Palvix sea.col"));
    TQtDialogs dialogs;
    QString seen;
    QString caption;
    QString text;
    int shownIcon = -1;
    int buttons = 0;
    WhenModal(seen, [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        modal->close();
        return;
      }
      caption = box->windowTitle();
      text = box->text();
      shownIcon = box->icon();
      buttons = int(box->buttons().size());
      // Esc answers the box as its one button does.
      QTest::keyClick(box, Qt::Key_Escape);
    });
    if (error)
      dialogs.ShowError(nullptr, QStringLiteral("File not found."));
    else
      dialogs.ShowMessage(nullptr, QStringLiteral("№0,HEX значение в файле: 00F8"));
    QCOMPARE(seen, QStringLiteral("QMessageBox"));
    QCOMPARE(caption, QStringLiteral("Palvix sea.col"));
    QCOMPARE(text, error ? QStringLiteral("File not found.")
                         : QStringLiteral("№0,HEX значение в файле: 00F8"));
    QCOMPARE(shownIcon, icon);
    // With a single button Esc has something to press; Qt ignores Esc in a message box that has
    // several buttons and no escape button.
    QCOMPARE(buttons, 1);
    ResetApplicationTitle();
  }

  // The question before unsaved changes go: its words, its buttons in Russian, and what each
  // button (and Esc) answers.
  void saveChangesQuestion_data() {
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("Сохранить") << int(QMessageBox::Save) << int(TSaveChoice::Save);
    QTest::newRow("Не сохранять") << int(QMessageBox::Discard) << int(TSaveChoice::Discard);
    QTest::newRow("Отмена") << int(QMessageBox::Cancel) << int(TSaveChoice::Cancel);
    // -1 is no button's value and stands for the key; Esc must answer the same as Отмена, so that
    // leaving the question loses nothing.
    QTest::newRow("Esc") << -1 << int(TSaveChoice::Cancel);
  }

  void saveChangesQuestion() {
    QFETCH(int, press);
    QFETCH(int, answer);
    SetApplicationTitle(QStringLiteral("Palvix sea.col"));
    TQtDialogs dialogs;
    QString seen;
    QString caption;
    QString text;
    QStringList buttons;
    QString defaultButton;
    WhenModal(seen, [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        modal->close();
        return;
      }
      caption = box->windowTitle();
      text = box->text();
      // Asking for the buttons by role gives a fixed order, whatever order the platform's style
      // lays them out in. A missing button adds an empty string, so the list comparison fails
      // instead of a null pointer being used. The ampersands removed are keyboard mnemonics.
      for (auto button : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
        buttons << (box->button(button) ? box->button(button)->text().remove(QLatin1Char('&'))
                                        : QString());
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      if (press < 0)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->button(QMessageBox::StandardButton(press))->click();
    });
    const TSaveChoice chosen = dialogs.AskToSaveChanges(nullptr, QStringLiteral("sea.col"));
    QCOMPARE(seen, QStringLiteral("QMessageBox"));
    QCOMPARE(caption, QStringLiteral("Palvix sea.col"));
    QCOMPARE(text, QStringLiteral("Сохранить изменения в палитре «sea.col»?"));
    QCOMPARE(buttons, QStringList({"Сохранить", "Не сохранять", "Отмена"}));
    QCOMPARE(defaultButton.remove(QLatin1Char('&')), QStringLiteral("Сохранить"));
    QCOMPARE(int(chosen), answer);
    ResetApplicationTitle();
  }

  // The questions about recovery copies and files other programs change: their words, their
  // buttons, the default one, and what each button, Return and Esc answer.
  void recoveryQuestions_data() {
    // `question` picks the call: 0 is AskToRecover, 1 AskToReread, 2 ConfirmReplaceChanged.
    // `answer` is a TRecoveryChoice for the first and 1 or 0 for the yes or no of the others.
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("answer");
    const auto offer = [](const char* name, const char* press, TRecoveryChoice answer) {
      QTest::addRow("offer, %s", name) << 0 << QString::fromUtf8(press) << int(answer);
    };
    offer("Восстановить", "Восстановить", TRecoveryChoice::Recover);
    offer("Удалить", "Удалить", TRecoveryChoice::Delete);
    offer("Позже", "Позже", TRecoveryChoice::Later);
    offer("Return", "Return", TRecoveryChoice::Recover);
    offer("Esc", "Esc", TRecoveryChoice::Later);
    QTest::newRow("changed file, Перечитать") << 1 << "Перечитать" << 1;
    QTest::newRow("changed file, Оставить") << 1 << "Оставить" << 0;
    QTest::newRow("changed file, Return") << 1 << "Return" << 1;
    QTest::newRow("changed file, Esc") << 1 << "Esc" << 0;
    QTest::newRow("replace changed, Да") << 2 << "Да" << 1;
    QTest::newRow("replace changed, Нет") << 2 << "Нет" << 0;
    // Return presses the default button, which is Нет here, so a hasty Return does not replace the
    // file. For a changed file the default is Перечитать, and Return answers 1.
    QTest::newRow("replace changed, Return") << 2 << "Return" << 0;
    QTest::newRow("replace changed, Esc") << 2 << "Esc" << 0;
  }

  void recoveryQuestions() {
    QFETCH(int, question);
    QFETCH(QString, press);
    QFETCH(int, answer);
    SetApplicationTitle(QStringLiteral("Palvix sea.col"));
    TQtDialogs dialogs;
    QString seen;
    QString caption;
    QString text;
    QStringList buttons;
    QString defaultButton;
    WhenModal(seen, [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        modal->close();
        return;
      }
      caption = box->windowTitle();
      text = box->text();
      QAbstractButton* pressed = nullptr;
      // The buttons are matched by their text because the rows name them that way. "Return" and
      // "Esc" match no button, which leaves `pressed` null and sends the key instead.
      for (QAbstractButton* button : box->buttons()) {
        const QString name = button->text().remove(QLatin1Char('&'));
        buttons << name;
        if (name == press)
          pressed = button;
      }
      defaultButton =
          box->defaultButton() ? box->defaultButton()->text().remove(QLatin1Char('&')) : QString();
      if (pressed)
        pressed->click();
      else
        QTest::keyClick(box, press == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Return);
    });
    int chosen = -1;
    QString expectedText;
    QStringList expectedButtons;
    QString expectedDefault;
    if (question == 0) {
      // Changed since: the copy is of 14:05, and the sentence says so on a line of its own.
      const TRecoveryOffer offer{QStringLiteral("sea.col"),
                                 QDateTime(QDate(2026, 12, 15), QTime(14, 5)), true};
      chosen = int(dialogs.AskToRecover(nullptr, offer));
      expectedText = QStringLiteral("Восстановить несохранённые изменения палитры «sea.col» от "
                                    "15.12.2026 14:05?\nФайл на диске изменён после этого.");
      expectedButtons = {"Восстановить", "Удалить", "Позже"};
      expectedDefault = QStringLiteral("Восстановить");
    } else if (question == 1) {
      chosen = dialogs.AskToReread(nullptr, QStringLiteral("sea.col")) ? 1 : 0;
      expectedText = QStringLiteral("Файл «sea.col» изменён другой программой. Перечитать?");
      expectedButtons = {"Перечитать", "Оставить"};
      expectedDefault = QStringLiteral("Перечитать");
    } else {
      chosen = dialogs.ConfirmReplaceChanged(nullptr, QStringLiteral("sea.col")) ? 1 : 0;
      expectedText =
          QStringLiteral("Файл «sea.col» изменён другой программой после открытия. Заменить его?");
      expectedButtons = {"Да", "Нет"};
      expectedDefault = QStringLiteral("Нет");
    }
    QCOMPARE(seen, QStringLiteral("QMessageBox"));
    QCOMPARE(caption, QStringLiteral("Palvix sea.col"));
    QCOMPARE(text, expectedText);
    // Both lists are sorted because the order of buttons() is not part of what is tested; only the
    // set of labels must agree.
    buttons.sort();
    expectedButtons.sort();
    QCOMPARE(buttons, expectedButtons);
    QCOMPARE(defaultButton, expectedDefault);
    QCOMPARE(chosen, answer);
    ResetApplicationTitle();
  }

  // With the last field false the text must end after the first sentence, with no line about the
  // file on disk. The date also checks the padding: 2 January 2027, 9:30 is shown as 02.01.2027
  // 09:30.
  void recoveryOfferWithoutAChange() {
    TQtDialogs dialogs;
    QString seen;
    QString text;
    WhenModal(seen, [&](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal))
        text = box->text();
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    dialogs.AskToRecover(
        nullptr, {QStringLiteral("без имени"), QDateTime(QDate(2027, 1, 2), QTime(9, 30)), false});
    QCOMPARE(text, QStringLiteral("Восстановить несохранённые изменения палитры «без имени» от "
                                  "02.01.2027 09:30?"));
  }

  void guardShowsEveryFailure_data() {
    // A std::function can be a column only because Q_DECLARE_METATYPE at the top of the file makes
    // it known to Qt's type system.
    QTest::addColumn<std::function<void()>>("handler");
    QTest::addColumn<QString>("shown");
    // This text ends in a bracket and must be shown unchanged, while "File not found" in the next
    // row gains a full stop. The thrown int carries no text at all, so a fixed sentence stands in
    // for it.
    QTest::newRow("runtime text") << std::function<void()>([] {
      throw std::runtime_error("List index out of bounds (300)");
    }) << "List index out of bounds (300)";
    QTest::newRow("full stop added")
        << std::function<void()>([] { throw std::runtime_error("File not found"); })
        << "File not found.";
    QTest::newRow("not a std::exception")
        << std::function<void()>([] { throw 42; }) << "Unknown exception.";
  }

  void guardShowsEveryFailure() {
    QFETCH(std::function<void()>, handler);
    QFETCH(QString, shown);
    TScriptedDialogs dialogs;
    // The handler throws, so coming back from this call already shows that the exception went no
    // further than the guard.
    RunGuarded(dialogs, nullptr, handler);
    // One failure gives exactly one box; the count is checked before the first element is read.
    QCOMPARE(dialogs.Errors.size(), size_t{1});
    QCOMPARE(dialogs.Errors[0].Text, shown);
    QCOMPARE(dialogs.Errors[0].Caption, ApplicationTitle());
  }

  // `ran` shows that the handler really was called, since an empty error list alone would also fit
  // a guard that skipped it.
  void guardIsSilentWithoutFailure() {
    TScriptedDialogs dialogs;
    bool ran = false;
    RunGuarded(dialogs, nullptr, [&] { ran = true; });
    QVERIFY(ran);
    QVERIFY(dialogs.Errors.empty());
  }

  // The question before Save replaces a file that is no palette: its words, Да and Нет with Нет
  // the default, and what each (and Esc) answers.
  void nonPaletteQuestion_data() {
    QTest::addColumn<int>("press");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Да") << int(QMessageBox::Yes) << true;
    QTest::newRow("Нет") << int(QMessageBox::No) << false;
    // Esc must answer as Нет does, so only an explicit Да lets the file be replaced.
    QTest::newRow("Esc") << -1 << false;
  }

  void nonPaletteQuestion() {
    QFETCH(int, press);
    QFETCH(bool, answer);
    SetApplicationTitle(QStringLiteral("Palvix Plasma.gpl"));
    TQtDialogs dialogs;
    QString seen;
    QString caption;
    QString text;
    QStringList buttons;
    QString defaultButton;
    WhenModal(seen, [&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (!box) {
        modal->close();
        return;
      }
      caption = box->windowTitle();
      text = box->text();
      for (auto button : {QMessageBox::Yes, QMessageBox::No})
        buttons << (box->button(button) ? box->button(button)->text().remove(QLatin1Char('&'))
                                        : QString());
      defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
      if (press < 0)
        QTest::keyClick(box, Qt::Key_Escape);
      else
        box->button(QMessageBox::StandardButton(press))->click();
    });
    // The call gets the whole path, but the question below shows only the file name, "Plasma.gpl".
    const bool chosen =
        dialogs.ConfirmReplaceNonPalette(nullptr, QStringLiteral("/palettes/Plasma.gpl"));
    QCOMPARE(seen, QStringLiteral("QMessageBox"));
    QCOMPARE(caption, QStringLiteral("Palvix Plasma.gpl"));
    QCOMPARE(text, QStringLiteral("Файл «Plasma.gpl» — не палитра Palvix (.col, .pl).\n"
                                  "Заменить его палитрой Palvix в 512 байт? Его содержимое будет "
                                  "потеряно."));
    QCOMPARE(buttons, QStringList({"Да", "Нет"}));
    QCOMPARE(defaultButton.remove(QLatin1Char('&')), QStringLiteral("Нет"));
    QCOMPARE(chosen, answer);
    ResetApplicationTitle();
  }
};

// The macro creates the application object before running the tests; the widgets need it, and
// WhenModal hangs its timers on it.
QTEST_MAIN(TestQtDialogs)
#include "tst_qt_dialogs.moc"
