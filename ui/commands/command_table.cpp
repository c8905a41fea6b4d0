#include "ui/commands/command_table.h"

#include <type_traits>

#include "ui/commands/colour_commands.h"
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
bool TwoMarked(const TCommandState& state) { return state.Marks == 2; }
bool ThreeMarked(const TCommandState& state) { return state.Marks >= 3; }
// Тон и насыщенность works on the marks as they are, which its live preview keeps.
bool TwoOrMoreMarked(const TCommandState& state) { return state.Marks >= 2; }
// Marks made from pictures need a palette to mark and a picture to read.
bool WithPreviewAndPalette(const TCommandState& state) {
  return state.PaletteShown && state.Previews > 0;
}
template <TColourVision View> bool Viewing(const TCommandState& state) {
  return state.ColourVision == View;
}

// --- Handlers and items, by the member that holds them ---

template <class Pointer> struct TMemberOf;
template <class Class, class Type> struct TMemberOf<Type Class::*> { using Owner = Class; };

template <auto Member> auto& OwnerOf(TCommandOwners& owners) {
  using Owner = typename TMemberOf<decltype(Member)>::Owner;
  if constexpr (std::is_same_v<Owner, TWindowCommands>) {
    return owners.Window;
  } else if constexpr (std::is_same_v<Owner, TPaletteToolActions>) {
    return owners.Tools;
  } else if constexpr (std::is_same_v<Owner, TPaletteFromPictures>) {
    return owners.Pictures;
  } else {
    static_assert(std::is_same_v<Owner, TColourCommands>, "an owner TCommandOwners lacks");
    return owners.Colour;
  }
}

template <auto Handler> void Run(TCommandOwners& owners) { (OwnerOf<Handler>(owners).*Handler)(); }

template <auto Member> QAction*& Item(TCommandOwners& owners) {
  return OwnerOf<Member>(owners).*Member;
}

constexpr TCommandRow Separator(const char* menu) { return {.Menu = menu}; }

using W = TWindowCommands;
using T = TPaletteToolActions;
using P = TPaletteFromPictures;
using C = TColourCommands;

constexpr TMenuRow Menus[] = {
    {"N1", "&Файл", &W::N1},
    {"N4", "&Правка", &W::N4},
    {"N5", "&Вид", &W::N5},
    {"N8", "&О программе", &W::N8},
};

