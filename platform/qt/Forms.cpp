#include "Forms.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextDocument>

#include <algorithm>

#include "Accessibility.h"
#include "Dispatch.h"
#include "Text.h"

TApplication* Application = nullptr;

// ---------------------------------------------------------------------------------------------
TForm::TForm() : TControl(nullptr) {
  setFont(SansSerifFont(11));
  setAutoFillBackground(true);
  if (QCoreApplication::instance())
    QCoreApplication::instance()->installEventFilter(this);
}

bool TForm::eventFilter(QObject* Watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress) {
    // A key goes on to the parents with no other event between; any other event ends its way,
    // and the next press, which the toolkit may make at the same address, is a new one.
    previewed_ = nullptr;
    return false;
  }
  auto* w = qobject_cast<QWidget*>(Watched);
  if (!w || w->window() != this)
    return false;
  const auto* key = static_cast<const QKeyEvent*>(e);
  // The window's own print, taken before any control, even one a disabled panel holds back.
  if (key->matches(QKeySequence::Print)) {
    if (!key->isAutoRepeat())
      Print();
    return true;
  }
  if (!KeyPreview || !OnKeyDown)
    return false;
  Word Key = VirtualKey(key);
  if (Key == 0)
    return false;
  // A letter with Ctrl, Alt or Meta is a shortcut, and one in a text field is typed. The field is
  // the form's focus (its ActiveControl), which it keeps while another window is active.
  const bool letter = Key >= 'A' && Key <= 'Z';
  if (letter && ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
                 dynamic_cast<const TEdit*>(focusWidget())))
    return false;
  if (e == previewed_ && previewedAt_ && w != previewedAt_ && w->isAncestorOf(previewedAt_))
    return false;  // the same key on its way to the parents
  const TShiftState shift = ShiftStateOf(key->modifiers(), QGuiApplication::mouseButtons());
  Dispatch([&] { OnKeyDown(this, Key, shift); });
  previewed_ = Key == 0 ? nullptr : e;
  previewedAt_ = w;
  return Key == 0;
}

void TForm::showEvent(QShowEvent* e) {
  // The keyboard is a way in from the start: the focus is marked before any Tab has been pressed.
  // (The toolkit forgets this whenever the window is shown.)
  setAttribute(Qt::WA_KeyboardFocusChange);
  TControl::showEvent(e);
}

TForm::~TForm() {
  if (Application && Application->MainForm == this)
    Application->MainForm = nullptr;
}

void TForm::SetTabOrder(std::initializer_list<TWinControl*> Controls) {
  TWinControl* previous = nullptr;
  for (TWinControl* c : Controls) {
    if (previous)
      setTabOrder(previous, c);
    previous = c;
  }
}

void TForm::closeEvent(QCloseEvent* e) {
  // The window stays on the screen until the event loop has ended.
  e->ignore();
  // A box open over the window holds back its close as it holds back every other action.
  if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != this)
    return;
  if (RunClose(this) == caNone)
    return;
  if (Application->MainForm == this)
    Application->Terminate();
  else
    hide();
}

// ---------------------------------------------------------------------------------------------
namespace {

// The window's own colours where the desktop has none: a light grey face, white fields, black text.
QPalette ClassicPalette() {
  const QColor face(0xF0, 0xF0, 0xF0);
  QPalette palette = QApplication::palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
    palette.setColor(role, face);
  palette.setColor(QPalette::Base, Qt::white);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      palette.setColor(group, role, Qt::black);
    // White is too faint on the style's blue (3.7:1); black on it reads well (5.7:1).
    palette.setColor(group, QPalette::HighlightedText, Qt::black);
  }
  return palette;
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
  qt_ = std::make_unique<QApplication>(argc, argv);
  wake_ = std::make_unique<QTimer>();
  wake_->setSingleShot(true);
  wake_->setTimerType(Qt::PreciseTimer);
  // One look everywhere, whatever desktop the program starts on.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // The program decides when it ends: see Terminate.
  QApplication::setQuitOnLastWindowClosed(false);
  InstallAccessibility();
  InstallDispatchHooks({[this](const std::exception& E) { ShowException(E); },
                        [this] {
                          if (terminated_)
                            EndLoop();
                        }});
  Application = this;
}

TApplication::~TApplication() {
  if (Application != this)
    return;
  InstallDispatchHooks({});
  Application = nullptr;
}

