#include "ui/control_descriptions.h"

#include <QPushButton>

#include "ui/controls/spin_box.h"
#include "ui/controls/wrap_button.h"
#include "ui/grid/swatch_image.h"
#include "ui/main_palvix.h"

namespace palvix {

namespace {

void Describe(QWidget* widget, const QString& name, const QString& description) {
  if (!name.isEmpty())
    widget->setAccessibleName(name);
  widget->setAccessibleDescription(description);
}

} // namespace

void DescribeControls(TForm1& form) {
  Describe(form.Image1, QStringLiteral("Палитра"),
           QStringLiteral("256 цветов, 8 строк по 32. Стрелки, Home, End, Page Up и Page Down "
                          "выбирают цвет; пробел отмечает его, Shift со стрелкой отмечает цвета "
                          "подряд, Enter меняет цвет, клавиша меню называет значение в файле."));
  Describe(form.CheckListBox1, QStringLiteral("Список цветов"),
           QStringLiteral("Номер и красный, зелёный, синий каждого цвета; флажок отмечает цвет "
                          "для кнопок."));
  // The buttons are named by their captions, which change ("Отменить выбор").
  Describe(form.Button1, {}, QStringLiteral("Отмечает все цвета или снимает все отметки."));
  Describe(form.Button2, {}, QStringLiteral("Окрашивает отмеченные цвета в один цвет."));
  Describe(form.Button3, QStringLiteral("Смена интенсивности цвета"),
           QStringLiteral("Открывает поля RED, GREEN и BLUE в процентах с предпросмотром."));
  Describe(form.Button4, {}, QStringLiteral("Оставляет предпросмотр интенсивности."));
  Describe(form.Button5, {}, QStringLiteral("Отменяет предпросмотр интенсивности."));
  Describe(form.Panel1, QStringLiteral("Интенсивность цвета"),
           QStringLiteral("Красный, зелёный и синий отмеченных цветов в процентах."));
  const struct {
    TSpinBox* Box;
    const char16_t* Name;
    const char16_t* Channel;
  } boxes[] = {{form.UpDown1, u"RED %", u"Красный"},
               {form.UpDown2, u"GREEN %", u"Зелёный"},
               {form.UpDown3, u"BLUE %", u"Синий"}};
  for (const auto& box : boxes)
    Describe(box.Box, QString::fromUtf16(box.Name),
             QStringLiteral("%1 канал отмеченных цветов: прибавка или убавка от −100 до 100 "
                            "процентов.")
                 .arg(QString::fromUtf16(box.Channel)));
}

} // namespace palvix