constexpr TCommandRow Commands[] = {
    {.Menu = "N1",
     .Name = "N2",
     .Text = "&Открыть",
     .Keys = QKeySequence::Open,
     .StatusTip = "Открывает файл палитры (.col, .pl)",
     .Run = Run<&W::N2Click>,
     .EnabledWhen = Always,
     .Item = Item<&W::N2>},
    {.Menu = "N1",
     .Name = "N3",
     .Text = "&Сохранить",
     .Keys = QKeySequence::Save,
     .StatusTip = "Сохраняет палитру в файл .col или .pl",
     .Run = Run<&W::N3Click>,
     .EnabledWhen = WithPalette,
     .Item = Item<&W::N3>},
    Separator("N1"),
    {.Menu = "N1",
     .Name = "ImportAction",
     .Text = "&Импорт…",
     .StatusTip = "Открывает палитру другой программы или таблицу цветов изображения",
     .Run = Run<&W::ImportActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&W::ImportAction>},
    {.Menu = "N1",
     .Name = "ExportAction",
     .Text = "&Экспорт…",
     .StatusTip = "Записывает палитру в формате другой программы",
     .Run = Run<&W::ExportActionClick>,
     .EnabledWhen = WithPalette,
     .Item = Item<&W::ExportAction>},
    Separator("N1"),
    // Spelled out: the platform's Quit key is empty on some systems.
    {.Menu = "N1",
     .Name = "ExitAction",
     .Text = "В&ыход",
     .Keys = Qt::CTRL | Qt::Key_Q,
     .StatusTip = "Закрывает программу",
     .Run = Run<&W::ExitActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&W::ExitAction>},

    {.Menu = "N4",
     .Name = "UndoAction",
     .Text = "&Отменить",
     .Keys = Qt::CTRL | Qt::Key_Z,
     .StatusTip = "Отменяет последнее изменение палитры",
     .Run = Run<&W::UndoActionClick>,
     .EnabledWhen = WithUndo,
     .Step = &TCommandState::UndoStep,
     .Item = Item<&W::UndoAction>},
    {.Menu = "N4",
     .Name = "RedoAction",
     .Text = "&Повторить",
     .Keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
     .StatusTip = "Повторяет отменённое изменение палитры",
     .Run = Run<&W::RedoActionClick>,
     .EnabledWhen = WithRedo,
     .Step = &TCommandState::RedoStep,
     .Item = Item<&W::RedoAction>},
    Separator("N4"),
    {.Menu = "N4",
     .Name = "N6",
     .Text = "Отменить &все",
     .StatusTip = "Возвращает палитру к той, что была открыта из файла",
     .Run = Run<&W::N6Click>,
     .EnabledWhen = WithPalette,
     .Item = Item<&W::N6>},
    Separator("N4"),
    // Window shortcuts: a spin box with the focus takes Ctrl+C and Ctrl+V for its own text first
    // (its line edit overrides the standard editing keys), so the numbers stay editable as usual.
    {.Menu = "N4",
     .Name = "CopyColorsAction",
     .Text = "&Копировать цвета",
     .Keys = QKeySequence::Copy,
     .StatusTip = "Копирует цвета отмеченных элементов в буфер обмена",
     .Run = Run<&T::CopyColorsActionClick>,
     .EnabledWhen = OneMarked,
     .Item = Item<&T::CopyColorsAction>},
    {.Menu = "N4",
     .Name = "PasteColorsAction",
     .Text = "Вст&авить цвета",
     .Keys = QKeySequence::Paste,
     .StatusTip = "Вставляет цвета из буфера обмена в отмеченные элементы",
     .Run = Run<&T::PasteColorsActionClick>,
     .EnabledWhen = OneMarked,
     .Item = Item<&T::PasteColorsAction>},
    {.Menu = "N4",
     .Name = "RampAction",
     .Text = "&Градиент",
     .StatusTip = "Заполняет отмеченные элементы плавным переходом от первого к последнему",
     .Run = Run<&T::RampActionClick>,
     .EnabledWhen = ThreeMarked,
     .Item = Item<&T::RampAction>},
    {.Menu = "N4",
     .Name = "SwapAction",
     .Text = "Поменять &местами",
     .StatusTip = "Меняет местами цвета двух отмеченных элементов",
     .Run = Run<&T::SwapActionClick>,
     .EnabledWhen = TwoMarked,
     .Item = Item<&T::SwapAction>},
    {.Menu = "N4",
     .Name = "SortAction",
     .Text = "Сортировать по &яркости",
     .StatusTip = "Упорядочивает цвета отмеченных элементов по яркости",
     .Run = Run<&T::SortActionClick>,
     .EnabledWhen = ThreeMarked,
     .Item = Item<&T::SortAction>},
    Separator("N4"),
    {.Menu = "N4",
     .Name = "PaletteFromPicturesAction",
     .Text = "Па&литра из изображения…",
     .StatusTip = "Подбирает цвета отмеченных элементов (всех, если ни один не отмечен) по одному "
                  "или нескольким изображениям",
     .Run = Run<&P::ActionClick>,
     .EnabledWhen = WithPalette,
     .Item = Item<&P::Action>},
    {.Menu = "N4",
     .Name = "HueSaturationAction",
     .Text = "&Тон и насыщенность…",
     .Keys = Qt::CTRL | Qt::Key_U,
     .StatusTip = "Поворачивает тон, меняет насыщенность и светлоту отмеченных цветов с "
                  "предпросмотром",
     .Run = Run<&C::HueSaturationActionClick>,
     .EnabledWhen = TwoOrMoreMarked,
     .Item = Item<&C::HueSaturationAction>},
    Separator("N4"),
    {.Menu = "N4",
     .Name = "SelectUsedAction",
     .Text = "Выбрать &используемые",
     .StatusTip = "Отмечает цвета, которые есть в открытых изображениях",
     .Run = Run<&C::SelectUsedActionClick>,
     .EnabledWhen = WithPreviewAndPalette,
     .Item = Item<&C::SelectUsedAction>},
    {.Menu = "N4",
     .Name = "SelectUnusedAction",
     .Text = "Выбрать &неиспользуемые",
     .StatusTip = "Отмечает цвета, которых нет ни в одном открытом изображении",
     .Run = Run<&C::SelectUnusedActionClick>,
     .EnabledWhen = WithPreviewAndPalette,
     .Item = Item<&C::SelectUnusedAction>},

    {.Menu = "N5",
     .Name = "N7",
     .Text = "Путь к &файлу",
     .StatusTip = "Показывает в заголовке полный путь к файлу или только его имя",
     .Run = Run<&W::N7Click>,
     .EnabledWhen = WithPalette,
     .Item = Item<&W::N7>},
    {.Menu = "N5",
     .Name = "PreviewAction",
     .Text = "Просмотр &изображения…",
     .Keys = Qt::CTRL | Qt::Key_I,
     .StatusTip = "Открывает изображение и показывает его в цветах палитры",
     .Run = Run<&W::PreviewActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&W::PreviewAction>},
    Separator("N5"),
    {.Menu = "N5",
     .Name = "ColourVisionMenu",
     .Text = "&Цветовое зрение",
     .StatusTip = "Показывает палитру и изображения такими, какими их видят люди с нарушениями "
                  "цветового зрения",
     .EnabledWhen = Always,
     .Submenu = true},
    // A view, never a change: the palette, the list and what is saved stay as they are.
    {.Menu = "ColourVisionMenu",
     .Name = "NormalVisionAction",
     .Text = "&Обычное",
     .StatusTip = "Показывает цвета такими, какие они есть",
     .Run = Run<&C::NormalVisionActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&C::NormalVisionAction>,
     .CheckedWhen = Viewing<TColourVision::Normal>,
     .Group = "ColourVisionGroup"},
    {.Menu = "ColourVisionMenu",
     .Name = "ProtanopiaAction",
     .Text = "&Протанопия",
     .StatusTip = "Показывает цвета так, как их видит человек без красных колбочек",
     .Run = Run<&C::ProtanopiaActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&C::ProtanopiaAction>,
     .CheckedWhen = Viewing<TColourVision::Protanopia>,
     .Group = "ColourVisionGroup"},
    {.Menu = "ColourVisionMenu",
     .Name = "DeuteranopiaAction",
     .Text = "&Дейтеранопия",
     .StatusTip = "Показывает цвета так, как их видит человек без зелёных колбочек",
     .Run = Run<&C::DeuteranopiaActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&C::DeuteranopiaAction>,
     .CheckedWhen = Viewing<TColourVision::Deuteranopia>,
     .Group = "ColourVisionGroup"},
    {.Menu = "ColourVisionMenu",
     .Name = "TritanopiaAction",
     .Text = "&Тританопия",
     .StatusTip = "Показывает цвета так, как их видит человек без синих колбочек",
     .Run = Run<&C::TritanopiaActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&C::TritanopiaAction>,
     .CheckedWhen = Viewing<TColourVision::Tritanopia>,
     .Group = "ColourVisionGroup"},
    {.Menu = "ColourVisionMenu",
     .Name = "AchromatopsiaAction",
     .Text = "&Ахроматопсия",
     .StatusTip = "Показывает цвета оттенками серого, как их видит человек без цветового зрения",
     .Run = Run<&C::AchromatopsiaActionClick>,
     .EnabledWhen = Always,
     .Item = Item<&C::AchromatopsiaAction>,
     .CheckedWhen = Viewing<TColourVision::Achromatopsia>,
     .Group = "ColourVisionGroup"},

    {.Menu = "N8",
     .Name = "N9",
     .Text = "&Версия",
     .StatusTip = "Показывает сведения о программе",
     .Run = Run<&W::N9Click>,
     .EnabledWhen = Always,
     .Item = Item<&W::N9>},
};

constexpr TButtonRow Buttons[] = {
    {"Button1", WithPalette},
    {"Button2", TwoCounted},
    {"Button3", TwoCounted},
};

} // namespace

std::span<const TMenuRow> MenuTable() { return Menus; }
std::span<const TCommandRow> CommandTable() { return Commands; }
std::span<const TButtonRow> ButtonTable() { return Buttons; }

} // namespace palvix