void TApplication::Initialize() {
  Title = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  // The program's own icon, kept among its resources, for every window it opens.
  QIcon icon;
  for (int size : {48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/io.github.minmax.minmax-%1.png").arg(size));
  QApplication::setWindowIcon(icon);
  // The toolkit's own words (a field's context menu, a box's buttons) in the program's language.
  translator_ = std::make_unique<QTranslator>();
  if (translator_->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator_.get());
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  // Boxes, tooltips and menus in the window's face too, at the size the desktop chose: left to
  // fontconfig, "Sans Serif" may come out as whatever face is installed, even a monospaced one.
  QFont face = QApplication::font();
  face.setFamilies({QStringLiteral("MS Sans Serif")});
  QApplication::setFont(face);
  // A desktop that supplies no colour scheme leaves the style's standard palette (Qt has no
  // public call that asks for a platform theme's palette); the window then shows its classic
  // colours. A scheme a platform theme supplies is followed as it is, also when it changes.
  if (QApplication::palette() == QApplication::style()->standardPalette())
    QApplication::setPalette(ClassicPalette());
}

void TApplication::Run() {
  terminated_ = false;
  if (MainForm)
    MainForm->show();
  running_ = true;
  QApplication::exec();
  running_ = false;
}

void TApplication::ProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::WaitForMessage(int Milliseconds) {
  // A wait nested in a handler run from here arms the same timer for itself and stops it; this
  // one has then handled an event and returns without blocking again.
  wake_->start(Milliseconds);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  wake_->stop();
}

void TApplication::Terminate() {
  terminated_ = true;
  if (HandlerDepth() == 0)
    EndLoop();
}

void TApplication::EndLoop() {
  // Only a running loop is told to end: telling Qt with no loop running would make every later
  // modal box return at once.
  if (running_)
    QCoreApplication::exit(0);
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
  Q_UNUSED(Flags);  // the program only asks for a plain box with one "OK" button
  QMessageBox box(QMessageBox::NoIcon, Caption, FromCore(core::Visible(CoreText(Text))),
                  QMessageBox::Ok, MainForm);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return IDOK;
}

namespace {

// The longest stretch of `Text` from its start (or, with `FromEnd`, from its end) that is no
// wider than `Width`, cut between characters, never inside one.
String Stretch(const String& Text, const QFontMetrics& Metrics, int Width, bool FromEnd) {
  constexpr qsizetype kMostCharacters = 400;  // bounds the work for runs of zero-width characters
  qsizetype n = 0;
  while (n < std::min(Text.size(), kMostCharacters)) {
    qsizetype next = n + 1;
    const qsizetype at = FromEnd ? Text.size() - next : n;
    if (next < Text.size() && (FromEnd ? Text[at].isLowSurrogate() : Text[at].isHighSurrogate()))
      ++next;
    const String piece = FromEnd ? Text.right(next) : Text.left(next);
    if (Metrics.horizontalAdvance(piece) > Width)
      break;
    n = next;
  }
  return FromEnd ? Text.right(n) : Text.left(n);
}

// A report's text as its box shows it. A label wraps only between words, so a long run without
// blanks would run off the box's edge, and many lines would make it taller than the screen: such
// a text is shown by its beginning and its end, joined by a marker of the program's own, and the
// whole of it goes into the box's details, which wrap anywhere and scroll. Text that fits is
// shown as it is. Each part is isolated, so that cutting through the text cannot let it reorder
// the marker or the other part.
void FitOnScreen(QMessageBox& Box, const String& Text) {
  const QScreen* screen =
      Application->MainForm ? Application->MainForm->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen->availableGeometry();
  const QFontMetrics metrics(Box.font());
  const int lineWidth = std::min(available.width() / 2, 500);
  // A text of a few thousand characters is more than a third of any screen; a longer one is not
  // measured, which for a huge one would take seconds.
  constexpr qsizetype kMostMeasured = 4000;
  if (Text.size() <= kMostMeasured) {
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, lineWidth, available.height()), Qt::TextWordWrap, Text);
    if (needed.width() <= lineWidth && needed.height() <= available.height() / 3)
      return;
  }
  const int partWidth = lineWidth / 2;
  Box.setText(BidiIsolate(Stretch(Text, metrics, partWidth, false)) + QStringLiteral(" [\u2026] ") +
              BidiIsolate(Stretch(Text, metrics, partWidth, true)));
  // The details button is named as the toolkit, in its translation, names it.
  const QString details = QMessageBox::tr("Show Details...");
  // The details' text field lays out all it holds at once: a megabyte would hold the program
  // for most of a minute, so a huge text is shown by its beginning there, and the box says so.
  constexpr qsizetype kMostDetails = 20000;
  if (Text.size() <= kMostDetails) {
    Box.setInformativeText(
        QStringLiteral("Text je pridlhý, aby sa zmestil sem; celý ho ukáže „%1“.").arg(details));
    Box.setDetailedText(Text);
    return;
  }
  qsizetype end = kMostDetails;
  if (Text[end].isLowSurrogate())
    --end;  // not between the halves of a character
  const QLocale slovak(QLocale::Slovak, QLocale::Slovakia);
  Box.setInformativeText(
      QStringLiteral("Text je pridlhý, aby sa zmestil sem; „%1“ ukáže jeho prvých %2 znakov z %3.")
          .arg(details, slovak.toString(end), slovak.toString(Text.size())));
  Box.setDetailedText(BidiIsolate(Text.left(end)) + QStringLiteral(" [\u2026]"));
}

}  // namespace

void TApplication::ShowException(const std::exception& E) {
  const auto* own = dynamic_cast<const Exception*>(&E);
  // What the entry holds shows, whatever it holds.
  const String text =
      FromCore(core::Visible(CoreText(own ? own->Message : String::fromLocal8Bit(E.what()))));
  QMessageBox box(QMessageBox::Critical, Title, text, QMessageBox::Ok, MainForm);
  box.setTextFormat(Qt::PlainText);
  FitOnScreen(box, text);
  // Whatever is shown can be selected and copied.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // The program's words read from left to right: the text documents the box lays its texts out
  // in would take a paragraph's direction from its first letter, even one inside an isolate.
  box.ensurePolished();
  for (QLabel* label : box.findChildren<QLabel*>())
    label->sizeHint();  // makes each label lay its text out in a document
  for (QTextDocument* document : box.findChildren<QTextDocument*>()) {
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document->setDefaultTextOption(option);
  }
  box.exec();
}
