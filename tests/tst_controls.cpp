// The layer's controls on their own, without the window: what the window's handlers rely on them
// to do.
#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <stdexcept>
#include <utility>
#include <vector>

#include "support.h"

namespace {

// The quotes and the tags are the point of this text: shown as rich text it would lose its tags,
// so handlerErrorIsReported can tell that the report keeps the message letter for letter.
const QString kReportText = QStringLiteral("'<b>q</b>' is not a valid integer value");

// Stands in for a handler whose number conversion fails. Being noreturn, it ends the handler at
// the call, so anything a handler must still do has to come before it.
[[noreturn]] void Fail() {
  throw EConvertError(kReportText);
}

// A bare window with a panel, a panel on it and a few controls, for the layer's own behaviour.
struct Bench {
  // The host comes first because members are built in order and destroyed in reverse: each child
  // unhooks itself from its parent before the host goes. Declared the other way round, the host
  // would delete children that are members of this struct.
  QWidget host;
  TPanel outer{&host};
  TPanel inner{&outer};
  // Has no initialiser here because its parent depends on the constructor's argument.
  TButton button;
  TTrackBar slider{&outer};

  // The button keeps the same bounds on either parent. On the outer panel it spans 20..95 by
  // 20..45, inside the inner panel's 10..210 by 10..70, and it stays on top because it is created
  // after that panel and later siblings are stacked above earlier ones.
  explicit Bench(bool buttonOnInner = false)
      : button(buttonOnInner ? static_cast<QWidget*>(&inner) : &outer) {
    host.resize(300, 200);
    outer.SetBounds(0, 0, 250, 150);
    inner.SetBounds(10, 10, 200, 60);
    button.SetBounds(20, 20, 75, 25);
    slider.SetBounds(10, 90, 150, 33);
  }
  bool Show() {
    host.show();
    return QTest::qWaitForWindowExposed(&host);
  }
  // The pointer moving over a bare spot of the outer panel.
  void MoveOverPanel() {
    // Bare because the inner panel ends at x = 210 and the slider at x = 160, y = 123, while the
    // outer panel reaches 250 by 150. Moving any of those bounds means checking this point again.
    const QPointF at(230, 130);
    // No button is held, so Qt hands this move to the panel only when mouse tracking is on for it;
    // tests that count moves depend on that too.
    QMouseEvent move(QEvent::MouseMove, at, outer.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // sendEvent delivers at once, so the panel's handler has already run, or been blocked, when
    // this method returns.
    QApplication::sendEvent(&outer, &move);
  }
};

// A grid of the window's trace table size and column count, on a window of its own.
struct HostedGrid {
  QWidget host;
  TStringGrid grid{&host};
  HostedGrid() {
    // Three columns of 64 pixels take 192 of the grid's 225, which leaves room for a vertical
    // scroll bar. At 24 pixels a row, the height of 313 shows about a dozen rows, so tests that
    // need scrolling add far more than that.
    host.resize(300, 340);
    grid.SetBounds(0, 0, 225, 313);
    grid.ColCount = 3;
  }
};

// A form with KeyPreview on and one control of each kind the keys may be pressed in.
struct KeyBench {
  TForm form;
  TButton button{&form};
  TListBox list{&form};
  TEdit field{&form};
  TCheckBox box{&form};
  // Holds each key as the handler got it, recorded before swallow can set it to 0, so a swallowed
  // key still counts as seen.
  std::vector<std::pair<Word, TShiftState>> seen;
  // Tests switch this on midway; the handler reads it at each key, so it takes effect from the
  // next press.
  bool swallow = false;

  KeyBench() {
    form.SetClientSize(300, 200);
    button.SetBounds(0, 0, 75, 25);
    list.SetBounds(0, 30, 100, 80);
    field.SetBounds(0, 120, 100, 24);
    box.SetBounds(120, 0, 150, 24);
    box.Caption = "Tipovanie A/N";
    // Both words with an A lie on other rows than "beta": once row 1 is current, an A that reached
    // the list's search would move the selection, to "apple" or "alpha".
    // letterKeyZeroKeepsItFromList relies on this.
    for (const char* entry : {"alpha", "beta", "apple"})
      list.Items.Add(entry);
    form.KeyPreview = true;
    // The handler holds this object's address, so a bench has to stay where it was built. Key is
    // taken by reference because writing 0 to it is how a handler says the key is used up.
    form.OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
      seen.emplace_back(Key, Shift);
      if (swallow)
        Key = 0;
    };
  }
  bool Show() {
    form.show();
    form.activateWindow();
    // Being exposed is not enough here: the focus checks need the window to be the active one.
    return QTest::qWaitForWindowActive(&form);
  }
};

// The description assistive technology is told of a grid's cell (row counted below the header).
QString CellDescription(TStringGrid& grid, int row, int col) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
  // A missing table or cell comes back as a bracketed text and not as a crash, so the comparison
  // in the test fails with a readable reason.
  if (!table || !table->tableInterface())
    return "(no table)";
  QAccessibleInterface* cell = table->tableInterface()->cellAt(row, col);
  return cell ? cell->text(QAccessible::Description) : "(no cell)";
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data fills the table
// that the slot of the same name reads with QFETCH, once per row. The class has no fields, so
// every test builds its own controls and nothing carries over. The slots are found through the moc
// output included at the end of the file, which Q_OBJECT makes necessary.
class ControlsTest : public QObject {
  Q_OBJECT
 private slots:
  void listIndexOutOfBounds_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("index");

