// The window as it starts, its slider and its timer; the layer's controls on their own are in
// tst_controls.cpp.
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>

#include "support.h"

namespace {

// The labels whose colours colours() checks. Label37, which startState() looks at too, is not
// among them, so a label added to the form is checked there only once it is listed here.
QList<TLabel*> LabelsOf(TForm1* f) {
  return {f->Label1,  f->Label2,  f->Label3,  f->Label4,  f->Label5,  f->Label6,
          f->Label7,  f->Label8,  f->Label9,  f->Label10, f->Label11, f->Label12,
          f->Label13, f->Label14, f->Label17, f->Label18, f->Label36};
}

// Tries the kinds in turn and gives a null string for a widget that is none of them. QString
// counts null and empty as equal, so a panel or the slider still matches the "" in its
// startState_data() row.
QString TextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w))
    return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w))
    return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w))
    return edit->text();
  return {};
}

// grab() renders the widget and its children at once, without waiting for a paint event. The point
// indexes pixels of the image, so it matches widget coordinates only at a device pixel ratio of 1.
QColor PixelAt(QWidget* w, QPoint p) {
  return w->grab().toImage().pixelColor(p);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data fills the table
// for the test of the same name, which then runs once per row. Every test shows a form of its own,
// so no state carries over and the order of the tests does not matter.
class WindowTest : public QObject {
  Q_OBJECT
 private slots:
  void caption() {
    auto form = ShowForm();
    // get() takes the plain value out of the property, because QCOMPARE wants both sides to be of
    // one type.
    QCOMPARE(form->Caption.get(), QString("Nájdenie minima, maxima"));
    QCOMPARE(form->windowTitle(), QString("Nájdenie minima, maxima"));
    QCOMPARE(form->pos(), QPoint(183, 99));
    QCOMPARE(Application->MainForm, form.get());
  }

  void clientAreaHoldsEveryControl() {
    auto form = ShowForm();
    // The client area lies inside the outer size of 1010 x 369.
    QVERIFY(form->width() <= 1010);
    QVERIFY(form->height() <= 369);
    for (QObject* control : ControlsOf(form.get())) {
      auto* w = qobject_cast<QWidget*>(control);
      if (!w || w == form.get())
        continue;
      // A geometry is given in the parent's coordinates, so each control is held against its
      // direct parent only. Panel3, for one, ends at 16 + 209 = 225 across and 200 + 81 = 281
      // down, inside the 257 x 289 of Panel1.
      QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
  }

  // Tests and assistive tools find a control by its name, the name of its member; the toolkit's
  // own parts of a control (a list's scroll bars, the table's headers) are no controls.
  void everyControlNamed() {
    auto form = ShowForm();
    QCOMPARE(form->objectName(), QString("Form1"));
    QSet<QString> names;
    for (QObject* control : ControlsOf(form.get())) {
      const QString name = control->objectName();
      // Built before the checks, since a control without a name can only be told by its class and
      // its parent when the test fails.
      const QString what = QString("a %1 on %2")
                               .arg(control->metaObject()->className(),
                                    control->parent() ? control->parent()->objectName() : "");
      QVERIFY2(!name.isEmpty(), qPrintable(what));
      QVERIFY2(!names.contains(name), qPrintable(name + " twice"));
      names << name;
      // findChild() searches below the form and never returns the form itself, hence the
      // exception. It takes any QObject of that name, so the check also fails if some inner part
      // of a control bears the same name and is found first.
      if (control != form.get())
        QCOMPARE(form->findChild<QObject*>(name), control);
    }
    // Found this way only if the timer is a child of the form as well as a member of it.
    QCOMPARE(form->findChild<TTimer*>("Timer1"), form->Timer1);
  }

  void geometryAndFont_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("box");  // width and height -1: sizes itself to its text
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    // The control's name serves twice: as the row's tag, which a failure prints, and as the name
    // that findChild() looks up.
    const auto row = [](const char* name, const char* parent, QRect box, int pixels, bool bold) {
      QTest::newRow(name) << name << parent << box << pixels << bold;
    };
    const int small = 11, large = 16, boldSize = 13;
    row("Label3", "Form1", {360, 176, 361, 33}, boldSize, true);
    row("Panel1", "Form1", {0, 8, 257, 289}, small, false);
    row("Label2", "Panel1", {16, 21, -1, -1}, large, false);
    row("Button1", "Panel1", {32, 72, 91, 41}, large, false);
    row("Edit1", "Panel1", {120, 16, 121, 28}, large, false);
    // Boxes are relative to the parent column. Panel3 at (16, 200) in Panel1, itself at (0, 8),
    // thus stands at (16, 208) on the form.
    row("Panel3", "Panel1", {16, 200, 209, 81}, small, false);
    row("Label18", "Panel3", {8, 12, -1, -1}, small, false);
    row("Label17", "Panel3", {152, 40, 33, 25}, small, false);
    row("TrackBar1", "Panel3", {3, 40, 150, 33}, small, false);
    row("Button2", "Panel1", {160, 104, 75, 25}, boldSize, true);
    row("Button3", "Panel1", {16, 128, 113, 33}, boldSize, true);
    row("Button4", "Panel1", {16, 160, 113, 33}, boldSize, true);
    row("Button5", "Panel1", {158, 136, 75, 25}, boldSize, true);
    // Neighbours overlap by one pixel. Panel1 covers columns 0 to 256 and the list starts at 256;
    // the list ends at column 344 and row 208, where Panel5 and Panel2 start.
    row("ListBox1", "Form1", {256, 8, 89, 201}, small, false);
    row("Panel5", "Form1", {344, 8, 393, 169}, small, false);
    row("Label4", "Panel5", {8, 8, 345, 25}, large, false);
    row("Label5", "Panel5", {8, 32, 345, 25}, large, false);
    row("Label6", "Panel5", {8, 56, 345, 25}, large, false);
    row("Label7", "Panel5", {8, 80, 345, 25}, large, false);
    row("Label8", "Panel5", {8, 104, 345, 25}, large, false);
    row("Label9", "Panel5", {8, 128, 345, 25}, large, false);
    row("StringGrid1", "Form1", {744, 8, 225, 313}, small, false);
    row("Panel2", "Form1", {256, 208, 241, 89}, small, false);
    row("Label36", "Panel2", {8, 8, 217, 25}, small, false);
    row("Button6", "Panel2", {22, 32, 75, 25}, boldSize, true);
    row("Button7", "Panel2", {22, 64, 75, 25}, boldSize, true);
    row("Button8", "Panel2", {126, 32, 75, 25}, boldSize, true);
    row("Button9", "Panel2", {126, 64, 75, 25}, boldSize, true);
    // The same box as Panel5: the two panels lie on top of each other, and startState_data()
    // expects both hidden at the start.
    row("Panel4", "Form1", {344, 8, 393, 169}, small, false);
    row("Label1", "Panel4", {8, 16, 345, 25}, large, false);
    row("Label10", "Panel4", {8, 40, 345, 25}, large, false);
    row("Label11", "Panel4", {8, 64, 345, 25}, large, false);
    row("Label12", "Panel4", {8, 88, 345, 25}, large, false);
    row("Label13", "Panel4", {8, 112, 345, 25}, large, false);
    row("Label14", "Panel4", {8, 136, 345, 25}, large, false);
  }
  void geometryAndFont() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, box);
    QFETCH(int, pixels);
    QFETCH(bool, bold);

    auto form = ShowForm();
    auto* w = form->findChild<QWidget*>(name);
    // Ends the test here for a name that is not found, before the null pointer is used.
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // A negative width marks a label that sizes itself. Its exact size depends on the font's
    // metrics, so only the position is exact and the size need only hold the text.
    if (box.width() < 0) {
      QCOMPARE(w->pos(), box.topLeft());
      const QFontMetrics metrics(w->font());
      QVERIFY(w->width() >= metrics.horizontalAdvance(TextOf(w)));
      QVERIFY(w->height() >= metrics.height());
    } else {
      QCOMPARE(w->geometry(), box);
    }
    // A font set in points would answer -1 here, so this also holds the form to sizes given in
    // pixels.
    QCOMPARE(w->font().pixelSize(), pixels);
    QCOMPARE(w->font().bold(), bold);
    // The stand-in face the setup installs, at the asked height.
    const QFontInfo face(w->font());
    // QFontInfo tells which face was really matched, while font() only repeats what was asked for.
    // A missing face would pass the checks above and fail here.
    QCOMPARE(face.family(), QString("Liberation Sans"));
    QCOMPARE(face.pixelSize(), pixels);
    QCOMPARE(face.bold(), bold);
  }

  void startState_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("shown");

    const auto row = [](const char* name, const QString& text, bool enabled, bool shown) {
      QTest::newRow(name) << name << text << enabled << shown;
    };
    row("Label3", "", true, true);
    row("Panel1", "", true, true);
    row("Label2", "Pridaj číslo:", true, true);
    row("Button1", "NAPLŇ", true, true);
    row("Edit1", "463", true, true);
    row("Panel3", "", true, true);
    row("Label18", "Rýchlosť v milisekundách (0 - 3000)", true, true);
    row("Label17", "1500", true, true);
    row("TrackBar1", "", true, true);
    row("Button2", "PAUSE", false, true);
    row("Button3", "Nájdi minimum", false, true);
    row("Button4", "Nájdi maximum", false, true);
    row("Button5", "STOP", false, true);
    row("ListBox1", "", true, true);
    row("Panel5", "", true, false);
    row("Label4", "min:=strtoint(listbox1.Items[0]);", true, false);
    // The comparison is exact, so the leading spaces that indent these captions count as part of
    // the text.
    row("Label5", "   for i:=1 to listbox1.items.Count-1 do begin", true, false);
    row("Label6", "    if strtoint(listbox1.items[i])<min then", true, false);
    row("Label7", "     min:=strtoint(listbox1.items[i]);", true, false);
    row("Label8", "   end;", true, false);
    row("Label9", "label3.caption:='Minimum je ' + inttostr(min);", true, false);
    row("StringGrid1", "", true, false);
    row("Panel2", "", true, true);
    row("Label36", "", true, true);
    row("Button6", "VLOŽ", false, true);
    row("Button7", "ZMAŽ", false, true);
    row("Button8", "HORE", false, true);
    row("Button9", "DOLE", false, true);
    row("Panel4", "", true, false);
    row("Label1", "max:=strtoint(listbox1.Items[0]);", true, false);
    row("Label10", "    for i:=1 to listbox1.items.Count-1 do begin", true, false);
    row("Label11", "      if strtoint(listbox1.items[i])>max then", true, false);
    row("Label12", "          max:=strtoint(listbox1.items[i]);", true, false);
    row("Label13", "    end;", true, false);
    row("Label14", "label3.caption:='Maximum je: ' + inttostr(max);", true, false);
    row("Button10", "Krok vpred (F8)", false, true);
    row("Button11", "Krok späť (Shift+F8)", false, true);
    row("CheckBox1", "Tipovanie A/N", true, true);
    row("Button14", "Kde som? (F2)", true, true);
    row("Label37", "", true, true);
    row("Button12", "Áno (A)", false, true);
    row("Button13", "Nie (N)", false, true);
  }
  void startState() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(bool, shown);

    auto form = ShowForm();
    auto* w = form->findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(TextOf(w), text);
    QCOMPARE(IsEnabled(w), enabled);
    // isVisible() is false for a control inside a hidden parent, even if nobody hid the control
    // itself. That is why Label4 to Label9 are listed as not shown along with Panel5.
    QCOMPARE(w->isVisible(), shown);
    if (auto* box = dynamic_cast<TCheckBox*>(w))
      QVERIFY(!box->Checked);
    if (auto* label = dynamic_cast<TLabel*>(w)) {
      // TextOf() read what the widget displays; this reads the property, and the two must agree.
      QCOMPARE(label->Caption.get(), text);
      // Captions are shown as they are, never as markup.
      QCOMPARE(label->textFormat(), Qt::PlainText);
    }
  }

  void startDetails() {
    auto form = ShowForm();
    QCOMPARE(form->TrackBar1->Min.get(), 0);
    QCOMPARE(form->TrackBar1->Max.get(), 3000);
    QCOMPARE(form->TrackBar1->Position.get(), 1500);
    // Over 0 to 3000 this makes 12 intervals, and the starting position 1500 falls on a tick, 6
    // intervals from either end.
    QCOMPARE(form->TrackBar1->Frequency.get(), 250);
    QCOMPARE(form->TrackBar1->PageSize.get(), 250);  // a tick mark per Page Up or Page Down
    QCOMPARE(form->TrackBar1->orientation(), Qt::Horizontal);
    QCOMPARE(form->TrackBar1->tickPosition(), QSlider::TicksBelow);
    QCOMPARE(form->Label17->Caption.get(), QString("1500"));
    QCOMPARE(form->Label17->AutoSize.get(), false);
    QCOMPARE(form->Label17->alignment(), Qt::AlignCenter);
    QVERIFY(form->Label17->wordWrap());
    QCOMPARE(form->Label17->layoutDirection(), Qt::LeftToRight);
    QVERIFY(form->Label17->toolTip().isEmpty());

    QCOMPARE(form->Timer1->Enabled.get(), false);
    QCOMPARE(form->Timer1->Interval.get(), 100);
    QCOMPARE(form->StopRequested, false);

    QCOMPARE(form->StringGrid1->ColCount.get(), 3);
    QCOMPARE(form->StringGrid1->RowCount.get(), 2);
    QCOMPARE(form->StringGrid1->FixedRows.get(), 1);
    // Two rows of three empty cells each: the bars stand between the cells, so three cells give
    // two bars.
    QCOMPARE(GridRows(form.get()), QStringList({"||", "||"}));

    QCOMPARE(form->ListBox1->Items.Count(), 0);
    QCOMPARE(form->ListBox1->ItemIndex.get(), -1);
    QCOMPARE(form->ListBox1->ItemHeight.get(), 13);
    QCOMPARE(form->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!form->ListBox1->isSortingEnabled());

    for (TLabel* label : {form->Label3, form->Label17, form->Label36})
      QCOMPARE(label->AutoSize.get(), false);
    // These two are the labels that geometryAndFont_data() gives a width of -1.
    QCOMPARE(form->Label2->AutoSize.get(), true);
    QCOMPARE(form->Label18->AutoSize.get(), true);
  }

  void tabOrder() {
    auto form = ShowForm();
    form->activateWindow();
    // Until the window is active QApplication::focusWidget() gives null, and the key clicks below
    // would have no target.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    AddEntry(form.get(), "1");  // enables the seek buttons and the list panel's buttons
    // Tab passes over disabled widgets, so Button2, Button5 and Button10 to Button13, disabled at
    // the start, are left out. Button1 stands at both ends to show that the order wraps round.
    const QList<QWidget*> order = {form->Button1, form->Edit1,     form->TrackBar1, form->Button3,
                                   form->Button4, form->CheckBox1, form->Button14,  form->ListBox1,
                                   form->Button6, form->Button7,   form->Button8,   form->Button9,
                                   form->Button1};
    order.first()->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < order.size(); ++i) {
      // The key goes to whichever widget has the focus now, so each step starts where the last one
      // ended: 12 presses for the 13 entries.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), order[i]);
    }
  }

  void colours() {
    auto form = ShowForm();
    for (TLabel* label : LabelsOf(form.get())) {
      QCOMPARE(label->Color.get(), clBtnFace);
      QCOMPARE(label->palette().color(QPalette::Window), ToQColor(clBtnFace));
      QCOMPARE(label->palette().color(QPalette::WindowText), ToQColor(clWindowText));
    }
    for (TPanel* panel : {form->Panel1, form->Panel2, form->Panel3, form->Panel4, form->Panel5}) {
      QCOMPARE(panel->palette().color(panel->backgroundRole()), ToQColor(clBtnFace));
      QCOMPARE(panel->frameShape(), QFrame::Panel);
      QCOMPARE(panel->frameShadow(), QFrame::Raised);
      QCOMPARE(panel->frameWidth(), 1);
    }
    // What the user sees: a bare spot of the list panel, and the empty message line.
    QCOMPARE(PixelAt(form->Panel2, {232, 50}), ToQColor(clBtnFace));
    QCOMPARE(PixelAt(form->Label36, {100, 12}), ToQColor(clBtnFace));
  }

  void labelPaintsItsWholeBox() {
    auto form = ShowForm();
    TLabel* label = form->Label3;
    label->Color = clRed;
    const QImage image = label->grab().toImage();
    // Label3 is 361 x 33, so its last column is 360 and its last row 32: the four corners and the
    // middle. Its caption is empty at the start, so no letter can cover the middle.
    for (QPoint p : {QPoint(0, 0), QPoint(360, 0), QPoint(0, 32), QPoint(360, 32), QPoint(180, 16)})
      QCOMPARE(image.pixelColor(p), ToQColor(clRed));
    label->Color = clBtnFace;
    QCOMPARE(PixelAt(label, {180, 16}), ToQColor(clBtnFace));
  }

  void sliderEnds() {
    auto form = ShowForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_End);
    QCOMPARE(form->TrackBar1->Position.get(), 3000);
    QCOMPARE(form->Label17->Caption.get(), QString("3000"));
    // At the maximum a further step must change nothing; Left at 0 below is the same case at the
    // other end.
    QTest::keyClick(form->TrackBar1, Qt::Key_Right);
    QCOMPARE(form->TrackBar1->Position.get(), 3000);
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    QCOMPARE(form->TrackBar1->Position.get(), 0);
    QCOMPARE(form->Label17->Caption.get(), QString("0"));
    QTest::keyClick(form->TrackBar1, Qt::Key_Left);
    QCOMPARE(form->TrackBar1->Position.get(), 0);
    QCOMPARE(form->Label17->Caption.get(), QString("0"));
  }

  // The arrows move the slider by 1, the page keys from one tick mark to the next.
  void sliderKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("direction");  // 0: either way
    QTest::addColumn<int>("step");

    QTest::newRow("right") << int(Qt::Key_Right) << 1 << 1;
    QTest::newRow("left") << int(Qt::Key_Left) << -1 << 1;
    QTest::newRow("up") << int(Qt::Key_Up) << 0 << 1;
    QTest::newRow("down") << int(Qt::Key_Down) << 0 << 1;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 1 << 250;
    QTest::newRow("page down") << int(Qt::Key_PageDown) << -1 << 250;
  }
  void sliderKeys() {
    QFETCH(int, key);
    QFETCH(int, direction);
    QFETCH(int, step);
    auto form = ShowForm();
    QTest::keyClick(form->TrackBar1, Qt::Key(key));
    // The slider starts at 1500, far enough from both ends that two presses of any key here stay
    // inside the range: two Page Downs reach 1000.
    const int moved = form->TrackBar1->Position - 1500;
    QCOMPARE(qAbs(moved), step);
    if (direction != 0)
      QCOMPARE(moved, direction * step);
    QCOMPARE(form->Label17->Caption.get(), IntToStr(form->TrackBar1->Position));
    // A second press must go the same way and just as far. Page Up gives 1750 and then 2000, which
    // is twice the first move of 250.
    QTest::keyClick(form->TrackBar1, Qt::Key(key));
    QCOMPARE(form->TrackBar1->Position - 1500, 2 * moved);
  }

  void trackBarPosition() {
    auto form = ShowForm();
    int changes = 0;
    // Copied before the handler is replaced, because the counting handler passes each change on to
    // it. Without that call Label17 would stop following the slider.
    const TNotifyEvent readout = form->TrackBar1->OnChange;
    form->TrackBar1->OnChange = [&](TObject* s) {
      ++changes;
      readout(s);
    };
    form->TrackBar1->Position = 700;
    QCOMPARE(changes, 1);
    QCOMPARE(form->Label17->Caption.get(), QString("700"));
    // Setting the position it already has is no change, so the count stays at 1.
    form->TrackBar1->Position = 700;
    QCOMPARE(changes, 1);
    form->TrackBar1->Position = -5;
    QCOMPARE(form->TrackBar1->Position.get(), 0);
    QCOMPARE(form->Label17->Caption.get(), QString("0"));
    form->TrackBar1->Position = 99999;
    QCOMPARE(form->TrackBar1->Position.get(), 3000);
    QCOMPARE(form->Label17->Caption.get(), QString("3000"));
    // The three changes are 700, then -5 held at 0, then 99999 held at 3000.
    QCOMPARE(changes, 3);
    // A narrower range drags the position along, and that is a change too.
    form->TrackBar1->Max = 2000;
    QCOMPARE(form->TrackBar1->Position.get(), 2000);
    QCOMPARE(form->Label17->Caption.get(), QString("2000"));
    QCOMPARE(changes, 4);
    // This is the fifth change; raising Min to 400 then pushes the position up from 100, which
    // makes the sixth.
    form->TrackBar1->Position = 100;
    form->TrackBar1->Min = 400;
    QCOMPARE(form->TrackBar1->Position.get(), 400);
    QCOMPARE(form->Label17->Caption.get(), QString("400"));
    QCOMPARE(changes, 6);
  }

  // Ticks arrive while a step wait handles events.
  void timerTicksInsideAWait() {
    auto form = ShowForm();
    int ticks = 0;
    // Takes the place of the form's own handler, so the ticks are only counted.
    form->Timer1->OnTimer = [&ticks](TObject*) { ++ticks; };
    form->Timer1->Interval = 1;
    form->Timer1->Enabled = true;
    // Stops at the second tick, which shows that the timer repeats, and gives up after 1000 waits,
    // so a timer that never ticks fails the check below and does not hang the test. The qualified
    // call picks TForm1's own Delay even where a derived class overrides it.
    for (int i = 0; i < 1000 && ticks < 2; ++i)
      form->TForm1::Delay(10);
    form->Timer1->Enabled = false;
    QVERIFY(ticks >= 2);
  }
};

// Q_OBJECT stands in a .cpp file here, so the .moc must be included as well, and after the class,
// whose full declaration it needs.
MINMAX_TEST_MAIN(WindowTest)
#include "tst_window.moc"
