/*
 * Drives the window as a user's mouse and keyboard would and reads back what it shows. Each wait
 * of the form passes through Delay, which records it before running it, so a test can act in the
 * middle of a run through onWait. Message boxes are recorded and dismissed from a timer on the
 * same thread, while a hang is caught by a separate thread that ends the process. The remaining
 * helpers turn lists, grids and controls into values a test can compare, or build palettes from
 * colour lists.
 */
#include "support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

// The comparison is exact, and the result is null when no label shows the box's current text.
QLabel* MessageLabel(QMessageBox* box) {
  for (QLabel* label : box->findChildren<QLabel*>())
    if (label->text() == box->text())
      return label;
  return nullptr;
}

ModalWatcher::ModalWatcher() {
  timer_.setInterval(5);
  // A modal box runs its own event loop inside the handler that opened it. The timer keeps firing
  // there, so the box can be handled although that handler has not returned.
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
      return;
    timer_.stop();  // one box at a time; restarted once it is gone
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    const QRect screen = box->screen()->availableGeometry();
    const bool onScreen =
        screen.contains(box->geometry()) &&  // the frame around it is the window manager's
        (!ok || screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    SeenBox seen{box->windowTitle(),
                 box->text(),
                 box->icon(),
                 {},
                 box->textFormat(),
                 box->detailedText(),
                 box->informativeText(),
                 onScreen};
    for (QAbstractButton* b : box->buttons())
      seen.buttons << b->text();
    // Stored before whileOpen runs, so the callback finds this box last in the list and cannot
    // alter what was recorded.
    boxes.push_back(seen);
    if (whileOpen)
      whileOpen(box);
    QTest::mouseClick(ok ? ok : box->buttons().first(), Qt::LeftButton);
    timer_.start();
  });
  timer_.start();
}

ModalWatcher::~ModalWatcher() = default;

QString RecordingForm::RedLines() const {
  QStringList red;
  for (bool minimum : {true, false})
    for (const TLabel* line : Listing(this, minimum))
      if (line->Color == clRed)
        red << line->objectName();
  return red.join(',');
}

void RecordingForm::Delay(int ms) {
  // Taken before the push, so it still names this wait if onWait starts further waits that append
  // to steps.
  const int index = static_cast<int>(steps.size());
  const NestingLevel level(depth);
  maxDepth = std::max(maxDepth, depth);
  steps.push_back({ms, RedLines(), depth});
  if (onWait)
    onWait(index);
  TForm1::Delay(ms);
}

HangGuard::HangGuard(QString what, int seconds) {
  thread_ = std::thread([this, what = std::move(what), seconds] {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate is tested before sleeping and after each wake-up, so disarming early is not
    // missed and a spurious wake-up does not end the watch. False means the time ran out.
    if (done_.wait_for(lock, std::chrono::seconds(seconds), [this] { return disarmed_; }))
      return;
    std::fprintf(stderr, "FAIL!  : %s: still running after %d s, as if the program hung\n",
                 qPrintable(what), seconds);
    // _Exit runs no destructors and may leave buffered output unwritten, so the message is flushed
    // first.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
  });
}

HangGuard::~HangGuard() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    disarmed_ = true;
  }
  done_.notify_all();
  // The thread uses the mutex, condition and flag of this object, so it must finish before they
  // are destroyed; destroying a joinable std::thread would also terminate the program.
  thread_.join();
}

void PostStepKeys(QWidget* w, const QString& keys) {
  for (const QChar k : keys) {
    const Qt::KeyboardModifiers m = k == '-' ? Qt::ShiftModifier : Qt::NoModifier;
    // The event queue takes ownership of posted events and deletes them, so they must be on the
    // heap.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_F8, m));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_F8, m));
  }
}

void Click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
}

void ClickEntry(QListWidget* list, int row) {
  // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to the
  // list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(row)).center());
}

void TypeText(QWidget* w, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    // A character beyond the first plane arrives as one key with both halves of its pair.
    const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString typed = text.mid(i, n);
    const char16_t c = typed[0].toUpper().unicode();
    // Qt's key codes match ASCII for capitals, digits and punctuation: 'a' becomes 'A', 0x41,
    // which is Qt::Key_A. Other characters get Key_unknown and arrive through the event's text
    // alone.
    const Qt::Key key = c >= u' ' && c < 0x7f ? Qt::Key(c) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, w, key, typed, Qt::NoModifier);
    i += n - 1;
  }
}

void AddEntry(TForm1* form, const QString& text) {
  form->Edit1->selectAll();
  // Typing replaces the selection, but an empty text types nothing, so Delete has to clear the
  // field.
  if (text.isEmpty())
    QTest::keyClick(form->Edit1, Qt::Key_Delete);
  else
    TypeText(form->Edit1, text);
  Click(form->Button1);
}

void AddEntries(TForm1* form, const QStringList& texts) {
  for (const QString& t : texts)
    AddEntry(form, t);
}