    QTest::newRow("read empty") << 0 << "read" << 0;
    QTest::newRow("read negative") << 2 << "read" << -1;
    QTest::newRow("read past end") << 2 << "read" << 2;
    QTest::newRow("read far past end") << 2 << "read" << 100;
    QTest::newRow("delete empty") << 0 << "delete" << 0;
    QTest::newRow("delete negative") << 2 << "delete" << -1;
    QTest::newRow("delete past end") << 2 << "delete" << 2;
    // Inserting at the count is allowed, as it appends. With two entries the first bad index above
    // is therefore 3 here, where read and delete already fail at 2.
    QTest::newRow("insert negative") << 2 << "insert" << -1;
    QTest::newRow("insert past end") << 2 << "insert" << 3;
  }
  void listIndexOutOfBounds() {
    QFETCH(int, count);
    QFETCH(QString, operation);
    QFETCH(int, index);

    TListBox list(nullptr);
    for (int i = 0; i < count; ++i)
      list.Items.Add(QString::number(i));
    try {
      if (operation == "read")
        (void)list.Items[index];
      else if (operation == "delete")
        list.Items.Delete(index);
      else
        list.Items.Insert(index, "x");
      QFAIL("no error raised");
    } catch (const EStringListError& e) {
      // The message names the index as it was passed, for instance "List index out of bounds
      // (-1)", not one clipped to the range.
      QCOMPARE(e.Message, QString("List index out of bounds (%1)").arg(index));
    }
    // A refused operation must leave the entries alone: the error has to be raised before anything
    // is added or removed.
    QCOMPARE(list.Items.Count(), count);
  }

  void listEdits() {
    TListBox list(nullptr);
    list.Items.Add("a");
    list.Items.Add("c");
    // The list grows from a, c to a, b, c, then d is appended, an empty entry goes in front and a
    // second "a" at the end. Neither empty nor repeated entries may be dropped.
    list.Items.Insert(1, "b");
    list.Items.Insert(3, "d");  // at Count: appends
    list.Items.Insert(0, "");
    list.Items.Add("a");
    QStringList seen;
    for (int i = 0; i < list.Items.Count(); ++i)
      seen << list.Items[i];
    QCOMPARE(seen, QStringList({"", "a", "b", "c", "d", "a"}));
    list.Items.Delete(0);
    // Indexes have moved down by one after the first deletion: the list is now a, b, c, d, a, so 4
    // is the repeated "a" and the first one must survive.
    list.Items.Delete(4);
    QCOMPARE(list.Items.Count(), 4);
    QCOMPARE(list.Items[0], QString("a"));
    QCOMPARE(list.Items[3], QString("d"));
  }

