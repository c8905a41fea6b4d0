#include "ui/main_palvix.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QUrl>
#include <algorithm>
#include <filesystem>

#include "core/file/in_out_error.h"
#include "core/file/palette_file.h"
#include "core/file/palette_file_name.h"
#include "core/formats/palette_export.h"
#include "core/formats/palette_import.h"
#include "core/view/Palvix_auxillary.h"
#include "core/view/entry_text.h"
#include "headless/app_setup.h"
#include "headless/file_names.h"
#include "ui/about_unit.h"
#include "ui/app_title.h"
#include "ui/commands/colour_commands.h"
#include "ui/commands/command_set.h"
#include "ui/commands/palette_from_pictures.h"
#include "ui/commands/palette_history.h"
#include "ui/commands/palette_tool_actions.h"
#include "ui/control_descriptions.h"
#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/error_guard.h"
#include "ui/grid/grid_commands.h"
#include "ui/grid/swatch_image.h"
#include "ui/list/check_list.h"
#include "ui/list/check_list_box.h"
#include "ui/preview/preview_set.h"
#include "ui/preview/preview_window.h"
#include "ui/program_font.h"
#include "ui/recovery/window_recovery.h"
#include "ui/watch/file_watch.h"

namespace palvix {

bool SelectAllNext = false;
bool PaletteShown = false;
bool IntensityMode = false;
bool ShowFullPath = false;
QString FilePath;
int LastMouseX = 0;
int LastMouseY = 0;
TSelection CheckSnapshot{};
TForm1* Form1 = nullptr;

namespace {

constexpr int ClientWidth = 792;
constexpr int ClientHeight = 554;
const QString CaptionPrefix = QStringLiteral("Palvix ");

QString FileName(const QString& path) {
  return QString::fromStdString(ExtractName(path.toStdString()));
}

QString FolderOf(const QString& path) {
  return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent, QRect geometry) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  return button;
}

} // namespace

void ResetWindowState() {
  SelectAllNext = false;
  PaletteShown = false;
  IntensityMode = false;
  ShowFullPath = false;
  FilePath.clear();
  LastMouseX = 0;
  LastMouseY = 0;
  CheckSnapshot.fill(false);
  CurrentPalette.fill(0);
  OpenedPalette.fill(0);
  WorkPalette.fill(0);
  RawFirst.fill(0);
  RawSecond.fill(0);
  ResetApplicationTitle();
}

template <class... Args> auto TForm1::Guarded(void (TForm1::*handler)(Args...)) {
  return [this, handler](Args... args) {
    RunGuarded(*dialogs_, this, [&] { (this->*handler)(args...); });
  };
}

TForm1::TForm1(TDialogs* dialogs, QWidget* parent) : QMainWindow(parent), dialogs_(dialogs) {
  if (!dialogs_) {
    ownDialogs_ = std::make_unique<TQtDialogs>();
    dialogs_ = ownDialogs_.get();
  }
  setObjectName(QStringLiteral("Form1"));
  // Set on the window itself, so every control inherits it: a platform theme may replace the
  // application's font (qt6ct does, after start-up) or give buttons their own, and the layout
  // is in pixels for this one.
  setFont(ProgramFont());
  setWindowTitle(QStringLiteral("Palvix"));
  // A single fixed-size window: system menu, minimise and close, no maximise.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAcceptDrops(true);
  History = new TPaletteHistory(this);
  History->setObjectName(QStringLiteral("History"));
  Recovery = std::make_unique<TWindowRecovery>(*this, *dialogs_);
  Watch = std::make_unique<TFileWatch>(*this, *dialogs_);
  previews_ = new TPreviewSet(this, *dialogs_);

  MainMenu1 = menuBar();
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  PaletteTools = std::make_unique<TPaletteToolActions>(*this);
  PaletteFromPictures = new TPaletteFromPictures(*this, this);
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  client->setFixedSize(ClientWidth, ClientHeight);
  setCentralWidget(client);
  CreateControls(client);
  CreateIntensityPanel(client);
  ColourCommands = new TColourCommands(*this);
  commands_ = std::make_unique<TCommandSet>(
      *this, TCommandOwners{*this, *PaletteTools, *PaletteFromPictures, *ColourCommands},
      *dialogs_);
  ConnectHandlers();
  GridCommands = new TGridCommands(*this, *dialogs_);
  DescribeControls(*this);
  // A line under the client area where the menus' status tips show; the window keeps its fixed
  // size, so there is no size grip.
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  statusBar()->setSizeGripEnabled(false);
  setFixedSize(ClientWidth,
               ClientHeight + MainMenu1->sizeHint().height() + statusBar()->sizeHint().height());

  FormCreate();
  UpdateActions();
}

