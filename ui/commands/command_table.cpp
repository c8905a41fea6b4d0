/*
 * Lays out the window's menus, commands and buttons as constant arrays, and turns pointers to
 * members into the plain function pointers that the rows hold. Run and Item are instantiated for
 * each member a row names, and OwnerOf picks the object that member belongs to, so handlers of
 * three classes fit one row type. The predicates read nothing but the TCommandState they are
 * given. The functions at the end hand out the arrays as spans.
 */
#include "ui/commands/command_table.h"

#include <type_traits>

#include "ui/commands/palette_from_pictures.h"
#include "ui/commands/palette_tool_actions.h"
#include "ui/commands/window_commands.h"

namespace palvix {

namespace {

// --- When a command is enabled ---

bool Always(const TCommandState&) { return true; }
// Once a palette is shown there is always one: nothing hides it again.
bool WithPalette(const TCommandState& state) { return state.PaletteShown; }
bool WithUndo(const TCommandState& state) { return state.CanUndo; }
bool WithRedo(const TCommandState& state) { return state.CanRedo; }
// "Единый цвет" and "Смена интенсивности цвета" go by the last count of the marks, which a
// redraw that drops them leaves standing.
bool TwoCounted(const TCommandState& state) { return state.CountedMarks >= 2; }
// The palette tools go by the marks as they are.
bool OneMarked(const TCommandState& state) { return state.Marks >= 1; }
// Exactly two, since a swap needs a pair: a third mark disables "Поменять местами" and enables
// "Градиент" and "Сортировать по яркости".
bool TwoMarked(const TCommandState& state) { return state.Marks == 2; }
bool ThreeMarked(const TCommandState& state) { return state.Marks >= 3; }

// --- Handlers and items, by the member that holds them ---

template <class Pointer> struct TMemberOf;
// Matches handlers and item members alike: Type is void() for &P::ActionClick and QAction* for
// &P::Action, while Owner is TPaletteFromPictures for both.
template <class Class, class Type> struct TMemberOf<Type Class::*> { using Owner = Class; };

template <auto Member> auto& OwnerOf(TCommandOwners& owners) {
  using Owner = typename TMemberOf<decltype(Member)>::Owner;
  // The branches return different types, which auto& allows only because if constexpr discards the
  // ones not taken.
  if constexpr (std::is_same_v<Owner, TWindowCommands>) {
    return owners.Window;
  } else if constexpr (std::is_same_v<Owner, TPaletteToolActions>) {
    return owners.Tools;
  } else {
    // A command handled by a fourth class stops the build here until TCommandOwners has a
    // reference to it and this chain a branch.
    static_assert(std::is_same_v<Owner, TPaletteFromPictures>, "an owner TCommandOwners lacks");
    return owners.Pictures;
  }
}

// A plain function pointer carries no object, so the handler is fixed at compile time and its
// object is taken from owners at the call. The handler must need no arguments; what it throws
// passes on to the caller.
template <auto Handler> void Run(TCommandOwners& owners) { (OwnerOf<Handler>(owners).*Handler)(); }

template <auto Member> QAction*& Item(TCommandOwners& owners) {
  // This is a reference to the member itself, not a copy of the pointer, so assigning to the
  // result of Item<&W::N2> fills N2.
  return OwnerOf<Member>(owners).*Member;
}

// The null Name left by default is what marks the row as a separator.
constexpr TCommandRow Separator(const char* menu) { return {.Menu = menu}; }

using W = TWindowCommands;
using T = TPaletteToolActions;
using P = TPaletteFromPictures;

// The first field is the key that command rows use in Menu, so a row with "N4" lands in "Правка".
// A key changed here must change in those rows too, or building the menus ends in qFatal.
constexpr TMenuRow Menus[] = {
    {"N1", "Файл", &W::N1},
    {"N4", "Правка", &W::N4},
    {"N5", "Вид", &W::N5},
    {"N8", "О программе", &W::N8},
};

// Designated initialisers must keep the field order of TCommandRow, and a field left out takes its
// default. Every item needs Run and EnabledWhen, which default to null and are called without a
// check.
constexpr TCommandRow Commands[] = {
    {.Menu = "N1",
     .Name = "N2",
     .Text = "Открыть",
     .Keys = QKeySequence::Open,
     .Run = Run<&W::N2Click>,
     .EnabledWhen = Always,
     .Item = Item<&W::N2>},
    {.Menu = "N1",
     .Name = "N3",
     .Text = "Сохранить",
     .Keys = QKeySequence::Save,
     .Run = Run<&W::N3Click>,
     .EnabledWhen = WithPalette,
     .Item = Item<&W::N3>},
    Separator("N1"),
    {.Menu = "N1",
     .Name = "ImportAction",
     .Text = "Импорт…",
     .Run = Run<&W::ImportActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&W::ImportAction>},
    {.Menu = "N1",
     .Name = "ExportAction",
     .Text = "Экспорт…",
     .Run = Run<&W::ExportActionClick>,
     .EnabledWhen = WithPalette,
     .Item = Item<&W::ExportAction>},
    Separator("N1"),
    // Spelled out: the platform's Quit key is empty on some systems.
    {.Menu = "N1",
     .Name = "ExitAction",
     .Text = "Выход",
     .Keys = Qt::CTRL | Qt::Key_Q,
     .Run = Run<&W::ExitActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&W::ExitAction>},

    {.Menu = "N4",
     .Name = "UndoAction",
     .Text = "Отменить",
     .Keys = Qt::CTRL | Qt::Key_Z,
     .Run = Run<&W::UndoActionClick>,
     .EnabledWhen = WithUndo,
     .Step = &TCommandState::UndoStep,
     .Item = Item<&W::UndoAction>},
    {.Menu = "N4",
     .Name = "RedoAction",
     .Text = "Повторить",
     .Keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
     .Run = Run<&W::RedoActionClick>,
     .EnabledWhen = WithRedo,
     .Step = &TCommandState::RedoStep,
     .Item = Item<&W::RedoAction>},
    Separator("N4"),
    {.Menu = "N4",
     .Name = "N6",
     .Text = "Отменить все",
     .Run = Run<&W::N6Click>,
     .EnabledWhen = WithPalette,
     .Item = Item<&W::N6>},
    Separator("N4"),
    // Window shortcuts: a spin box with the focus takes Ctrl+C and Ctrl+V for its own text first
    // (its line edit overrides the standard editing keys), so the numbers stay editable as usual.
    {.Menu = "N4",
     .Name = "CopyColorsAction",
     .Text = "Копировать цвета",
     .Keys = QKeySequence::Copy,
     .Run = Run<&T::CopyColorsActionClick>,
     .EnabledWhen = OneMarked,
     .Item = Item<&T::CopyColorsAction>},
    {.Menu = "N4",
     .Name = "PasteColorsAction",
     .Text = "Вставить цвета",
     .Keys = QKeySequence::Paste,
     .Run = Run<&T::PasteColorsActionClick>,
     .EnabledWhen = OneMarked,
     .Item = Item<&T::PasteColorsAction>},
    {.Menu = "N4",
     .Name = "RampAction",
     .Text = "Градиент",
     .Run = Run<&T::RampActionClick>,
     .EnabledWhen = ThreeMarked,
     .Item = Item<&T::RampAction>},
    {.Menu = "N4",
     .Name = "SwapAction",
     .Text = "Поменять местами",
     .Run = Run<&T::SwapActionClick>,
     .EnabledWhen = TwoMarked,
     .Item = Item<&T::SwapAction>},
    {.Menu = "N4",
     .Name = "SortAction",
     .Text = "Сортировать по яркости",
     .Run = Run<&T::SortActionClick>,
     .EnabledWhen = ThreeMarked,
     .Item = Item<&T::SortAction>},
    Separator("N4"),
    {.Menu = "N4",
     .Name = "PaletteFromPicturesAction",
     .Text = "Палитра из &изображения…",
     .StatusTip = "Подобрать цвета отмеченных элементов (всех, если ни один не отмечен) по одному "
                  "или нескольким изображениям",
     .Run = Run<&P::ActionClick>,
     .EnabledWhen = WithPalette,
     .Item = Item<&P::Action>},

    {.Menu = "N5",
     .Name = "N7",
     .Text = "Путь к файлу",
     .Run = Run<&W::N7Click>,
     .EnabledWhen = WithPalette,
     .Item = Item<&W::N7>},
    {.Menu = "N5",
     .Name = "PreviewAction",
     .Text = "Просмотр изображения…",
     .Keys = Qt::CTRL | Qt::Key_I,
     .Run = Run<&W::PreviewActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&W::PreviewAction>},

    {.Menu = "N8",
     .Name = "N9",
     .Text = "Версия",
     .Run = Run<&W::N9Click>,
     .EnabledWhen = Always,
     .Item = Item<&W::N9>},
};

// Each name must be the objectName of an existing QPushButton. With CountedMarks 5 and Marks 0
// after a redraw, Button2 and Button3 stay enabled while "Градиент" is disabled.
constexpr TButtonRow Buttons[] = {
    {"Button1", WithPalette},
    {"Button2", TwoCounted},
    {"Button3", TwoCounted},
};

} // namespace

// The arrays live as long as the program, which TCommandSet relies on when it keeps the addresses
// of command rows.
std::span<const TMenuRow> MenuTable() { return Menus; }
std::span<const TCommandRow> CommandTable() { return Commands; }
std::span<const TButtonRow> ButtonTable() { return Buttons; }

} // namespace palvix