  // Edits: "i2" inserts "new" at 2, "d2" deletes entry 2.
  void selectionFollowsItsEntry_data() {
    QTest::addColumn<int>("clicked");  // -1: nothing clicked
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("itemIndex");
    QTest::addColumn<QString>("selected");

    // Each case starts from a, b, c, d. Entry 2 is "c"; an insertion at 0 or at 2 itself pushes it
    // to 3, while one at 3 leaves it where it is.
    QTest::newRow("insert before") << 2 << QStringList{"i0"} << 3 << "c";
    QTest::newRow("insert at it") << 2 << QStringList{"i2"} << 3 << "c";
    QTest::newRow("insert after") << 2 << QStringList{"i3"} << 2 << "c";
    QTest::newRow("append") << 2 << QStringList{"i4"} << 2 << "c";
    QTest::newRow("delete before") << 2 << QStringList{"d0"} << 1 << "c";
    QTest::newRow("delete after") << 2 << QStringList{"d3"} << 2 << "c";
    // Deleting the selected entry leaves nothing selected: the selection must not slip to a
    // neighbour, whether the entry was in the middle, first or last.
    QTest::newRow("delete it") << 2 << QStringList{"d2"} << -1 << "";
    QTest::newRow("delete first selected") << 0 << QStringList{"d0"} << -1 << "";
    QTest::newRow("delete last selected") << 3 << QStringList{"d3"} << -1 << "";
    // After "b" is gone, later edits still shift the rows; the index has to stay at -1 and not be
    // counted up or down from there.
    QTest::newRow("nothing comes back") << 1 << QStringList{"d1", "i0", "d0"} << -1 << "";
    // A move is an insertion of the copy followed by a deletion. Up: a, b, c, d becomes a, b, c,
    // new, d and then a, c, new, d, so "c" goes from 2 to 1. Down: a, new, b, c, d and then a,
    // new, b, d, so "b" goes from 1 to 2.
    QTest::newRow("move up") << 2 << QStringList{"i3", "d1"} << 1 << "c";    // as HORE does
    QTest::newRow("move down") << 1 << QStringList{"i1", "d3"} << 2 << "b";  // as DOLE does
    QTest::newRow("none selected") << -1 << QStringList{"i0", "d2"} << -1 << "";
  }
  void selectionFollowsItsEntry() {
    QFETCH(int, clicked);
    QFETCH(QStringList, edits);
    QFETCH(int, itemIndex);
    QFETCH(QString, selected);

    QWidget host;
    host.resize(120, 220);
    TListBox list(&host);
    list.SetBounds(0, 0, 89, 201);
    for (const char* s : {"a", "b", "c", "d"})
      list.Items.Add(s);
    host.show();
    // The click below needs an entry that has been laid out, hence the wait for a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    if (clicked >= 0) {
      ClickEntry(&list, clicked);
      QCOMPARE(list.ItemIndex.get(), clicked);
    }
    for (const QString& edit : edits) {
      const int at = edit.mid(1).toInt();
      if (edit.startsWith('i'))
        list.Items.Insert(at, "new");
      else
        list.Items.Delete(at);
    }
    QCOMPARE(list.ItemIndex.get(), itemIndex);
    const QList<QListWidgetItem*> shown = list.selectedItems();
    // ItemIndex and the selection the widget shows are checked against each other, since either
    // could be right while the other lags behind after an edit.
    QCOMPARE(shown.size(), itemIndex < 0 ? 0 : 1);
    if (itemIndex >= 0) {
      QCOMPARE(list.Items[itemIndex], selected);
      QCOMPARE(shown.first()->text(), selected);
    }
  }

  void disabledPanelBlocksInput_data() {
    QTest::addColumn<bool>("nested");  // the button lies on a panel inside the disabled one
    QTest::addColumn<bool>("byKey");

    QTest::newRow("mouse") << false << false;
    QTest::newRow("key") << false << true;
    QTest::newRow("mouse, nested") << true << false;
    QTest::newRow("key, nested") << true << true;
  }
  void disabledPanelBlocksInput() {
    QFETCH(bool, nested);
    QFETCH(bool, byKey);

    Bench bench(nested);
    int clicks = 0;
    bench.button.OnClick = [&clicks](TObject*) { ++clicks; };
    int moves = 0;
    bench.outer.OnMouseMove = [&moves](TObject*, TShiftState, int, int) { ++moves; };
    QVERIFY(bench.Show());
    // Both ways send the input straight to the button, without asking for focus first, so what
    // stops it must be the disabled panel.
    const auto press = [&] {
      if (byKey)
        QTest::keyClick(&bench.button, Qt::Key_Space);
      else
        Click(&bench.button);
    };

    bench.outer.Enabled = false;
    press();
    bench.MoveOverPanel();
    QCOMPARE(clicks, 0);
    QCOMPARE(moves, 0);
    // Plain QWidget::setEnabled(false) on the panel would make isEnabled() false for everything on
    // it. Here the children must go on reporting themselves as enabled although their input is
    // blocked.
    QVERIFY(bench.button.isEnabled());
    QCOMPARE(bench.button.Enabled.get(), true);
    QVERIFY(bench.inner.isEnabled());

    bench.outer.Enabled = true;
    press();
    bench.MoveOverPanel();
    // Exactly one of each shows two things: input works again, and the press and move made while
    // the panel was disabled were dropped and not kept for later.
    QCOMPARE(clicks, 1);
    QCOMPARE(moves, 1);
  }

  void gridRows() {
    TStringGrid grid(nullptr);
    grid.ColCount = 3;
    grid.RowCount = 3;
    grid.FixedRows = 1;
    // Cells takes the column first and the row second, so "two" lies in the first column of the
    // third row.
    grid.Cells[0][0] = "head";
    grid.Cells[0][2] = "two";
    // The view paints with what it asks for, outside any handler: a section past the last column
    // or an index from before rows went must read as nothing, not raise.
    const QAbstractItemModel* model = grid.model();
    // The model counts rows below the header: with one fixed row, its row 1 is the grid's row 2.
    // The index is kept on purpose past the change of RowCount below.
    const QModelIndex stale = model->index(1, 0);
    QCOMPARE(model->data(stale, Qt::DisplayRole).toString(), QString("two"));
    QCOMPARE(model->headerData(5, Qt::Horizontal, Qt::DisplayRole), QVariant());

    // Fixed rows must stay fewer than rows, so shrinking to one row takes FixedRows from 1 to 0 by
    // itself. The text of the row that is left is kept.
    grid.RowCount = 1;
    QCOMPARE(model->data(stale, Qt::DisplayRole), QVariant());
    QCOMPARE(grid.FixedRows.get(), 0);
    QCOMPARE(String(grid.Cells[0][0]), QString("head"));
    // With a single row even one fixed row is too many. The refused setting must leave the old
    // value in place.
    QVERIFY_THROWS_EXCEPTION(Exception, grid.FixedRows = 1);
    QCOMPARE(grid.FixedRows.get(), 0);

    grid.RowCount = 3;
    // For three rows the limit is two: 3 and 4 are refused, 2 is accepted. FixedRows also stayed
    // at 0 when the rows came back, so code that shrinks the grid has to set it again.
    QVERIFY_THROWS_EXCEPTION(Exception, grid.FixedRows = 3);
    QVERIFY_THROWS_EXCEPTION(Exception, grid.FixedRows = 4);
    QCOMPARE(grid.FixedRows.get(), 0);
    grid.FixedRows = 2;
    QCOMPARE(grid.FixedRows.get(), 2);
  }

  void gridLook() {
    HostedGrid hosted;
    QWidget& host = hosted.host;
    TStringGrid& grid = hosted.grid;
    grid.RowCount = 2;
    grid.FixedRows = 1;
    for (int c = 0; c < 3; ++c) {
      grid.Cells[c][0] = QString("h%1").arg(c);
      // The tags check that cell text is passed on as typed.
      grid.Cells[c][1] = QString("<b>%1</b>").arg(c);
    }
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    QHeaderView* header = grid.horizontalHeader();
    QVERIFY(header->isVisible());
    QCOMPARE(header->height(), 24);
    QCOMPARE(header->palette().color(QPalette::Button), ToQColor(clBtnFace));
    QVERIFY(grid.showGrid());
    QAbstractItemModel* model = grid.model();
    // Two grid rows but one model row: the fixed row is served through headerData and not as a row
    // of the model.
    QCOMPARE(model->rowCount(), 1);
    for (int c = 0; c < 3; ++c) {
      QCOMPARE(grid.columnWidth(c), 64);
      QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), QString("h%1").arg(c));
      QCOMPARE(model->index(0, c).data().toString(), QString("<b>%1</b>").arg(c));
    }
    QCOMPARE(grid.rowHeight(0), 24);

    // Not editable, whatever the user does.
    const QRect cell = grid.visualRect(model->index(0, 0));
    // Double click, typing, F2 and Return are the usual ways an item view opens an editor. Neither
    // the text may change nor a line edit appear among the grid's children.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(grid.viewport(), "zz");
    QTest::keyClick(grid.viewport(), Qt::Key_F2);
    QTest::keyClick(grid.viewport(), Qt::Key_Return);
    QCOMPARE(String(grid.Cells[0][1]), QString("<b>0</b>"));
    QVERIFY(grid.findChildren<QLineEdit*>().isEmpty());

    // Many rows scroll under the header, which stays on top.
    grid.RowCount = 40;
    grid.Cells[0][39] = "last";
    // The view may lay out its rows only once events are handled, so the scroll bar is waited for
    // and not tested at once.
    QTRY_VERIFY(grid.verticalScrollBar()->isVisible());
    grid.scrollToBottom();
    QVERIFY(header->isVisible());
    // The header's top is exactly its own height above the viewport's, which means it sits outside
    // the scrolled area and cannot scroll away.
    QCOMPARE(header->geometry().top(), grid.viewport()->geometry().top() - 24);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QString("h0"));
    QCOMPARE(model->index(38, 0).data().toString(), QString("last"));

    // Without a fixed row the header row is an ordinary first row.
    grid.RowCount = 1;
    QVERIFY(!header->isVisible());
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->index(0, 0).data().toString(), QString("h0"));
  }

  // Rows are added one at a time as a walkthrough adds them: those in sight are drawn, and those
  // below stay reachable by scrolling.
  void gridGrowsRowByRow() {
    HostedGrid hosted;
    QWidget& host = hosted.host;
    TStringGrid& grid = hosted.grid;
    grid.RowCount = 1;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const auto inked = [&grid](int row) {  // whether the first cell of a shown row has text drawn
      // The cell is trimmed by 2 pixels on each side so that grid lines do not pass for text. A
      // row out of sight gives no dark pixel and so counts as not drawn.
      const QRect cell = grid.visualRect(grid.model()->index(row, 0)).adjusted(2, 2, -2, -2);
      const QImage image = grid.viewport()->grab(cell).toImage();
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (qGray(image.pixel(x, y)) < 128)
            return true;
      return false;
    };

    constexpr int kRows = 60;
    for (int r = 1; r <= kRows; ++r) {
      grid.RowCount = grid.RowCount + 1;
      // Set again in every round because the grid starts with one row, which cannot hold a fixed
      // one; it becomes possible only after the first row is added. The order of these two lines
      // matters for that.
      grid.FixedRows = 1;
      grid.Cells[0][r] = QString::number(r);
      // Handling events after each row lets the view lay out and paint in between, which is the
      // case under test; adding all the rows first would test only a single layout.
      Application->ProcessMessages();
    }
    // The division drops a row that is only partly in view, so shown - 1 is the last one drawn in
    // full.
    const int shown = grid.viewport()->height() / 24;
    QVERIFY(shown > 3 && shown < kRows);
    QVERIFY(inked(0));
    QVERIFY(inked(shown - 1));
    const int range = grid.verticalScrollBar()->maximum();
    QVERIFY(range > 0);
    grid.doItemsLayout();  // the full layout the view would have done for every row
    // Growing the grid row by row must end with the same scroll range as a full layout; a smaller
    // one would leave the last rows out of reach.
    QCOMPARE(grid.verticalScrollBar()->maximum(), range);

    grid.scrollToBottom();
    Application->ProcessMessages();
    // Two pixels above the viewport's lower edge must lie in the last row: model row 59, which is
    // grid row 60 and holds "60".
    const QModelIndex bottom = grid.indexAt({5, grid.viewport()->height() - 2});
    QCOMPARE(bottom.row(), kRows - 1);
    QCOMPARE(bottom.data().toString(), QString::number(kRows));
    QVERIFY(inked(kRows - 1));
  }

  // Whatever event runs a handler, its error ends up in the default report and the program goes on.
  void handlerErrorIsReported_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");

    QTest::newRow("click") << "click" << kReportText;
    QTest::newRow("key on a button") << "key" << kReportText;
    QTest::newRow("slider") << "slider" << kReportText;
    QTest::newRow("timer") << "timer" << kReportText;
    QTest::newRow("panel mouse move") << "panel" << kReportText;
    QTest::newRow("window created") << "create" << kReportText;
    // This one is a standard library exception and not one of the layer's; its what() text has to
    // be reported just the same.
    QTest::newRow("other error") << "std"
                                 << "out of range: 7";
  }
  void handlerErrorIsReported() {
    QFETCH(QString, route);
    QFETCH(QString, text);

    Bench bench;
    TTimer timer(nullptr);
    QVERIFY(bench.Show());
    // Has to exist before a route runs, since the reports it collects are counted below.
    ModalWatcher watcher;
    if (route == "click") {
      bench.button.OnClick = [](TObject*) { Fail(); };
      Click(&bench.button);
    } else if (route == "key") {
      bench.button.OnClick = [](TObject*) { Fail(); };
      QTest::keyClick(&bench.button, Qt::Key_Space);
    } else if (route == "slider") {
      bench.slider.OnChange = [](TObject*) { Fail(); };
      QTest::keyClick(&bench.slider, Qt::Key_Right);
    } else if (route == "timer") {
      timer.OnTimer = [&timer](TObject*) {
        // Switched off before the error, as nothing after Fail() runs. At an interval of 1 ms a
        // timer still running could raise a second report and spoil the count.
        timer.Enabled = false;
        Fail();
      };
      timer.Interval = 1;
      timer.Enabled = true;
      // Only the timer needs waiting for, since it fires from the event loop; the other routes run
      // their handler before the call returns.
      QTRY_COMPARE(watcher.boxes.size(), size_t(1));
    } else if (route == "panel") {
      bench.outer.OnMouseMove = [](TObject*, TShiftState, int, int) { Fail(); };
      bench.MoveOverPanel();
    } else if (route == "create") {
      TForm form;
      form.OnCreate = [](TObject*) { Fail(); };
      // The form is never shown: DoCreate alone runs OnCreate, so the error is raised without any
      // event from the toolkit.
      form.DoCreate();
    } else {
      bench.button.OnClick = [](TObject*) { throw std::out_of_range("out of range: 7"); };
      Click(&bench.button);
    }

    QCOMPARE(watcher.boxes.size(), size_t(1));
    const SeenBox& box = watcher.boxes.front();
    QCOMPARE(box.text, text);
    QCOMPARE(box.format, Qt::PlainText);
    // Captioned with the program file's name.
    QCOMPARE(box.title, Application->Title);
    QCOMPARE(Application->Title, QString("tst_controls"));
    QCOMPARE(box.buttons.size(), 1);

    // The program goes on as before.
    int clicks = 0;
    bench.button.OnClick = [&clicks](TObject*) { ++clicks; };
    // The same button is used again with a working handler: one click is counted and the number of
    // reports stays at one.
    Click(&bench.button);
    QCOMPARE(clicks, 1);
    QCOMPARE(watcher.boxes.size(), size_t(1));
  }

  // The layer's words for what the window's code sets, as Qt shows them.
  void labelAlignment_data() {
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("shown");
    // -1 means that the property is not set at all, which is how the defaults, left and top, are
    // checked.
    QTest::newRow("default") << -1 << -1 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("centred both ways") << int(taCenter) << int(tlCenter) << int(Qt::AlignCenter);
    QTest::newRow("right, bottom")
        << int(taRightJustify) << int(tlBottom) << int(Qt::AlignRight | Qt::AlignBottom);
    QTest::newRow("centred across only")
        << int(taCenter) << -1 << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("back to the left")
        << int(taLeftJustify) << int(tlCenter) << int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  void labelAlignment() {
    QFETCH(int, alignment);
    QFETCH(int, layout);
    QFETCH(int, shown);
    QWidget host;
    TLabel label(&host);
    // Starting from right and then left shows up a setter that only adds flags: the right flag
    // would remain and the comparison below would fail.
    label.Alignment = taRightJustify;  // each setting replaces the last
    label.Alignment = taLeftJustify;
    if (alignment >= 0)
      label.Alignment = TAlignment(alignment);
    // Alignment and Layout each cover one direction, so setting this one must leave the horizontal
    // part as it was; "centred across only" checks the reverse.
    if (layout >= 0)
      label.Layout = TTextLayout(layout);
    QCOMPARE(int(label.alignment()), shown);
    if (alignment >= 0)
      QCOMPARE(int(label.Alignment.get()), alignment);
  }

  void controlProperties() {
    QWidget host;
    TLabel label(&host);
    TEdit edit(&host);
    TButton button(&host);
    TTimer timer(&host);

    label.Name = "Label9";
    timer.Name = "Timer1";
    QCOMPARE(label.objectName(), QString("Label9"));
    // Name is the object name Qt itself searches by, so even a timer, which is not a widget, can
    // be found from its parent.
    QCOMPARE(host.findChild<QObject*>("Timer1"), &timer);
    QCOMPARE(timer.Name.get(), QString("Timer1"));

    label.Font = TFont{"MS Sans Serif", 13, true};
    // QFont gives back the family that was asked for, so this holds on a machine without that
    // font.
    QCOMPARE(label.font().family(), QString("MS Sans Serif"));
    QCOMPARE(label.font().pixelSize(), 13);
    QVERIFY(label.font().bold());
    const TFont read = label.Font;
    QCOMPARE(read.Name, QString("MS Sans Serif"));
    QCOMPARE(read.Height, 13);
    QVERIFY(read.Bold);
    // Reading the font and converting it back must give an equal font, otherwise copying one
    // label's font to another would change it.
    QCOMPARE(ToQFont(read), label.font());

    label.WordWrap = true;
    QVERIFY(label.wordWrap());
    label.FocusControl = &edit;
    QCOMPARE(label.buddy(), static_cast<QWidget*>(&edit));
    QCOMPARE(label.FocusControl.get(), static_cast<QWidget*>(&edit));

    edit.AccessibleName = "Pridaj číslo";
    label.AccessibleDescription = "zvýraznený riadok";
    QCOMPARE(edit.accessibleName(), QString("Pridaj číslo"));
    QCOMPARE(label.accessibleDescription(), QString("zvýraznený riadok"));
    // An empty text takes the description away again, which is how a highlight is withdrawn for
    // assistive technology.
    label.AccessibleDescription = "";
    QCOMPARE(label.accessibleDescription(), QString());

    button.Left = 30;
    button.Top = 40;
    QCOMPARE(button.pos(), QPoint(30, 40));
    QCOMPARE(button.Left.get(), 30);
  }

  // The form's tab order runs through controls on different panels in the order given, and
  // ActiveControl is where the focus is.
  void tabOrderAndFocus() {
    TForm form;
    TPanel panel(&form);
    TButton first(&panel);
    TEdit field(&form);
    TButton last(&panel);
    // Strong focus lets Tab as well as a click reach the control, so the test does not rest on the
    // policy each kind of control starts with.
    for (QWidget* w : std::initializer_list<QWidget*>{&first, &field, &last})
      w->setFocusPolicy(Qt::StrongFocus);
    // The order differs from the one of creation (first, field, last) and leaves the panel only
    // for its final step, so neither Qt's default order nor one grouped by panel would pass.
    form.SetTabOrder({&last, &first, &field});
    // Set while the form is still hidden; the choice has to last until the window becomes active.
    form.ActiveControl = &last;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.ActiveControl.get(), static_cast<QWidget*>(&last));
    QTest::keyClick(&last, Qt::Key_Tab);
    QCOMPARE(form.ActiveControl.get(), static_cast<QWidget*>(&first));
    QTest::keyClick(&first, Qt::Key_Tab);
    QCOMPARE(form.ActiveControl.get(), static_cast<QWidget*>(&field));
    field.SetFocus();
    last.SetFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&last));
  }

  // The user's toggle, however it comes, flips Checked and runs OnClick once; the program's own
  // setting runs nothing; a box that is disabled, or on a disabled panel, takes none of them.
  void checkBoxToggles_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("mouse") << "mouse";
    QTest::newRow("space") << "space";
    QTest::newRow("assistive toggle") << "toggle";
    QTest::newRow("assistive press") << "press";
  }
  void checkBoxToggles() {
    QFETCH(QString, way);
    Bench bench;
    // Lies two panels deep, so disabling the outer one tests that blocking reaches past the direct
    // parent.
    TCheckBox box(&bench.inner);
    box.SetBounds(100, 10, 90, 24);
    box.Caption = "A&B";
    int clicks = 0;
    bool checkedInHandler = false;
    box.OnClick = [&](TObject* Sender) {
      QCOMPARE(Sender, static_cast<TObject*>(&box));
      ++clicks;
      checkedInHandler = box.Checked;
    };
    QVERIFY(bench.Show());
    // Qt reads a single & as an accelerator mark, so it is doubled for display while Caption and
    // the accessible name give back the text as set.
    QCOMPARE(box.text(), QString("A&&B"));  // shown as typed, no accelerator
    QCOMPARE(box.Caption.get(), QString("A&B"));
    QVERIFY(!box.Checked);
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(&box);
    QCOMPARE(told->role(), QAccessible::CheckBox);
    QCOMPARE(told->text(QAccessible::Name), QString("A&B"));
    const bool assistive = way == "toggle" || way == "press";
    const auto act = [&] {
      QAccessibleActionInterface* actions = told->actionInterface();
      QVERIFY(actions);
      actions->doAction(way == "toggle" ? QAccessibleActionInterface::toggleAction()
                                        : QAccessibleActionInterface::pressAction());
    };
    // An assistive press may finish on a timer after doAction has returned. The wait matters most
    // in the disabled cases below, where a late toggle would otherwise go unnoticed.
    const auto landed = [] { QTest::qWait(QApplication::doubleClickInterval() + 200); };
    const auto toggle = [&] {
      if (way == "mouse")
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 12));
      else if (way == "space")
        QTest::keyClick(&box, Qt::Key_Space);
      else
        act();
      if (assistive)
        landed();  // an animated press lands
    };

    toggle();
    QCOMPARE(clicks, 1);
    QVERIFY(box.Checked);
    QVERIFY(checkedInHandler);  // the handler sees the new state
    QVERIFY(told->state().checked);
    toggle();
    QCOMPARE(clicks, 2);
    QVERIFY(!box.Checked);

    box.Checked = true;
    QVERIFY(box.isChecked());
    // Two changes by the program in a row, on and off, leave the count at 2: OnClick belongs to
    // the user's toggles alone.
    box.Checked = false;
    QCOMPARE(clicks, 2);

    box.Enabled = false;
    QVERIFY(!box.isEnabled());
    toggle();
    QCOMPARE(clicks, 2);
    QVERIFY(!box.Checked);
    box.Enabled = true;
    bench.outer.Enabled = false;
    QVERIFY(told->state().disabled);
    toggle();
    QCOMPARE(clicks, 2);
    QVERIFY(!box.Checked);
    // Property and widget are both checked, as a blocked toggle must not change the tick either.
    QVERIFY(!box.isChecked());
    bench.outer.Enabled = true;
    toggle();
    QCOMPARE(clicks, 3);
    QVERIFY(box.Checked);

    if (assistive) {
      // Asked for while it could be used, landing after its panel was disabled: nothing.
      act();
      // The order is the test: the action is asked for first and the panel is disabled before the
      // press can land. The box was left checked by the third toggle, so it must still be.
      bench.outer.Enabled = false;
      landed();
      QCOMPARE(clicks, 3);
      QVERIFY(box.isChecked());
    }
  }

  // Letters reach the form's OnKeyDown as 'A'..'Z', with Shift as held, from every control but
  // the text field, and never with Ctrl, Alt or Meta.
  void letterKeysReachForm_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("code");  // what OnKeyDown sees, 0 for nothing
    QTest::addColumn<bool>("shift");

    QTest::newRow("A on a button") << "button" << int(Qt::Key_A) << 0 << int('A') << false;
    QTest::newRow("Shift+Z on a button")
        << "button" << int(Qt::Key_Z) << int(Qt::ShiftModifier) << int('Z') << true;
    QTest::newRow("A on the list") << "list" << int(Qt::Key_A) << 0 << int('A') << false;
    QTest::newRow("N on the check box") << "box" << int(Qt::Key_N) << 0 << int('N') << false;
    QTest::newRow("A in the field") << "field" << int(Qt::Key_A) << 0 << 0 << false;
    // Keys sent to the window while another one is active, as a screen reader or tool sends them.
    QTest::newRow("A in the field, window inactive")
        << "field, inactive" << int(Qt::Key_A) << 0 << 0 << false;
    QTest::newRow("A on a button, window inactive")
        << "button, inactive" << int(Qt::Key_A) << 0 << int('A') << false;
    QTest::newRow("Ctrl+A on a button")
        << "button" << int(Qt::Key_A) << int(Qt::ControlModifier) << 0 << false;
    QTest::newRow("Alt+A on a button")
        << "button" << int(Qt::Key_A) << int(Qt::AltModifier) << 0 << false;
    QTest::newRow("Meta+A on the list")
        << "list" << int(Qt::Key_A) << int(Qt::MetaModifier) << 0 << false;
    QTest::newRow("Space on the check box") << "box" << int(Qt::Key_Space) << 0 << 0 << false;
    QTest::newRow("digit on a button") << "button" << int(Qt::Key_1) << 0 << 0 << false;
    // Only letters are withheld from the form while the field has the focus; a function key
    // pressed there is still previewed.
    QTest::newRow("F8 in the field") << "field" << int(Qt::Key_F8) << 0 << int(VK_F8) << false;
  }
  void letterKeysReachForm() {
    QFETCH(QString, where);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, code);
    QFETCH(bool, shift);
    KeyBench bench;
    QVERIFY(bench.Show());
    // Matching by prefix lets the "inactive" rows share a target with the plain ones; whatever is
    // not matched falls through to the field.
    QWidget* target = where.startsWith("button") ? static_cast<QWidget*>(&bench.button)
                      : where == "list"          ? static_cast<QWidget*>(&bench.list)
                      : where == "box"           ? static_cast<QWidget*>(&bench.box)
                                                 : static_cast<QWidget*>(&bench.field);
    target->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QWidget other;
    if (where.endsWith("inactive")) {
      other.show();
      other.activateWindow();
      // With another window active the application's focus is elsewhere, so a check based on
      // QApplication::focusWidget() would not know the field and would pass its letters to the
      // form.
      QTRY_VERIFY(QApplication::focusWidget() != target);
      QCOMPARE(target->window()->focusWidget(), target);  // the window's own focus stays
    }
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (code == 0) {
      QCOMPARE(bench.seen.size(), size_t(0));
    } else {
      QCOMPARE(bench.seen.size(), size_t(1));  // once, not again on its way to the parents
      QCOMPARE(int(bench.seen[0].first), code);
      QCOMPARE(bench.seen[0].second, shift ? TShiftState() << ssShift : TShiftState());
    }
    // A letter the form does not preview must still be entered, and exactly once; without Shift it
    // arrives in lower case.
    if (where.startsWith("field") && key == Qt::Key_A)
      QCOMPARE(bench.field.Text.get(), QString("a"));  // typed as ever
  }

  // Each press is previewed once, also where the next one reaches the window itself, a parent of
  // the control the last one was pressed in (the toolkit may make both presses at one address).
  void eachKeyPreviewedOnce() {
    KeyBench bench;
    QVERIFY(bench.Show());
    bench.button.SetFocus();
    QTRY_VERIFY(bench.button.hasFocus());
    QTest::keyClick(&bench.button, Qt::Key_A);
    bench.button.clearFocus();
    // The form must have no focus widget left, so that the next presses are handled by the window
    // itself and not passed to the button.
    QTRY_VERIFY(!bench.form.focusWidget());
    QTest::keyClick(&bench.form, Qt::Key_B);
    QTest::keyClick(&bench.form, Qt::Key_F8);
    // A, B and F8 make three. Fewer would mean a press was taken for a repeat of the one before
    // it, more that one was previewed again on its way up.
    QCOMPARE(bench.seen.size(), size_t(3));
    QCOMPARE(int(bench.seen[1].first), int('B'));
    QCOMPARE(int(bench.seen[2].first), int(VK_F8));
  }

  // A letter the handler leaves is still the list's (its search by the first letters); one it
  // sets to 0 is not.
  void letterKeyZeroKeepsItFromList() {
    KeyBench bench;
    QVERIFY(bench.Show());
    bench.list.SetFocus();
    QTRY_VERIFY(bench.list.hasFocus());
    QTest::keyClick(&bench.list, Qt::Key_B);
    // Shows that the list's search works while the handler leaves the key alone; without this the
    // check after the swallowed A would prove nothing.
    QCOMPARE(bench.list.currentRow(), 1);
    QTest::qWait(QApplication::keyboardInputInterval() + 100);  // a new search, not "ba"
    bench.swallow = true;
    QTest::keyClick(&bench.list, Qt::Key_A);
    QCOMPARE(bench.list.currentRow(), 1);
    // The second letter did reach the handler, so the list stayed on "beta" because Key was set to
    // 0 and not because the press got lost.
    QCOMPARE(bench.seen.size(), size_t(2));
  }

  // A marked row shows its colour behind black or white text in every column, and its cells tell
  // their description; marks go with their rows and a row out of range is an error.
  void gridRowMarks() {
    HostedGrid hosted;
    TStringGrid& grid = hosted.grid;
    grid.RowCount = 4;
    grid.FixedRows = 1;
    hosted.host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hosted.host));
    const QAbstractItemModel* model = grid.model();
    // Taken from an empty, unmarked cell before any mark is set, to compare with once the mark has
    // been removed.
    const QColor normal =
        grid.viewport()->grab().toImage().pixelColor(grid.visualRect(model->index(1, 1)).center());

    struct Case {
      TColor color;
      QColor text;
    };
    // One dark and one light colour, since the text colour is chosen to stand out from the mark:
    // white on the first, black on the second.
    for (const Case& c : {Case{TColor(0x000080), Qt::white}, Case{TColor(0xFFFF80), Qt::black}}) {
      grid.MarkRow(2, c.color, "správny tip");
      QCOMPARE(grid.RowColor(2), c.color);
      QCOMPARE(grid.RowDescription(2), QString("správny tip"));
      grid.Cells[1][2] = "9";  // the text leaves the mark
      const QImage shown = grid.viewport()->grab().toImage();
      for (int col = 0; col < 3; ++col) {
        const QModelIndex cell = model->index(1, col);  // row 2 under the header
        QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>(), ToQColor(c.color));
        QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), c.text);
        // Three pixels in from the corner misses both the grid line and the text, so the pixel is
        // pure background.
        QCOMPARE(shown.pixelColor(grid.visualRect(cell).topLeft() + QPoint(3, 3)),
                 ToQColor(c.color));
        QCOMPARE(CellDescription(grid, 1, col), QString("správny tip"));
        QCOMPARE(CellDescription(grid, 0, col), QString());
      }
      // The cell in this column holds "9", so the pixel is taken 20 to the right of the centre,
      // still inside a column 64 wide.
      QCOMPARE(shown.pixelColor(grid.visualRect(model->index(1, 1)).center() + QPoint(20, 0)),
               ToQColor(c.color));
      QCOMPARE(model->index(0, 1).data(Qt::BackgroundRole), QVariant());
    }

    // Marking with clWindow and no description is how a mark is removed: the model then gives no
    // background at all, and the cell looks as it did at the start.
    grid.MarkRow(2, clWindow, "");
    QCOMPARE(model->index(1, 0).data(Qt::BackgroundRole), QVariant());
    QCOMPARE(CellDescription(grid, 1, 0), QString());
    QCOMPARE(grid.viewport()->grab().toImage().pixelColor(
                 grid.visualRect(model->index(1, 1)).center() + QPoint(20, 0)),
             normal);

    grid.MarkRow(3, clRed, "posledný");
    // Row 3 goes together with its mark. When the count returns to 4 the new row must start clean,
    // or an old highlight would show up on fresh data.
    grid.RowCount = 3;
    QVERIFY_THROWS_EXCEPTION(Exception, (void)grid.RowColor(3));
    grid.RowCount = 4;
    QCOMPARE(grid.RowColor(3), clWindow);
    QCOMPARE(grid.RowDescription(3), QString());
    QCOMPARE(model->index(2, 0).data(Qt::BackgroundRole), QVariant());

    // The nearest bad values on either side: with four rows, 0 to 3 are valid.
    for (int row : {-1, 4}) {
      try {
        grid.MarkRow(row, clRed, "x");
        QFAIL("no error for a row out of range");
      } catch (const Exception& E) {
        QCOMPARE(E.Message, QString("Grid index out of range"));
      }
    }
  }

  // OnKeyDown sees Enter, with the keys held; a Key set to 0 keeps the field from handling it.
  void fieldKeyDown() {
    QWidget host;
    TEdit field(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    int returns = 0;
    QObject::connect(&field, &QLineEdit::returnPressed, [&returns] { ++returns; });
    std::vector<std::pair<Word, TShiftState>> seen;
    bool swallow = false;
    field.OnKeyDown = [&](TObject* Sender, Word& Key, TShiftState Shift) {
      QCOMPARE(Sender, static_cast<TObject*>(&field));
      seen.emplace_back(Key, Shift);
      if (swallow)
        Key = 0;
    };
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier);
    // A plain letter does not reach the field's OnKeyDown but is typed; this is why seen holds
    // three entries at the end and not four.
    QTest::keyClick(&field, Qt::Key_A);
    QCOMPARE(returns, 2);
    swallow = true;
    // The third Enter is seen by the handler and then set to 0, so returnPressed is not emitted
    // and the count stays at 2.
    QTest::keyClick(&field, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(returns, 2);
    QCOMPARE(field.text(), QString("a"));
    QCOMPARE(seen.size(), size_t(3));
    QCOMPARE(seen[0].first, VK_RETURN);
    QVERIFY(seen[0].second == TShiftState());
    // The second press also carried the keypad flag, which must not show up in the shift state:
    // only Shift is reported.
    QVERIFY(seen[1].second == TShiftState() << ssShift);
    QVERIFY(seen[2].second == TShiftState() << ssCtrl);
  }
};

MINMAX_TEST_MAIN(ControlsTest)
#include "tst_controls.moc"