TForm1::~TForm1() {
  // The stack clears itself as it goes, after the menu items it would update.
  disconnect(History, nullptr, this, nullptr);
  // QWidget's destructor closes the window, and the focus leaving a spin box confirms a number
  // typed there; no handler may run then, with the window's own members already gone.
  for (TSpinBox* box : {UpDown1, UpDown2, UpDown3})
    box->blockSignals(true);
  if (Form1 == this)
    Form1 = nullptr;
}

void TForm1::CreateControls(QWidget* client) {
  Image1 = new TSwatchImage(client);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->move(8, 8);

  CheckListBox1 = new TCheckListBox(client);
  CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
  // As designed, the right edge lies 3 pixels beyond the client area.
  CheckListBox1->setGeometry(5, 144, 790, 407);
  SetUpCheckList(CheckListBox1);

  Button1 = MakeButton(QStringLiteral("Выбрать все"), "Button1", client, {528, 8, 97, 25});
  Button2 = MakeButton(QStringLiteral("Единый цвет"), "Button2", client, {528, 40, 97, 25});
  Button3 = new TWrapButton(QStringLiteral("Смена интенсивности цвета"), client);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button3->setGeometry(528, 72, 97, 41);
  Button4 = MakeButton(QStringLiteral("Применить"), "Button4", client, {528, 118, 97, 18});
  // Button1, Button2 and Button3 are enabled by the command table; Button4 by a spin press.
  Button4->setEnabled(false);
  Button4->hide();
}