QStringList Entries(TForm1* form) {
  QStringList out;
  for (int i = 0; i < form->ListBox1->Items.Count(); ++i)
    out << form->ListBox1->Items[i];
  return out;
}

QStringList GridRows(TForm1* form) {
  QStringList out;
  // Row 0, the headings, is included, and Cells takes the column first. A row with only its first
  // cell filled, holding 9, reads "9||".
  for (int r = 0; r < form->StringGrid1->RowCount; ++r) {
    QStringList cells;
    for (int c = 0; c < form->StringGrid1->ColCount; ++c)
      cells << form->StringGrid1->Cells[c][r];
    out << cells.join('|');
  }
  return out;
}

QList<TLabel*> Listing(const TForm1* form, bool minimum) {
  const auto lines = form->ListingLines(minimum);
  return QList<TLabel*>(lines.begin(), lines.end());
}

bool IsEnabled(const QObject* control) {
  // Panels are asked before the general widget test, which would miss their separate Enabled.
  // Null, or an object that is neither panel, timer nor widget, counts as disabled.
  if (auto* panel = dynamic_cast<const TPanel*>(control))
    return panel->Enabled;
  if (auto* timer = dynamic_cast<const TTimer*>(control))
    return timer->Enabled;
  auto* widget = qobject_cast<const QWidget*>(control);
  return widget && widget->isEnabled();
}

QStringList EnabledNames(const QList<QObject*>& controls) {
  QStringList out;
  for (const QObject* control : controls)
    if (IsEnabled(control))
      out << control->objectName();
  return out;
}

QList<QObject*> Buttons(const TForm1* form) {
  return {form->Button1, form->Button2, form->Button3, form->Button4, form->Button5,
          form->Button6, form->Button7, form->Button8, form->Button9};
}

QList<QObject*> ControlsOf(TForm1* form) {
  QList<QObject*> out{form};
  for (QObject* o : form->findChildren<QObject*>()) {
    const bool ours = dynamic_cast<TLabel*>(o) || dynamic_cast<TPanel*>(o) ||
                      dynamic_cast<TButton*>(o) || dynamic_cast<TEdit*>(o) ||
                      dynamic_cast<TListBox*>(o) || dynamic_cast<TTrackBar*>(o) ||
                      dynamic_cast<TStringGrid*>(o) || dynamic_cast<TTimer*>(o);
    if (ours)
      out << o;
  }
  return out;
}

namespace {

// `active`, `inactive` and `disabled` list the colours of the roles in their order in
// QPalette::ColorRole, from WindowText to PlaceholderText.
QPalette Scheme(const char* active, const char* inactive, const char* disabled) {
  QPalette palette;
  const std::pair<QPalette::ColorGroup, const char*> groups[] = {
      {QPalette::Active, active}, {QPalette::Inactive, inactive}, {QPalette::Disabled, disabled}};
  for (const auto& [group, colours] : groups) {
    const QStringList names = QString::fromLatin1(colours).split(' ', Qt::SkipEmptyParts);
    Q_ASSERT(names.size() == QPalette::NColorRoles);
    // Colours are matched to roles by position alone, so one entry left out or added shifts all
    // those after it.
    for (int role = 0; role < QPalette::NColorRoles; ++role)
      palette.setColor(group, QPalette::ColorRole(role), QColor(names[role]));
  }
  return palette;
}

}  // namespace

QPalette DarkScheme() {
  const char* const shown =
      "#ffffff #424245 #979797 #5e5c5b #302f2e #4a4947 #ffffff #ffffff #ffffff #3d3d3d #222020 "
      "#e7e4e0 #12608a #f9f9f9 #0986d3 #a70b06 #5c5b5a #ffffff #3f3f36 #ffffff #80ffffff";
  // The disabled group differs from the other two only in the four text roles: WindowText, Text,
  // ButtonText and HighlightedText.
  return Scheme(shown, shown,
                "#808080 #424245 #979797 #5e5c5b #302f2e #4a4947 #808080 #ffffff #808080 #3d3d3d "
                "#222020 #e7e4e0 #12608a #808080 #0986d3 #a70b06 #5c5b5a #ffffff #3f3f36 #ffffff "
                "#80ffffff");
}

QPalette HighContrastScheme() {
  const char* const shown =
      "#ffffff #000000 #ffffff #c0c0c0 #c0c0c0 #808080 #ffffff #ffffff #ffffff #000000 #000000 "
      "#ffffff #1aebff #000000 #ffff00 #ff80ff #1a1a1a #000000 #000000 #ffffff #c0c0c0";
  // Here the disabled group changes Highlight instead of HighlightedText, so selected text stays
  // black on a bright ground.
  return Scheme(shown, shown,
                "#3ff23f #000000 #ffffff #c0c0c0 #c0c0c0 #808080 #3ff23f #ffffff #3ff23f #000000 "
                "#000000 #ffffff #3ff23f #000000 #ffff00 #ff80ff #1a1a1a #000000 #000000 #ffffff "
                "#c0c0c0");
}
