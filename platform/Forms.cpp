#include "Forms.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QStyleFactory>

#include "Accessibility.h"

TApplication* Application = nullptr;

// ---------------------------------------------------------------------------------------------
TForm::TForm()
    : TControl(nullptr),
      Caption([this] { return windowTitle(); }, [this](const String& s) { setWindowTitle(s); }) {
  setFont(SansSerifFont(11));
  setAutoFillBackground(true);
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

void TForm::DoCreate() {
  if (OnCreate)
    Application->Dispatch([this] { OnCreate(this); });
}

void TForm::closeEvent(QCloseEvent* e) {
  // The window stays on the screen until the event loop has ended.
  e->ignore();
  TCloseAction Action = caHide;
  if (OnClose)
    Application->Dispatch([&] { OnClose(this, Action); });
  if (Action == caNone)
    return;
  if (Application->MainForm == this)
    Application->Terminate();
  else
    hide();
}

// ---------------------------------------------------------------------------------------------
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
  Application = this;
}

TApplication::~TApplication() {
  if (Application == this)
    Application = nullptr;
}

void TApplication::Initialize() {
  Title = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  QFont::insertSubstitutions(
      QStringLiteral("MS Sans Serif"),
      {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
  QPalette palette = QApplication::palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
    palette.setColor(role, ToQColor(clBtnFace));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(QPalette::Active, role, ToQColor(clWindowText));
  palette.setColor(QPalette::Base, ToQColor(clWindow));
  QApplication::setPalette(palette);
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
  if (handlerDepth_ == 0)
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
  QMessageBox box(QMessageBox::NoIcon, Caption, Text, QMessageBox::Ok, MainForm);
  box.setTextFormat(Qt::PlainText);
  box.exec();
  return IDOK;
}

void TApplication::ShowException(const std::exception& E) {
  const auto* own = dynamic_cast<const Exception*>(&E);
  const String text = own ? own->Message : String::fromLocal8Bit(E.what());
  QMessageBox box(QMessageBox::Critical, Title, text, QMessageBox::Ok, MainForm);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