void TForm1::CreateIntensityPanel(QWidget* client) {
  Panel1 = new QWidget(client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(632, 0, 145, 143);

  const auto addRow = [this](const QString& caption, const char* labelName, const char* boxName,
                             int top, QLabel*& label, TSpinBox*& box) {
    box = new TSpinBox(Panel1);
    box->setObjectName(QString::fromLatin1(boxName));
    box->setRange(-100, 100);
    box->setSingleStep(1);
    box->setWrapping(false);
    box->setValue(0);
    // The edit box (65 pixels) and its arrows (15 pixels) are one control here.
    box->setGeometry(8, top, 80, 19);
    label = new QLabel(caption, Panel1);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(box);
    const int width = std::max(45, label->fontMetrics().horizontalAdvance(caption) + 2);
    label->setGeometry(8, top - 3 - 13, width, 13);
  };
  addRow(QStringLiteral("RED in %"), "LabeledEdit1", "UpDown1", 24, LabeledEdit1, UpDown1);
  addRow(QStringLiteral("GREEN in %"), "LabeledEdit2", "UpDown2", 70, LabeledEdit2, UpDown2);
  addRow(QStringLiteral("BLUE in %"), "LabeledEdit3", "UpDown3", 112, LabeledEdit3, UpDown3);
  Button5 = MakeButton(QStringLiteral("Сброс"), "Button5", Panel1, {96, 56, 40, 25});
  Panel1->hide();

  setTabOrder(CheckListBox1, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);
  setTabOrder(Button3, UpDown1);
  setTabOrder(UpDown1, UpDown2);
  setTabOrder(UpDown2, UpDown3);
  setTabOrder(UpDown3, Button5);
  setTabOrder(Button5, Button4);
}

void TForm1::ConnectHandlers() {
  for (auto changed : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
    connect(History, changed, this, &TForm1::UpdateActions);
  for (auto changed : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
    connect(History, changed, this, &TForm1::UpdateActions);
  connect(previews_, &TPreviewSet::entryClicked, this, Guarded(&TForm1::ToggleMark));
  connect(this, &TForm1::paletteShown, previews_, &TPreviewSet::ShowPalette);
  connect(ColourCommands, &TColourCommands::visionChanged, this, [this] {
    ShowCaption();
    UpdateActions();
  });
  // Every mark the program sets is made under a signal blocker, so this is a user's toggle.
  connect(CheckListBox1, &QListWidget::itemChanged, this,
          Guarded(&TForm1::CheckListBox1ClickCheck));
  connect(Button1, &QPushButton::clicked, this, Guarded(&TForm1::Button1Click));
  connect(Button2, &QPushButton::clicked, this, Guarded(&TForm1::Button2Click));
  connect(Button3, &QPushButton::clicked, this, Guarded(&TForm1::Button3Click));
  connect(Button4, &QPushButton::clicked, this, Guarded(&TForm1::Button4Click));
  connect(Button5, &QPushButton::clicked, this, Guarded(&TForm1::Button5Click));
  connect(Image1, &TSwatchImage::mouseDown, this, Guarded(&TForm1::Image1MouseDown));
  connect(Image1, &TSwatchImage::clicked, this, Guarded(&TForm1::Image1Click));
  connect(Image1, &TSwatchImage::doubleClicked, this, Guarded(&TForm1::Image1DblClick));
  connect(UpDown1, &TSpinBox::changedByUser, this, Guarded(&TForm1::UpDown1ChangingEx));
  connect(UpDown2, &TSpinBox::changedByUser, this, Guarded(&TForm1::UpDown2ChangingEx));
  connect(UpDown3, &TSpinBox::changedByUser, this, Guarded(&TForm1::UpDown3ChangingEx));
}

void TForm1::FormCreate() {
  SelectAllNext = true;
  PaletteShown = false;
  IntensityMode = false;
  ShowFullPath = false;
}

void TForm1::showEvent(QShowEvent* event) {
  // Centred by the program itself: without a window manager nobody else places the window.
  if (!centred_ && screen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->availableGeometry().center());
    move(frame.topLeft());
    centred_ = true;
  }
  QMainWindow::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool mayClose = false;
  RunGuarded(*dialogs_, this, [&] { mayClose = MayReplacePalette(); });
  if (mayClose)
    QMainWindow::closeEvent(event);
  else
    event->ignore();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.constFirst().isLocalFile())
    event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.constFirst().isLocalFile())
    return;
  event->acceptProposedAction();
  OpenFile(urls.constFirst().toLocalFile());
}

// --- Palette view ---

void TForm1::RedrawPalette(const TPaletteColors& palette) {
  FillCheckList(CheckListBox1, palette);
  const TSwatchImage::TUpdateBatch batch(*Image1);
  for (int i = 0; i < PaletteSize; ++i)
    Image1->FillRect(CellRect(i), palette[i]);
  PaletteShown = true;
  // The marks are gone, and the palette tools that need them with them; Button2 and Button3 keep
  // the state of the last count.
  UpdateActions();
  emit paletteShown(palette);
}

void TForm1::RedrawWithMarks(const TPaletteColors& palette, const TSelection& marks) {
  // The marks go and come back: the list repaints only if an item looks different.
  const TCheckListBox::TItemsBatch listBatch(CheckListBox1);
  RedrawPalette(palette);
  SetCheckedEntries(CheckListBox1, marks);
  CheckListBox1ClickCheck();
}

TSelection TForm1::Marks() const { return CheckedEntries(CheckListBox1); }

