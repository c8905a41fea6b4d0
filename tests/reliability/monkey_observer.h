// Watches the main window while a monkey uses it. It listens to the same signals that run the
// window's handlers, connected after them, so it sees the state each handler leaves and checks
// it against what that handler may do; after every action it checks the whole window.
#pragma once

#include <QHash>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QSet>
#include <deque>
#include <optional>
#include <unordered_map>

#include "core/palette/palette_editor.h"
#include "tests/reliability/monkey_history.h"
#include "tests/ui/test_window.h"

namespace palvix::testing {

class TMonkeyObserver : public QObject {
  Q_OBJECT

public:
  explicit TMonkeyObserver(TTestWindow& window);

  // Listens to the window the fixture holds now: once at the start and after each restart.
  void Attach();

  // What the dialogs may answer: files that open (path and bytes), paths whose Open or Save
  // must fail (path and the error box's text), and the folder that good saves go to.
  QHash<QString, QByteArray> GoodFiles;
  QHash<QString, QString> BadOpens;
  QHash<QString, QString> BadSaves;
  QString SaveFolder;
  // Pictures the preview shows, and those it refuses with the error box's text.
  QStringList GoodImages;
  QHash<QString, QString> BadImages;

  // Before each action, once its dialog answers are queued.
  void BeginAction();
  // After each action: empty when every check passed, otherwise the first failure. `full`
  // also checks every list text, which is slower.
  QString EndAction(bool full);
  // Around the monkey's try to close the window (close button, Выход or Ctrl+Q): OnClose comes
  // before the window is shown again, `closed` saying whether it went.
  void BeginClose() { closing_ = true; }
  void OnClose(bool closed);
  // After a crash (the window torn down without closing) and a new window started from the
  // recovery copies, answering Восстановить: the copy of the crashed window's record path must be
  // gone, and the palette back exactly when it was unsaved.
  void OnRestart(const QString& crashedRecord);
  // Another program wrote `bytes` to the file shown, and the window has looked at it.
  void OnOutsideWrite(const QString& path, const QByteArray& bytes);

  // How often each handler ran, by the way it ended ("N2Click, failed": 12, ...).
  QString Summary() const;
  int Runs(const QString& handler) const { return runs_.value(handler); }
  int Redraws() const { return redraws_; }
  int GoodOpens() const { return goodOpens_; }
  int GoodSaves() const { return goodSaves_; }

private:
  // What the handlers may change, as it stood after the last handler.
  struct TSeen {
    TPaletteColors Current{};
    TPaletteColors Opened{};
    TPaletteColors Work{};
    TSelection Marks{};
    bool Mode = false;
    bool PanelShown = false;
    bool ApplyShown = false;
    bool ApplyEnabled = false;
    bool EditEnabled = false;
    bool FullPath = false;
    QString Path;
    std::size_t Errors = 0;
    std::size_t Messages = 0;
    std::size_t ColourDialogs = 0;
    std::size_t Questions = 0;
    std::size_t SaveDialogs = 0;
    std::size_t OpenDialogs = 0;
    std::size_t Rereads = 0;
    std::size_t ReplaceChanged = 0;
    std::size_t Offers = 0;
  };
  enum TPart : unsigned {
    CurrentPart = 1,
    OpenedPart = 2,
    WorkPart = 4,
    MarksPart = 8,
    PanelPart = 16,
    EditPart = 32,
    PathPart = 64,
    ErrorsPart = 128,
    MessagesPart = 256,
    ColourDialogPart = 512,
    FullPathPart = 1024,
    QuestionPart = 2048,
    // The questions about a file another program changed, and the offers of recovery copies.
    WatchPart = 4096,
    OfferPart = 8192,
  };

  TSeen Look() const;
  // Checks that nothing outside `changing` differs from the last handler's state.
  void Unchanged(const TSeen& now, unsigned changing, const char* handler);
  void Expect(bool condition, const QString& failure);
  void Drew(const TPaletteColors& palette);
  // The colour dialog's answer, when the handler ran it.
  std::optional<TColor> ColourAnswer(const TSeen& now, TColor openedWith, const char* handler);
  void NewErrorIs(const TSeen& now, const QString& text, const char* handler);
  void ChecksCountedMarks(const TSeen& now, const char* handler);
  // A save dialog the handler ran for the palette seen before it: true when the file was written.
  bool SaveDone(const TSeen& now, const char* handler, unsigned& changing);
  // Before the palette goes (Open, close): the question must come exactly when the palette is
  // unsaved; true when the answer (and the save it asked for) lets the palette go. Adds what the
  // answer may change to `changing`.
  bool MayGo(const TSeen& now, const char* handler, unsigned& changing);
  // A command changed CurrentPalette from `before` to `after`: a step when they differ.
  void Stepped(const TPaletteColors& before, const TPaletteColors& after);

  void OnOpen();
  void OnSave();
  void OnUndoAll();
  void OnHistoryWalk(bool undo);
  void OnPathShown();
  void OnAbout();
  void OnListToggle();
  void OnSelectAll();
  void OnPaint();
  void OnIntensity();
  void OnSpin(TChannel channel);
  void OnApply();
  void OnReset();
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y);
  void OnImageClick();
  void OnImageDoubleClick();
  void OnPreviewOpen();
  void OnPreviewClick(int index);

  void PaintExpectedCell(int entry);
  QString CheckSurface();
  QString CheckList() const;
  QString CheckCaption() const;
  QString CheckPreviews() const;

  TTestWindow& window_;
  TSeen seen_;
  TPaletteColors drawn_{};
  // What the surface must show: drawn_ with frames on the marked entries.
  QImage expected_;
  TSelection expectedMarks_{};
  bool expectedCurrent_ = false;
  bool anythingDrawn_ = false;
  bool redrawn_ = false;
  bool closing_ = false;
  // ColorDialog1 opens on the colour it last held.
  TColor colourDialogColour_ = 0;
  std::deque<std::optional<TColor>> colours_;
  std::deque<std::optional<QString>> opens_;
  std::deque<std::optional<QString>> saves_;
  std::deque<TSaveChoice> choices_;
  TExpectedHistory history_;
  // "Не сохранять" let the palette go and its recovery copy with it; the next move of the history
  // writes one again.
  bool copyDropped_ = false;
  // The shown file as the window last read or wrote it, and as it was before the action.
  QByteArray known_;
  std::optional<QByteArray> diskBefore_;
  std::deque<bool> rereads_;
  std::deque<bool> replaces_;
  std::deque<std::optional<QString>> images_;
  qsizetype previewsBefore_ = 0;
  QMap<QString, QByteArray> saveFolderBefore_;
  QSet<QString> saveFolderNames_;
  mutable std::unordered_map<std::uint64_t, QString> labels_;
  QMap<QString, int> runs_;
  QString failure_;
  int redraws_ = 0;
  int goodOpens_ = 0;
  int goodSaves_ = 0;
};

} // namespace palvix::testing
