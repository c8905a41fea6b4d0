// The main window: the swatch grid, the check list, the editing buttons and the menus.
#pragma once

#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/palette/palette_editor.h"
#include "core/view/swatch_grid.h"
#include "ui/commands/palette_editor_host.h"
#include "ui/commands/window_commands.h"
#include "ui/list/check_list_box.h"

class QLabel;
class QMenuBar;
class QPushButton;

namespace palvix {

class TColourCommands;
class TCommandSet;
class TDialogs;
class TFileWatch;
class TGridCommands;
class TPaletteFromPictures;
class TPaletteHistory;
class TPaletteToolActions;
class TPreviewSet;
class TSpinBox;
class TSwatchImage;
class TWindowRecovery;
class TWrapButton;

// The window's state: one set per process, as the palettes are. Only this given set lives at
// unit level; anything new the window keeps (history, previews, import) is an object it owns.
extern bool SelectAllNext; // the next press of Button1 checks every entry
extern bool PaletteShown;  // a palette has been drawn
extern bool IntensityMode; // toggled by Button3
extern bool ShowFullPath;  // the caption shows FilePath rather than its name
extern QString FilePath;   // the file of the last successful Open
extern int LastMouseX;     // position of the last mouse press on Image1
extern int LastMouseY;
extern TSelection CheckSnapshot; // marks kept across a redraw by the spin handlers

// The outline of a checked entry's swatch: red 187, green 170, blue 34.
inline constexpr TColor SelectionFrameColor = 0x22AABB;
// The surface's colour around the grid: red 255, green 251, blue 240.
inline constexpr TColor clCream = 0xF0FBFF;

// The window state, the three palettes and the application title as a freshly started process
// has them (several windows may be created in one process, one after another).
void ResetWindowState();

// The menus and their items (N1, N2, ..., UndoAction, ...) are members of TWindowCommands, made
// from the command table (ui/commands/command_table.cpp). The palette tools reach the window as
// their TPaletteEditorHost.
class TForm1 : public QMainWindow, public TWindowCommands, public TPaletteEditorHost {
  Q_OBJECT

public:
  // Without `dialogs` the window uses the real Qt dialogs; otherwise the caller's, which must
  // outlive the window.
  explicit TForm1(TDialogs* dialogs = nullptr, QWidget* parent = nullptr);
  ~TForm1() override;

  // Open without the dialog (a dropped file, the command line): asks MayReplacePalette, then
  // reads the palette file and shows it; a failure is shown in the error box and changes nothing.
  void OpenFile(const QString& path);
  // The same for a name as the system gives it, which need not be text (from the command line).
  void OpenFile(const std::filesystem::path& path);
  // Rebuilds the swatch grid and the check list from the palette; drops every check mark.
  void RedrawPalette(const TPaletteColors& palette);

  // Every command that changes CurrentPalette makes its change inside `change`, so that the
  // change is one step of the window's history, named `stepName` in the Правка menu. A change
  // that leaves the palette as it was makes no step.
  void ChangePalette(const QString& stepName, const std::function<void()>& change) override;
  // An unapplied preview of the intensity panel goes, as "Сброс" drops it, before a command
  // changes the palette it was made from.
  void DropPreview() override;
  // Rebuilds the grid and the list from the palette as RedrawPalette does, then sets `marks`
  // again and refreshes the frames and the commands as a change of the marks does.
  void RedrawWithMarks(const TPaletteColors& palette, const TSelection& marks) override;
  // The entries marked in CheckListBox1.
  TSelection Marks() const override;
  TDialogs& Dialogs() override { return *dialogs_; }
  QWidget* DialogParent() override { return this; }
  // Asked before the shown palette is closed or replaced (close, Выход, Open, import): when it
  // has changed since it was opened or saved, asks whether to save it. True when the palette may
  // go, false when the user cancelled or the save was cancelled or failed.
  bool MayReplacePalette();
  // Shows a palette that has just become OpenedPalette and CurrentPalette as the file at
  // `path`: caption, title, view, the commands a shown palette enables, and a new, empty
  // history. Open and import end here.
  void ShowOpenedPalette(const QString& path);

