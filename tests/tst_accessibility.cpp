// The window as a screen reader finds it: the accessible tree from the window down, each
// control's role and name as the window changes.
#include <QAccessible>

#include <optional>

#include "support.h"

namespace {

// Buttons and labels are expected under their present caption, the other controls under a fixed
// name, so one check serves whatever state the window is in.
struct Expected {
  QAccessible::Role role;
  QString name;
};

// What a screen reader should be told a control of the window is; nothing for the parts the
// toolkit builds the controls from.
std::optional<Expected> ExpectedOf(TForm1* form, QWidget* w) {
  if (w == form->Edit1)
    return Expected{QAccessible::EditableText, "Pridaj číslo"};
  if (w == form->TrackBar1)
    return Expected{QAccessible::Slider, "Rýchlosť v milisekundách"};
  if (w == form->ListBox1)
    return Expected{QAccessible::List, "Zoznam čísel"};
  if (w == form->StringGrid1)
    return Expected{QAccessible::Table, "Tabuľka priebehu"};
  if (auto* button = dynamic_cast<TButton*>(w))
    return Expected{QAccessible::PushButton, button->Caption};
  if (auto* label = dynamic_cast<TLabel*>(w))
    return Expected{QAccessible::StaticText, label->Caption};  // an empty line reads as nothing
  if (dynamic_cast<TPanel*>(w))
    return Expected{QAccessible::Pane, ""};  // a grouping, read through what lies on it
  return std::nullopt;
}

// Appends the interface and then its descendants, depth first, so a parent comes before its
// children; a null child is skipped.
void Walk(QAccessibleInterface* iface, QList<QAccessibleInterface*>& out) {
  out << iface;
  for (int i = 0; i < iface->childCount(); ++i)
    if (QAccessibleInterface* child = iface->child(i))
      Walk(child, out);
}

QString Name(QObject* o) {
  return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
}

// Everything a screen reader would get wrong about the window as it stands, one line each.
QStringList Problems(TForm1* form) {
  QStringList problems;
  QAccessibleInterface* root = QAccessible::queryAccessibleInterface(form);
  if (root->text(QAccessible::Name) != form->Caption.get())
    problems << "window named " + root->text(QAccessible::Name);
  if (root->role() != QAccessible::Window)
    problems << QString("window with role %1").arg(root->role());
  QList<QAccessibleInterface*> tree;
  Walk(root, tree);
  QSet<QWidget*> found;
  for (QAccessibleInterface* iface : tree) {
    // List entries and table cells are no widgets, so w is null for them and they are passed over;
    // so are the toolkit's own widgets, for which ExpectedOf gives nothing.
    auto* w = qobject_cast<QWidget*>(iface->object());
    const std::optional<Expected> want = w ? ExpectedOf(form, w) : std::nullopt;
    if (!want)
      continue;
    found << w;
    const QString what = QString("%1 at %2,%3 named '%4'")
                             .arg(w->metaObject()->className())
                             .arg(w->x())
                             .arg(w->y())
                             .arg(iface->text(QAccessible::Name));
    if (iface->role() != want->role)
      problems << what + QString(": role %1").arg(iface->role());
    if (iface->text(QAccessible::Name) != want->name)
      problems << what + ": should be '" + want->name + "'";
    // Equal values mean a contradiction: invisible and shown are both true, or both false.
    if (iface->state().invisible == w->isVisible())
      problems << what + (w->isVisible() ? ": shown but reported hidden" : ": hidden but read");
  }
  // The walk can only judge what it reached. This second pass goes by the widget tree and reports
  // controls that the accessible tree leaves out.
  for (QWidget* w : form->findChildren<QWidget*>())
    if (ExpectedOf(form, w) && !found.contains(w))
      problems << QString("%1 at %2,%3 missing from the tree")
                      .arg(w->metaObject()->className())
                      .arg(w->x())
                      .arg(w->y());
  return problems;
}

}  // namespace