void TForm1::CheckListBox1ClickCheck() {
  const TSelection marks = CheckedEntries(CheckListBox1);
  countedMarks_ = static_cast<int>(std::count(marks.begin(), marks.end(), true));
  UpdateActions();
  // The colour comes back from the drawn surface, so frames match whatever palette is shown.
  const TSwatchImage::TUpdateBatch batch(*Image1);
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    const TColor colour = Image1->PixelAt(SamplePoint(i));
    const bool isChecked = i < PaletteSize && marks[i];
    Image1->DrawRectangle(CellRect(i), isChecked ? SelectionFrameColor : colour, colour);
  }
}

void TForm1::Button1Click() {
  if (!PaletteShown)
    return;
  TSelection marks{};
  if (SelectAllNext) {
    Button1->setText(QStringLiteral("Отменить выбор"));
    SelectAllNext = false;
    marks.fill(true);
  } else {
    Button1->setText(QStringLiteral("Выбрать все"));
    SelectAllNext = true;
  }
  SetCheckedEntries(CheckListBox1, marks);
  CheckListBox1ClickCheck();
}

// --- Grid mouse commands ---

void TForm1::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
  LastMouseX = x;
  LastMouseY = y;
  if (!PaletteShown || button != Qt::RightButton)
    return;
  const int i = CellIndexAt(x, y);
  if (i < 0 || i >= PaletteSize)
    return;
  dialogs_->ShowMessage(this, QString::fromStdString(StoredValueMessage(i, CurrentPalette[i])));
}

void TForm1::Image1Click() {
  if (!PaletteShown)
    return;
  ToggleMark(CellIndexAt(LastMouseX, LastMouseY));
}

