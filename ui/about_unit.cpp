#include "ui/about_unit.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <cmath>

namespace palvix {

TAboutBox* AboutBox = nullptr;
int AboutTicks = 0;

namespace {

// The program's string table: the about box's texts that are not part of its layout.
namespace resstr {
constexpr char16_t NameText[] = u"Название";
constexpr char16_t VersionText[] = u"Версия";
constexpr char16_t CommentText[] = u"Комментарий";
constexpr char16_t MadeInText[] = u"Сделано в Тарвиле";
} // namespace resstr

QString LoadStr(const char16_t* text) { return QString::fromUtf16(text); }

constexpr int ClientWidth = 292;
constexpr int ClientHeight = 153;

QLabel* CreateLabel(QWidget* parent, const char* name, int left, int top) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->move(left, top);
  return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About program"));
  setFixedSize(ClientWidth, ClientHeight);
  // The box must never keep the program running once the main window is closed.
  setAttribute(Qt::WA_QuitOnClose, false);

  // "Courier New" is the design font; fontconfig maps it to Liberation Mono, which has Cyrillic.
  QFont font;
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                    QStringLiteral("DejaVu Sans Mono")});
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(11);
  setFont(font);

  // Created first so that the panel lies above it.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(rect());
  // The 300 x 150 picture is stretched to the client area. Loaded as an icon, so that Qt takes
  // the 600 x 300 "@2x" for a screen of a higher pixel ratio rather than enlarging the small one;
  // asked for at the whole ratio above the screen's, which the label then reduces (Qt 6.4's
  // icons give a fractional ratio the small picture).
  Image1->setScaledContents(true);
  Image1->setPixmap(QIcon(QStringLiteral(":/palvix/about.jpg"))
                        .pixmap(QSize(300, 150), std::ceil(devicePixelRatioF())));

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(rect());
  Panel1->setFrameShape(QFrame::NoFrame);
  // The menu bar's colours, its text colour with its background.
  const QPalette menuBar = QApplication::palette("QMenuBar");
  QPalette panelPalette = Panel1->palette();
  panelPalette.setColor(QPalette::Window, menuBar.color(QPalette::Window));
  panelPalette.setColor(QPalette::WindowText, menuBar.color(QPalette::WindowText));
  Panel1->setPalette(panelPalette);
  // Without a filled background the picture would show through the panel.
  Panel1->setAutoFillBackground(true);
  Panel1->hide();

  ProductName = CreateLabel(Panel1, "ProductName", 8, 8);
  Version = CreateLabel(Panel1, "Version", 8, 32);
  Version->setWordWrap(true);
  Copyright = CreateLabel(Panel1, "Copyright", 8, 96);
  Copyright->resize(233, 13);
  Copyright->setWordWrap(true);
  Copyright->setText(QStringLiteral("Copyright © 2026 Orvendi"));
  Comments = CreateLabel(Panel1, "Comments", 8, 56);
  Comments->resize(281, 33);
  Comments->setWordWrap(true);

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(116, 116, 75, 25);
  OKButton->setDefault(true);
  OKButton->hide();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);

  connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
  connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);

  FormCreate();
  Timer1->start();

  // Centred on the screen, not on the main window.
  if (const QScreen* where = screen())
    setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), where->availableGeometry()));
}

TAboutBox::~TAboutBox() {
  if (AboutBox == this)
    AboutBox = nullptr;
}

void TAboutBox::FormCreate() {
  // "Panvix", not "Palvix": the box keeps the name as it was drawn up for it, letter for letter,
  // like every other text of the interface; its test holds it to that.
  ProductName->setText(LoadStr(resstr::NameText) + u':' + QStringLiteral("Panvix"));
  ProductName->adjustSize();
  Version->setText(LoadStr(resstr::VersionText) + u':' + QStringLiteral("1.0"));
  Version->adjustSize();
  Comments->setText(LoadStr(resstr::CommentText) + QStringLiteral(": ") + QStringLiteral(" \"") +
                    LoadStr(resstr::MadeInText) + QStringLiteral("\" (Orvendi)"));
  AboutTicks = 0;
}

void TAboutBox::OKButtonClick() {
  if (AboutBox)
    AboutBox->close();
}

void TAboutBox::Timer1Timer() {
  ++AboutTicks;
  switch (AboutTicks) {
  case 2:
    Panel1->show();
    break;
  case 5:
    Panel1->hide();
    break;
  case 6:
    // Acts on the newest box, whichever box's timer got here first.
    if (AboutBox)
      AboutBox->close();
    break;
  default:
    break;
  }
}

void OpenAboutBox() {
  AboutBox = new TAboutBox;
  // Like every form, the box belongs to the application: closing only hides it, and it is
  // destroyed when the application quits.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, AboutBox, &QObject::deleteLater);
  AboutBox->show();
}

} // namespace palvix