// Each test opens its own window, brings it into some state and compares what the accessible
// interfaces report with what the window shows. A walkthrough runs inside the click that starts
// it, so anything to be checked midway goes into onWait, and what it finds is kept in locals for
// the checks after the click returns.
class Accessibility : public QObject {
  Q_OBJECT
 private slots:
  void everyControlReadable_data() {
    QTest::addColumn<QString>("situation");
    QTest::newRow("start") << "start";
    QTest::newRow("list filled") << "list filled";
    QTest::newRow("walkthrough paused") << "paused";
    QTest::newRow("minimum found") << "minimum";
    QTest::newRow("maximum found") << "maximum";
    QTest::newRow("refusal in the message line") << "refusal";
  }
  void everyControlReadable() {
    QFETCH(QString, situation);
    auto form = ShowForm();
    QStringList problems;
    QString pausedCaption;
    if (situation != "start") {
      // Home puts the slider at its minimum, which keeps the walkthrough's waits as short as the
      // window allows. The three entries have their minimum, -2, in the middle and their maximum,
      // 8, at the end.
      QTest::keyClick(form->TrackBar1, Qt::Key_Home);
      AddEntries(form.get(), {"5", "-2", "8"});
    }
    if (situation == "paused") {
      // Waits count from 0, so this acts in the third one. Pausing and resuming start no second
      // round: waits that follow have higher indices.
      form->onWait = [&](int index) {
        if (index != 2)
          return;
        Click(form->Button2);
        pausedCaption = form->Button2->Caption;
        problems = Problems(form.get());
        // Without this second click the pause would hold the walkthrough and the click on Button3
        // would not return.
        Click(form->Button2);
      };
      Click(form->Button3);
      // Still empty if the third wait never came, so this also proves that the check above ran.
      QCOMPARE(pausedCaption, QString("PLAY"));
      QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: -2"));
    } else {
      if (situation == "minimum")
        Click(form->Button3);
      else if (situation == "maximum")
        Click(form->Button4);
      else if (situation == "refusal")
        Click(form->Button7);  // nothing selected
      problems = Problems(form.get());
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
  }

  void namesFollowTexts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("name");
    const auto row = [](const char* title, const char* action, const QString& name) {
      QTest::newRow(title) << QString(action) << name;
    };
    row("PAUSE becomes PLAY", "pause", "PLAY");
    row("PLAY becomes PAUSE", "resume", "PAUSE");
    row("speed readout", "slider to the end", "3000");
    row("result line", "find the maximum", "Maximum je: 8");
    row("message line", "delete unselected", texts::kNothingToDelete);
  }
  void namesFollowTexts() {
    QFETCH(QString, action);
    QFETCH(QString, name);
    auto form = ShowForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    AddEntries(form.get(), {"5", "-2", "8"});

    QObject* control = nullptr;
    QString heard;
    // Reads the name at once, because the caption may change again before the test ends: in the
    // pause case the closing click turns PLAY back into PAUSE.
    const auto listen = [&](QWidget* w) {
      control = w;
      heard = Name(w);
    };
    if (action == "pause" || action == "resume") {
      form->onWait = [&](int index) {
        if (index != 2)
          return;
        // One click leaves the walkthrough paused and the button reading PLAY; the resume case
        // clicks twice and hears PAUSE.
        Click(form->Button2);
        if (action == "resume")
          Click(form->Button2);
        listen(form->Button2);
        if (action == "pause")
          Click(form->Button2);  // lets the walkthrough finish
      };
      Click(form->Button3);
    } else if (action == "slider to the end") {
      QTest::keyClick(form->TrackBar1, Qt::Key_End);
      listen(form->Label17);
      // The slider itself reads out its position.
      QCOMPARE(QAccessible::queryAccessibleInterface(form->TrackBar1)->text(QAccessible::Value),
               name);
    } else if (action == "find the maximum") {
      Click(form->Button4);
      listen(form->Label3);
    } else if (action == "delete unselected") {
      Click(form->Button7);
      listen(form->Label36);
    }
    // Fails if no branch listened, for instance because the walkthrough had no third wait.
    QVERIFY(control);
    QCOMPARE(heard, name);
  }

  void listAndTraceTableReadable() {
    auto form = ShowForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    const QStringList entries = {"5", "-2", "8"};
    AddEntries(form.get(), entries);
    Click(form->Button3);
    // Selects -2, so that the loop below expects exactly entry 1 to report itself selected.
    ClickEntry(form->ListBox1, 1);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->ListBox1);
    QCOMPARE(list->childCount(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
      QCOMPARE(list->child(i)->role(), QAccessible::ListItem);
      QCOMPARE(list->child(i)->text(QAccessible::Name), entries[i]);
      QCOMPARE(list->child(i)->state().selected, i == 1);
    }

    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(form->StringGrid1)->tableInterface();
    QVERIFY(table);
    const QStringList rows = GridRows(form.get());
    QCOMPARE(table->rowCount(), rows.size() - 1);  // the first is the header
    QCOMPARE(table->columnCount(), 3);
    for (int r = 0; r < table->rowCount(); ++r) {
      QStringList heard;
      for (int c = 0; c < table->columnCount(); ++c)
        heard << table->cellAt(r, c)->text(QAccessible::Name);
      QCOMPARE(heard.join('|'), rows[r + 1]);
    }
    QStringList header;
    for (int c = 0; c < table->columnCount(); ++c) {
      // The header is no row of the accessible table, so its names are reached through the cells
      // of row 0.
      const auto headers = table->cellAt(0, c)->tableCellInterface()->columnHeaderCells();
      // Qt hands out new header cells it never frees; its cache takes them over.
      for (QAccessibleInterface* h : headers)
        QAccessible::registerAccessibleInterface(h);
      QCOMPARE(headers.size(), 1);
      header << headers.first()->text(QAccessible::Name);
    }
    QCOMPARE(header.join('|'), rows[0]);
  }