void TForm1::ToggleMark(int i) {
  if (!PaletteShown || i < 0 || i >= PaletteSize)
    return;
  {
    const QSignalBlocker blocker(CheckListBox1);
    QListWidgetItem* item = CheckListBox1->item(i);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  CheckListBox1ClickCheck();
}

void TForm1::Image1DblClick() {
  if (!PaletteShown)
    return;
  const int i = CellIndexAt(LastMouseX, LastMouseY);
  if (i < 0 || i >= PaletteSize)
    return;
  // The frames stay until the redraw below repaints the grid.
  ChangePalette(QStringLiteral("Цвет №%1").arg(i), [&] {
    SetCheckedEntries(CheckListBox1, TSelection{});
    colorDialog1Color_ = CurrentPalette[i];
    if (const auto chosen = dialogs_->ExecuteColorDialog(this, colorDialog1Color_)) {
      colorDialog1Color_ = *chosen;
      SetEntry(i, *chosen);
    }
    RedrawPalette(CurrentPalette);
  });
}

// --- Colour editing ---

void TForm1::Button2Click() {
  const auto chosen = dialogs_->ExecuteColorDialog(this, colorDialog1Color_);
  if (!chosen)
    return;
  colorDialog1Color_ = *chosen;
  ChangePalette(QStringLiteral("Единый цвет"), [&] {
    SetSelected(CheckedEntries(CheckListBox1), *chosen);
    RedrawPalette(CurrentPalette);
  });
}

void TForm1::N6Click() {
  if (!PaletteShown)
    return;
  ChangePalette(QStringLiteral("Отменить все"), [this] {
    RedrawPalette(OpenedPalette);
    UndoAll();
  });
}

void TForm1::Button3Click() {
  // One live preview at a time: both are made in WorkPalette, which BeginAdjust starts again.
  ColourCommands->DropPreview();
  if (IntensityMode) {
    IntensityMode = false;
  } else {
    IntensityMode = true;
    Panel1->show();
    Button4->show();
    for (TSpinBox* box : {UpDown1, UpDown2, UpDown3})
      box->SetPosition(0);
  }
  BeginAdjust();
}

void TForm1::AdjustFromSpin(TChannel channel, const TSpinBox* box) {
  // The percentage the box shows after the press, which is the one the user sees.
  const int percent = box->value();
  CheckSnapshot = CheckedEntries(CheckListBox1);
  AdjustChannel(channel, percent, CheckSnapshot);
  RedrawWithMarks(WorkPalette, CheckSnapshot);
  Button4->setEnabled(true);
}

void TForm1::UpDown1ChangingEx() { AdjustFromSpin(TChannel::Red, UpDown1); }
void TForm1::UpDown2ChangingEx() { AdjustFromSpin(TChannel::Green, UpDown2); }
void TForm1::UpDown3ChangingEx() { AdjustFromSpin(TChannel::Blue, UpDown3); }

void TForm1::Button4Click() {
  Panel1->hide();
  Button4->setEnabled(false);
  ChangePalette(QStringLiteral("Смена интенсивности цвета"), [this] {
    Apply();
    RedrawPalette(WorkPalette);
  });
}

void TForm1::Button5Click() {
  Panel1->hide();
  Button4->setEnabled(false);
  Button4->hide();
  RedrawPalette(CurrentPalette);
}

// --- File commands and caption ---

void TForm1::N2Click() {
  // As in any editor of one document: the question first, then the choice of the next file.
  if (!MayReplacePalette())
    return;
  const auto path = dialogs_->ExecuteOpenDialog(this, FolderOf(FilePath));
  if (path)
    ReadAndShow(ToFileSystemPath(*path));
}

void TForm1::OpenFile(const QString& path) { OpenFile(ToFileSystemPath(path)); }

void TForm1::OpenFile(const std::filesystem::path& path) {
  RunGuarded(*dialogs_, this, [&] {
    if (MayReplacePalette())
      ReadAndShow(path);
  });
}

void TForm1::ReadAndShow(const std::filesystem::path& path) {
  // Read first: after a failed read the caption and the title still name the file shown.
  try {
    OpenPalette(path);
  } catch (const EInOutError& error) {
    throw EInOutError(error.ErrorCode, OpenErrorText(error));
  }
  ShowOpenedPalette(FromFileSystemPath(path));
  Watch->Opened(FilePath);
}

void TForm1::ShowOpenedPalette(const QString& path) {
  FilePath = path;
  ShowCaption();
  SetApplicationTitle(CaptionPrefix + FileName(FilePath));
  Image1->FillAll(clCream);
  ColourCommands->ForgetPreview();
  RedrawPalette(OpenedPalette);
  // Steps of another palette cannot be undone on this one.
  History->clear();
}

void TForm1::ChangePalette(const QString& stepName, const std::function<void()>& change) {
  History->Record(stepName, change);
}

bool TForm1::MayReplacePalette() {
  // Before any palette is shown, and while everything is saved, there is nothing to lose.
  if (!PaletteShown || History->isClean())
    return true;
  switch (dialogs_->AskToSaveChanges(this, FileName(FilePath))) {
  case TSaveChoice::Discard:
    Recovery->Discarded();
    return true;
  case TSaveChoice::Cancel:
    return false;
  case TSaveChoice::Save:
    break;
  }
  // A failed save shows its error here and keeps the palette.
  bool saved = false;
  RunGuarded(*dialogs_, this, [&] { saved = SaveWithDialog(); });
  return saved;
}

void TForm1::UpdateActions() {
  TCommandState state;
  state.PaletteShown = PaletteShown;
  const TSelection marks = CheckedEntries(CheckListBox1);
  state.Marks = static_cast<int>(std::count(marks.begin(), marks.end(), true));
  state.CountedMarks = countedMarks_;
  state.CanUndo = History->canUndo();
  state.CanRedo = History->canRedo();
  state.UndoStep = History->undoText();
  state.RedoStep = History->redoText();
  state.Previews = static_cast<int>(previews_->Windows().size());
  state.ColourVision = ColourCommands->Vision();
  commands_->Update(state);
}

void TForm1::DropPreview() {
  // The preview was made from the palette about to change: it goes as "Сброс" drops it.
  ColourCommands->DropPreview();
  if (Panel1->isHidden())
    return;
  // A number typed but not confirmed goes with it: hiding the panel takes the focus out of its
  // box, which would otherwise apply the number to the palette the undo or tool is changing.
  for (TSpinBox* box : {UpDown1, UpDown2, UpDown3})
    box->DiscardTyped();
  Button5Click();
}

void TForm1::UndoActionClick() {
  if (!History->canUndo())
    return;
  // The marks stay, as after a palette tool, so that a step can be tried again on them; the
  // preview's "Сброс" and the redraw would drop them.
  const TSelection marks = Marks();
  DropPreview();
  History->undo();
  RedrawWithMarks(CurrentPalette, marks);
}

void TForm1::RedoActionClick() {
  if (!History->canRedo())
    return;
  const TSelection marks = Marks();
  DropPreview();
  History->redo();
  RedrawWithMarks(CurrentPalette, marks);
}

void TForm1::ExitActionClick() { close(); }

void TForm1::ShowCaption() {
  // Before the first palette the title is the program's name alone.
  const QString shown = FilePath.isEmpty()
                            ? QStringLiteral("Palvix")
                            : CaptionPrefix + (ShowFullPath ? FilePath : FileName(FilePath));
  setWindowTitle(shown + ColourCommands->TitleSuffix());
}

void TForm1::N3Click() {
  if (!PaletteShown)
    return;
  SaveWithDialog();
}

bool TForm1::SaveWithDialog() {
  // Save writes palette files only: after an import the suggestion is a ".col" beside the
  // imported file, which one "Да" to the dialog's question would otherwise turn into 512 bytes.
  const QString suggested = FromFileSystemPath(SaveSuggestion(ToFileSystemPath(FilePath)));
  const auto path = dialogs_->ExecuteSaveDialog(this, suggested);
  if (!path || !Watch->MayWrite(*path))
    return false;
  const std::filesystem::path target = ToFileSystemPath(*path);
  if (IsOtherThanPaletteFile(target) && !dialogs_->ConfirmReplaceNonPalette(this, *path))
    return false;
  SavePalette(target);
  Watch->Written(*path);
  History->setClean();
  return true;
}

void TForm1::N7Click() {
  if (!PaletteShown)
    return;
  ShowFullPath = !ShowFullPath;
  N7->setText(ShowFullPath ? QStringLiteral("Имя &файла") : QStringLiteral("Путь к &файлу"));
  ShowCaption();
}

void TForm1::N9Click() { OpenAboutBox(); }

// --- Image preview ---

void TForm1::PreviewActionClick() {
  const auto path = dialogs_->ExecuteImageOpenDialog(this);
  if (path)
    OpenPreview(*path);
}

void TForm1::OpenPreview(const QString& path) {
  RunGuarded(*dialogs_, this, [&] {
    const TPreviewWindow* preview = previews_->Open(path);
    // A closed preview is deleted later, from the event loop: counted again once it is gone.
    connect(preview, &QObject::destroyed, this, &TForm1::UpdateActions, Qt::QueuedConnection);
    UpdateActions();
  });
}

void TForm1::ImportActionClick() {
  if (!MayReplacePalette())
    return;
  const auto path = dialogs_->ExecuteImportDialog(this);
  if (!path)
    return;
  // Read first: a file that fails leaves the palettes, the caption and the title as they were.
  const TImportResult result = ImportPaletteFile(ToFileSystemPath(*path));
  AcceptImport(result);
  ShowOpenedPalette(*path);
  const std::string warning = DroppedColoursMessage(result);
  if (!warning.empty())
    dialogs_->ShowMessage(this, QString::fromStdString(warning));
}

void TForm1::ExportActionClick() {
  if (!PaletteShown)
    return;
  const auto choice = dialogs_->ExecuteExportDialog(this);
  if (!choice)
    return;
  if (QFileInfo::exists(choice->Path) && !dialogs_->ConfirmReplaceFile(this, choice->Path))
    return;
  ExportPalette(ToFileSystemPath(choice->Path), CurrentPalette, choice->Format);
}

} // namespace palvix