  // The palette's steps since it was opened; clean when nothing is unsaved.
  TPaletteHistory* History = nullptr;
  // Copies of the unsaved palette on disk, and at start-up those of windows that did not close;
  // the shown file, watched for changes other programs make. Members rather than children: they
  // go before History, whose last signals they must not see.
  std::unique_ptr<TWindowRecovery> Recovery;
  std::unique_ptr<TFileWatch> Watch;
  // Shows the picture at `path` in a new preview window; a failure is shown in the error box.
  void OpenPreview(const QString& path);
  // The open preview windows.
  TPreviewSet& Previews() const { return *previews_; }

  // Controls, in the order of the form's design.
  QMenuBar* MainMenu1 = nullptr;
  TSwatchImage* Image1 = nullptr;
  TCheckListBox* CheckListBox1 = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  TWrapButton* Button3 = nullptr;
  QWidget* Panel1 = nullptr;
  TSpinBox* UpDown1 = nullptr;
  QLabel* LabeledEdit1 = nullptr;
  TSpinBox* UpDown2 = nullptr;
  QLabel* LabeledEdit2 = nullptr;
  TSpinBox* UpDown3 = nullptr;
  QLabel* LabeledEdit3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* Button5 = nullptr;
  // Правка's palette tools: copy and paste colours, gradient, swap, sort.
  std::unique_ptr<TPaletteToolActions> PaletteTools;
  // Правка › Палитра из изображения…
  TPaletteFromPictures* PaletteFromPictures = nullptr;
  // The grid's keys and current entry, Shift+click, and the marks screen readers ask for.
  TGridCommands* GridCommands = nullptr;
  // Тон и насыщенность, the colour-vision views and the marks from the open pictures.
  TColourCommands* ColourCommands = nullptr;

  // Handlers. They may throw; the connections run them through the error guard.
  void N2Click() override; // Файл › Открыть
  void CheckListBox1ClickCheck();
  void Button1Click();
  void FormCreate();
  void Image1DblClick();
  void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
  void Image1Click();
  void Button2Click();
  void N6Click() override; // Правка › Отменить все
  void Button3Click();
  void UpDown1ChangingEx();
  void UpDown2ChangingEx();
  void UpDown3ChangingEx();
  void Button4Click();
  void Button5Click();
  void N3Click() override; // Файл › Сохранить
  void N7Click() override; // Вид › Путь к файлу (Имя файла while the path is shown)
  void N9Click() override;            // О программе › Версия
  void UndoActionClick() override;    // Правка › Отменить
  void RedoActionClick() override;    // Правка › Повторить
  void ExitActionClick() override;    // Файл › Выход
  void PreviewActionClick() override; // Вид › Просмотр изображения…
  void ImportActionClick() override;  // Файл › Импорт…
  void ExportActionClick() override;  // Файл › Экспорт…
  // Toggles entry i's mark as a click on its swatch does; nothing for an index off the grid.
  void ToggleMark(int i);

signals:
  // Every palette the window shows, at the end of RedrawPalette: the previews follow it.
  void paletteShown(const TPaletteColors& palette);

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void CreateControls(QWidget* client);
  void CreateIntensityPanel(QWidget* client);
  void ConnectHandlers();
  template <class... Args> auto Guarded(void (TForm1::*handler)(Args...));

  void ShowCaption();
  void AdjustFromSpin(TChannel channel, const TSpinBox* box);
  void ReadAndShow(const std::filesystem::path& path);
  // The save dialog, started at a palette file, and the write; false when the dialog was
  // cancelled or the user would not replace a file that is no palette. A failed write throws.
  bool SaveWithDialog();
  // Every command's enabled state, and the steps Отменить and Повторить name, from the window's
  // state as it is now; after every change of the marks, the history, the palette shown or the
  // previews.
  void UpdateActions();

  std::unique_ptr<TDialogs> ownDialogs_;
  TDialogs* dialogs_ = nullptr;
  TPreviewSet* previews_ = nullptr;
  std::unique_ptr<TCommandSet> commands_;
  // ColorDialog1 keeps its last colour: preset by a double click, replaced by a confirmed choice.
  // A member, not beside the flags above: it is the colour dialog's own setting, and the dialog
  // is one of the form's components, so it belongs to the window as the dialog would.
  TColor colorDialog1Color_ = 0;
  // The marks CheckListBox1ClickCheck counted last: Button2 and Button3 follow it.
  int countedMarks_ = 0;
  bool centred_ = false;
};

// Nothing reads it (each handler runs on its own window); it stays as the form's named instance.
extern TForm1* Form1;

} // namespace palvix