  // "Pridaj číslo:" names the field beside it.
  void labelNamesTheNumberField() {
    auto form = ShowForm();
    QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(form->Edit1);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form->Label2);
    // Asked from both ends: the field must lead to its label and the label back to the field, with
    // one relation each way.
    const auto labels = edit->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), form->Label2);
    const auto labelled = label->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), form->Edit1);
  }

  // While a walkthrough runs, the list panel's buttons cannot be used in any way: they are
  // reported disabled, offer no action, and neither an action nor a click changes the list. On
  // screen they keep their enabled look.
  void disabledPanelHoldsBackEveryWayIn_data() {
    QTest::addColumn<int>("button");  // 6 … 9
    QTest::addColumn<bool>("byAction");
    for (int b = 6; b <= 9; ++b)
      for (bool byAction : {true, false})
        QTest::addRow("Button%d %s", b, byAction ? "press action" : "click()") << b << byAction;
  }
  void disabledPanelHoldsBackEveryWayIn() {
    QFETCH(int, button);
    QFETCH(bool, byAction);
    auto form = ShowForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    const QStringList entries = {"5", "-2", "8"};
    AddEntries(form.get(), entries);
    // With the middle one of three selected, deleting it or moving it either way would change the
    // list, so a press that got through would show.
    form->ListBox1->ItemIndex = 1;
    TButton* const panelButtons[] = {form->Button6, form->Button7, form->Button8, form->Button9};
    TButton* const target = panelButtons[button - 6];
    // Usable takes all three: not reported disabled, an action interface, and the press action
    // among its names. Tested before, during and after the walkthrough, it shows that the hold is
    // lifted again.
    const auto usable = [](TButton* b) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
      return !iface->state().disabled && iface->actionInterface() &&
             iface->actionInterface()->actionNames().contains(
                 QAccessibleActionInterface::pressAction());
    };
    for (TButton* b : panelButtons)
      QVERIFY(usable(b));

    QStringList during;
    form->onWait = [&](int index) {
      if (index != 1)
        return;
      for (TButton* b : panelButtons) {
        // A QVERIFY that fails in here returns from the lambda alone: the walkthrough goes on, and
        // during stays empty, so the comparison after the click fails too.
        QVERIFY(!usable(b));
        QVERIFY(b->isEnabled());  // its own state and look
        QVERIFY(
            QAccessible::queryAccessibleInterface(b)->actionInterface()->actionNames().isEmpty());
      }
      if (byAction)
        QAccessible::queryAccessibleInterface(target)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
      else
        target->click();
      QTest::qWait(300);  // longer than a pressed button's animation
      during = Entries(form.get());
    };
    Click(form->Button3);
    // The list is compared twice: as it stood in the wait, and once the walkthrough is over, in
    // case a press was merely put off.
    QCOMPARE(during, entries);
    QCOMPARE(Entries(form.get()), entries);
    QCOMPARE(form->Label3->Caption.get(), QString("Minimum je: -2"));
    QCOMPARE(form->Label36->Caption.get(), QString());
    for (TButton* b : panelButtons)
      QVERIFY(usable(b));
  }

  // Outside a walkthrough the press action clicks, as the mouse does.
  void pressActionClicks() {
    auto form = ShowForm();
    AddEntries(form.get(), {"5"});
    QAccessible::queryAccessibleInterface(form->Button6)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    // The press action lets the button animate first and clicks from the event loop, so the result
    // is polled for rather than compared at once.
    QTRY_COMPARE(Entries(form.get()), QStringList({"5", "5"}));
  }

  // The highlighted listing line can be found after the fact: it alone carries a description.
  void highlightedLineIsDescribed() {
    auto form = ShowForm();
    QTest::keyClick(form->TrackBar1, Qt::Key_Home);
    AddEntries(form.get(), {"5", "-2", "8"});
    TLabel* const lines[] = {form->Label4, form->Label5, form->Label6,
                             form->Label7, form->Label8, form->Label9};
    // Gives one "name=description" per line that has a description, so a second described line or
    // a leftover one shows up as an extra item.
    const auto described = [&] {
      QStringList out;
      for (TLabel* l : lines) {
        const QString d = QAccessible::queryAccessibleInterface(l)->text(QAccessible::Description);
        if (!d.isEmpty())
          out << l->objectName() + "=" + d;
      }
      return out;
    };
    for (size_t i = 0; i < std::size(lines); ++i)
      lines[i]->setObjectName(QString("line %1").arg(i + 1));
    QStringList mismatches;
    int checked = 0;
    // Checked from inside the wait, where a screen reader would look.
    form->onWait = [&](int) {
      // Runs from the event loop once the wait itself has begun, after onWait has returned.
      QTimer::singleShot(0, form.get(), [&] {
        ++checked;
        const QString red =
            QString("line %1").arg(std::find_if(std::begin(lines), std::end(lines),
                                                [](TLabel* l) { return l->Color == clRed; }) -
                                   std::begin(lines) + 1);
        if (described() != QStringList{red + "=zvýraznený riadok"})
          mismatches << red + ": " + described().join(',');
      });
    };
    Click(form->Button3);
    // One check per recorded wait: a check that had not run by now would leave the count short.
    QCOMPARE(checked, int(form->steps.size()));
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join('\n')));
    // The last line stays highlighted after the walkthrough, and stays described with it.
    QCOMPARE(described(), QStringList{"line 6=zvýraznený riadok"});
  }
};

MINMAX_TEST_MAIN(Accessibility)
#include "tst_accessibility.moc"
