// The controls' models as every backend uses them, with views that record what they are told.
#include <string>
#include <vector>

#include "Check.h"
#include "Dispatch.h"
#include "Models.h"
#include "SysUtils.h"

using suite::Check;
using suite::Raised;

namespace {

using List = core::StringList<String>;

// What a list box shows, as a toolkit's list does: its entries, and a selection that stays on its
// entry by itself.
struct ListShown : List::View {
  std::vector<std::string> entries;
  int selected = -1;
  int selections = 0;  // times told
  // An insert at the selected index pushes the selected entry down as well, hence >= and not >:
  // with entry 2 selected, an insert at 2 moves the selection to 3. With nothing selected, -1
  // stays below every valid index.
  void Inserted(int Index, const String& S) override {
    entries.insert(entries.begin() + Index, Utf8(S));
    if (selected >= Index)
      ++selected;
  }
  // The test is strict here. Deleting the selected entry itself leaves the selection on whatever
  // moved into its place, so this view gets back to -1 only if the model calls Selected(-1).
  void Deleted(int Index) override {
    entries.erase(entries.begin() + Index);
    if (selected > Index)
      --selected;
  }
  void Selected(int Index) override {
    selected = Index;
    ++selections;
  }
};

// Reads through Count and the index operator, as UTF-8, so the model's answers can be compared
// directly with what ListShown stored.
std::vector<std::string> Entries(const List& L) {
  std::vector<std::string> out;
  for (int i = 0; i < L.Count(); ++i)
    out.push_back(Utf8(L[i]));
  return out;
}

// "i2" inserts "new" at 2, "d2" deletes entry 2, "s2" selects entry 2.
void Edit(List& L, const std::string& Edits) {
  for (size_t i = 0; i + 1 < Edits.size(); i += 2) {
    // One character gives the index, so 0 to 9 can be written directly. In ASCII '-' lies three
    // below '0', which makes "s-" a selection of -3, an index before the start.
    const int at = Edits[i + 1] - '0';
    if (Edits[i] == 'i')
      L.Insert(at, "new");
    else if (Edits[i] == 'd')
      L.Delete(at);
    else
      L.SetItemIndex(at);
  }
}

}  // namespace

SUITE_CASE(ListEdits) {
  ListShown shown;
  List list(shown);
  list.Add("a");
  list.Add("c");
  list.Insert(1, "b");
  list.Insert(3, "d");  // at Count: appends
  list.Insert(0, "");
  list.Add("a");
  Check(Entries(list) == std::vector<std::string>{"", "a", "b", "c", "d", "a"}, "entries in order");
  list.Delete(0);
  // The first delete moved everything up by one, so index 4 now names the second "a" and no longer
  // "d".
  list.Delete(4);
  Check(Entries(list) == std::vector<std::string>{"a", "b", "c", "d"}, "entries after deletes");
  Check(shown.entries == Entries(list), "the view shows the entries");
}

SUITE_CASE(ListIndexOutOfBounds) {
  struct Row {
    int count;
    char operation;  // 'r'ead, 'd'elete, 'i'nsert
    int index;
  };
  // The limits differ by operation: reading and deleting need 0 to Count - 1, while inserting also
  // takes Count itself. So index 2 of 2 fails for 'r' and 'd', but the first bad one for 'i' is 3.
  for (const Row& row : std::vector<Row>{{0, 'r', 0},
                                         {2, 'r', -1},
                                         {2, 'r', 2},
                                         {2, 'r', 100},
                                         {0, 'd', 0},
                                         {2, 'd', -1},
                                         {2, 'd', 2},
                                         {2, 'i', -1},
                                         {2, 'i', 3}}) {
    ListShown shown;
    List list(shown);
    for (int i = 0; i < row.count; ++i)
      list.Add(IntToStr(i));
    const std::string what = std::string(1, row.operation) + std::to_string(row.index) + " of " +
                             std::to_string(row.count);
    const std::string error = Raised<EStringListError>([&] {
      if (row.operation == 'r')
        (void)list[row.index];
      else if (row.operation == 'd')
        list.Delete(row.index);
      else
        list.Insert(row.index, "x");
    });
    Check(error == "List index out of bounds (" + std::to_string(row.index) + ")", what);
    // The index has to be checked before the entries or the view are touched; otherwise a refused
    // insert could leave the two with different counts.
    Check(list.Count() == row.count && shown.entries.size() == size_t(row.count),
          what + ": nothing changed");
  }
}

SUITE_CASE(ListSelectionFollowsItsEntry) {
  struct Row {
    const char* name;
    int selected;  // -1: none
    const char* edits;
    int itemIndex;
    const char* entry;  // the selected one's text
  };
  // In "move up", c starts at 2, the insert at 3 leaves it there and deleting 1 brings it to 1. In
  // "nothing comes back", deleting b drops the selection, and the insert and delete at 0 that
  // follow must not revive it.
  for (const Row& row : std::vector<Row>{
           {"insert before", 2, "i0", 3, "c"},
           {"insert at it", 2, "i2", 3, "c"},
           {"insert after", 2, "i3", 2, "c"},
           {"append", 2, "i4", 2, "c"},
           {"delete before", 2, "d0", 1, "c"},
           {"delete after", 2, "d3", 2, "c"},
           {"delete it", 2, "d2", -1, ""},
           {"delete first selected", 0, "d0", -1, ""},
           {"delete last selected", 3, "d3", -1, ""},
           {"nothing comes back", 1, "d1i0d0", -1, ""},
           {"move up", 2, "i3d1", 1, "c"},
           {"move down", 1, "i1d3", 2, "b"},
           {"none selected", -1, "i0d2", -1, ""},
           {"selected past the end", 1, "s9", -1, ""},
           {"selected before the start", 1, "s-", -1, ""},
       }) {
    ListShown shown;
    List list(shown);
    for (const char* s : {"a", "b", "c", "d"})
      list.Add(s);
    if (row.selected >= 0)
      list.SetItemIndex(row.selected);
    Edit(list, row.edits);
    Check(list.ItemIndex() == row.itemIndex, std::string(row.name) + ": ItemIndex");
    // The first operand keeps the list from being read at -1, which would raise an error instead
    // of failing the check.
    Check(row.itemIndex < 0 || Utf8(list[row.itemIndex]) == row.entry,
          std::string(row.name) + ": the selected entry");
    // A view that keeps its selection on its entry shows the model's, told only when it is lost
    // or set.
    Check(shown.selected == row.itemIndex, std::string(row.name) + ": the view's selection");
    Check(shown.entries == Entries(list), std::string(row.name) + ": the view's entries");
  }
}

SUITE_CASE(ListUserSelection) {
  ListShown shown;
  List list(shown);
  list.Add("a");
  list.Add("b");
  list.UserSelected(1);
  // The view made this choice itself, so the model takes it over without calling Selected back,
  // and the count stays 0.
  Check(list.ItemIndex() == 1 && shown.selections == 0, "the user's choice, shown already");
  list.UserSelected(7);
  Check(list.ItemIndex() == -1, "a choice past the end is none");
  list.SetItemIndex(0);
  // A count of 1 also shows that the choice of 7 above, turned into -1, was not sent to the view.
  Check(list.ItemIndex() == 0 && shown.selected == 0 && shown.selections == 1,
        "the program's choice is shown");
}

namespace {

using Grid = core::Grid<String>;

// Writes the calls down as text in the order they come, so one comparison covers which notices
// were sent, their order and their values.
struct GridShown : Grid::View {
  std::vector<std::string> told;
  void Reshaping(const core::GridShape& From, const core::GridShape& To) override {
    told.push_back("reshaping " + Text(From) + " to " + Text(To));
  }
  void Reshaped(const core::GridShape& From, const core::GridShape& To) override {
    told.push_back("reshaped " + Text(From) + " to " + Text(To));
  }
  void CellChanged(int Col, int Row, const String& S) override {
    told.push_back("cell " + std::to_string(Col) + "," + std::to_string(Row) + " " + Utf8(S));
  }
  void RowMarked(int Row) override { told.push_back("mark " + std::to_string(Row)); }
  static std::string Text(const core::GridShape& S) {
    return std::to_string(S.Cols) + "x" + std::to_string(S.Rows) + "/" +
           std::to_string(S.FixedRows);
  }
};

}  // namespace

SUITE_CASE(GridShape) {
  // Each step: an action, then the shape it leaves.
  struct Step {
    char what;  // 'c'ols, 'r'ows, 'f'ixed rows
    int value;
    const char* shape;
    const char* error;  // what it raises, or ""
  };
  const char* fixedError = "Fixed row count must be less than row count";
  GridShown shown;
  Grid grid(shown);
  Check(GridShown::Text(grid.Shape()) == "5x5/1", "five by five with a header");
  // The steps share one grid, so each starts from the shape the one before it left. The fixed rows
  // must stay below the row count: going from 3x3/2 to two rows cuts them to 1, and going to one
  // row cuts them to 0. Growing again does not bring them back, as 3x3/0 shows.
  for (const Step& s : std::vector<Step>{
           {'c', 3, "3x5/1", ""},
           {'r', 2, "3x2/1", ""},
           {'c', 0, "1x2/1", ""},  // at least one column
           {'c', 3, "3x2/1", ""},
           {'r', 1, "3x1/0", ""},  // the header goes with the last row under it
           {'f', 1, "3x1/0", fixedError},
           {'r', 0, "3x1/0", ""},  // at least one row
           {'r', -4, "3x1/0", ""},
           {'r', 3, "3x3/0", ""},
           {'f', 3, "3x3/0", fixedError},
           {'f', 4, "3x3/0", fixedError},
           {'f', -1, "3x3/0", fixedError},
           {'f', 2, "3x3/2", ""},
           {'r', 2, "3x2/1", ""},
       }) {
    const std::string what = std::string(1, s.what) + "=" + std::to_string(s.value);
    const std::string error = Raised<Exception>([&] {
      if (s.what == 'c')
        grid.SetColCount(s.value);
      else if (s.what == 'r')
        grid.SetRowCount(s.value);
      else
        grid.SetFixedRows(s.value);
    });
    Check(error == (*s.error ? s.error : "(nothing raised)"), what + ": " + error);
    // The shape is compared after an error too: a refused fixed row count must leave the grid as
    // it was.
    Check(GridShown::Text(grid.Shape()) == s.shape, what + ": " + GridShown::Text(grid.Shape()));
  }
}

SUITE_CASE(GridCellsKeepTheirPlace) {
  GridShown shown;
  Grid grid(shown);
  core::GridCells<String> cells(grid);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  cells[0][0] = "head";
  cells[2][2] = "corner";
  cells[1][1] = cells[2][2];  // a cell given another's text
  Check(Utf8(String(cells[1][1])) == "corner", "a cell copied");
  grid.SetColCount(4);
  // Texts must stay with their column and row, not with a running number: counted row by row, cell
  // 2,2 is number 8 with three columns but 10 with four.
  Check(Utf8(grid.Cell(0, 0)) == "head" && Utf8(grid.Cell(2, 2)) == "corner" &&
            Utf8(grid.Cell(3, 2)).empty(),
        "a new column is empty, the others stay");
  // Dropping the row has to discard its texts, or "corner" would turn up again when the row
  // returns.
  grid.SetRowCount(2);
  grid.SetRowCount(3);
  Check(Utf8(grid.Cell(2, 2)).empty() && Utf8(grid.Cell(0, 0)) == "head",
        "a row dropped and added again is empty");
  grid.SetColCount(1);
  Check(Utf8(grid.Cell(0, 0)) == "head", "the first column stays");
}

SUITE_CASE(GridIndexOutOfRange) {
  GridShown shown;
  Grid grid(shown);
  grid.SetColCount(3);
  grid.SetRowCount(2);
  struct At {
    int col, row;
  };
  for (const At& at : std::vector<At>{{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {100, 100}}) {
    const std::string where = std::to_string(at.col) + "," + std::to_string(at.row);
    Check(Raised<Exception>([&] { (void)grid.Cell(at.col, at.row); }) == "Grid index out of range",
          "reading " + where);
    Check(
        Raised<Exception>([&] { grid.SetCell(at.col, at.row, "x"); }) == "Grid index out of range",
        "writing " + where);
    // Find answers with a null pointer where Cell raises, so a caller can probe a position without
    // handling an error.
    Check(grid.Find(at.col, at.row) == nullptr, "a view reads nothing at " + where);
  }
}

SUITE_CASE(GridTellsItsView) {
  GridShown shown;
  Grid grid(shown);
  grid.SetRowCount(5);  // no change
  // An untouched cell is empty already, so writing an empty text to it is no change either.
  grid.SetCell(1, 1, "");
  Check(shown.told.empty(), "nothing told of what did not change");
  grid.SetRowCount(7);
  grid.SetCell(1, 0, "h");
  grid.SetCell(1, 0, "h");
  // Both notices of a reshape carry the old and the new shape, so the view can work out at either
  // time what comes or goes. The second, identical SetCell adds nothing.
  Check(shown.told == std::vector<std::string>{"reshaping 5x5/1 to 5x7/1",
                                               "reshaped 5x5/1 to 5x7/1", "cell 1,0 h"},
        "each change told once, before and after");
}

SUITE_CASE(GridRowMarks) {
  GridShown shown;
  Grid grid(shown);
  grid.SetColCount(3);
  grid.SetRowCount(4);
  // Joins colour and description into one text. An unmarked row has clWindow and no description,
  // so its text ends in the blank.
  const auto mark = [&](int Row) {
    return std::to_string(grid.Mark(Row).Color) + " " + Utf8(grid.Mark(Row).Description);
  };
  const std::string none = std::to_string(clWindow) + " ";
  Check(mark(0) == none && mark(3) == none, "rows start unmarked");
  // The two size changes above were recorded as well and would spoil the exact comparison.
  shown.told.clear();
  grid.MarkRow(2, clRed, "tip");
  grid.MarkRow(2, clRed, "tip");  // the same again
  Check(shown.told == std::vector<std::string>{"mark 2"}, "a mark told once");
  Check(mark(2) == std::to_string(clRed) + " tip", "the mark read back");
  grid.SetCell(1, 2, "9");
  Check(mark(2) == std::to_string(clRed) + " tip", "a cell's text keeps its row's mark");
  // Row 3 is the one that shrinking to three rows drops, so its mark must be gone when a fourth
  // row returns. Row 2 stays inside the grid throughout.
  grid.MarkRow(3, TColor(0x00FF00), "");
  grid.SetRowCount(3);
  Check(mark(2) == std::to_string(clRed) + " tip", "a row kept keeps its mark");
  grid.SetRowCount(4);
  Check(mark(3) == none, "a row dropped and added again is unmarked");
  grid.SetColCount(5);
  Check(mark(2) == std::to_string(clRed) + " tip", "a new column leaves the marks");
  // The window colour with no description is the unmarked state. The last record before this call
  // comes from the column change, so "mark 2" at the end can only be its own.
  grid.MarkRow(2, clWindow, "");
  Check(mark(2) == none && shown.told.back() == "mark 2", "a mark taken off, and told");
  for (int row : {-1, 4, 100}) {
    const std::string where = "row " + std::to_string(row);
    Check(Raised<Exception>([&] { grid.MarkRow(row, clRed, "x"); }) == "Grid index out of range",
          "marking " + where);
    Check(Raised<Exception>([&] { (void)grid.Mark(row); }) == "Grid index out of range",
          "reading " + where);
    Check(grid.FindMark(row) == nullptr, "a view reads no mark at " + where);
  }
}

namespace {

// Keeps the last range shown and no history, so a step that shows nothing is compared with the
// text left by an earlier one.
struct SliderShown : core::TrackBarModel::View {
  std::string range;
  int changes = 0;
  void ShowRange(int Low, int High, int At, int Ticks) override {
    range = std::to_string(Low) + ".." + std::to_string(High) + " at " + std::to_string(At) +
            " every " + std::to_string(Ticks);
  }
  void PositionChanged() override { ++changes; }
};

}  // namespace

SUITE_CASE(SliderRange) {
  struct Step {
    char what;  // m'i'n, m'a'x, 'p'osition
    int value;
    const char* range;
    int changes;  // OnChange runs, counted from the start
  };
  SliderShown shown;
  core::TrackBarModel slider(shown);
  Check(slider.Min() == 0 && slider.Max() == 10 && slider.Position() == 0, "0..10 at 0");
  // The limits push each other and the thumb. From 0..10 at 0, a minimum of 500 lifts the maximum
  // and the position to 500, which is one change in all. A maximum of 0 under 2000..2000 pulls
  // both down to 0. A position is clamped before it counts as a change, so -5 at 0 is none.
  for (const Step& s : std::vector<Step>{
           {'i', 500, "500..500 at 500 every 1", 1},  // the maximum and the thumb come along
           {'a', 3000, "500..3000 at 500 every 1", 1},
           {'p', 500, "500..3000 at 500 every 1", 1},  // no change, no OnChange
           {'p', 1500, "500..3000 at 1500 every 1", 2},
           {'p', 4000, "500..3000 at 3000 every 1", 3},  // clamped
           {'p', 3000, "500..3000 at 3000 every 1", 3},
           {'a', 1000, "500..1000 at 1000 every 1", 4},
           {'i', 2000, "2000..2000 at 2000 every 1", 5},
           {'a', 0, "0..0 at 0 every 1", 6},  // the minimum comes down with it
           {'p', -5, "0..0 at 0 every 1", 6},
       }) {
    if (s.what == 'i')
      slider.SetMin(s.value);
    else if (s.what == 'a')
      slider.SetMax(s.value);
    else
      slider.SetPosition(s.value);
    const std::string what = std::string(1, s.what) + "=" + std::to_string(s.value);
    Check(shown.range == s.range, what + ": " + shown.range);
    Check(shown.changes == s.changes, what + ": OnChange " + std::to_string(shown.changes));
  }
  slider.SetFrequency(250);
  slider.SetPageSize(250);
  Check(shown.range == "0..0 at 0 every 250" && slider.PageSize() == 250 && shown.changes == 6,
        "ticks and page size change no position");
}

SUITE_CASE(TimerDropsANestedTick) {
  core::TickGate gate;
  int ran = 0;
  // Starts as true, so only an inner tick that returns false can satisfy the check below.
  bool nested = true;
  Check(gate.Tick([&] {
    ++ran;
    Check(gate.Running(), "running in its handler");
    // The gate is still running the outer handler, so this tick must be dropped and not kept for
    // later: ran is still 1 after the outer tick has ended.
    nested = gate.Tick([&] { ++ran; });
  }),
        "a tick runs its handler");
  Check(ran == 1 && !nested, "a tick during its own handler is dropped");
  Check(!gate.Running() && gate.Tick([&] { ++ran; }) && ran == 2, "the next tick runs");
}

SUITE_CASE(TimerTicksLeaveRoomForOneHandler) {
  // A tick may start one handler short of the deepest, which leaves room for the handler that
  // releases a waiting one; a click may go one deeper.
  std::vector<bool> tickAt(kDeepestHandlers + 1), clickAt(kDeepestHandlers + 1);
  core::TickGate gate;
  // A std::function, because the lambda has to call itself by name. Each level tries a tick and a
  // click at its own depth, then goes one deeper through Dispatch until kDeepestHandlers is
  // reached.
  std::function<void()> nest = [&] {
    const int depth = HandlerDepth();
    // This tick is over before the next Dispatch begins, so a refusal comes from the depth and not
    // from a tick still running.
    tickAt[size_t(depth)] = gate.Tick([] {});
    clickAt[size_t(depth)] = HandlerMayStart();
    if (depth < kDeepestHandlers)
      Dispatch(nest);
  };
  nest();
  // A handler runs one level deeper than where it is started. A tick at kDeepestHandlers - 2
  // therefore lands one short of the limit and is let in; one level further it would land on the
  // limit and is refused, while a click there still passes.
  Check(tickAt[0] && tickAt[kDeepestHandlers - 2] && !tickAt[kDeepestHandlers - 1] &&
            !tickAt[kDeepestHandlers],
        "ticks up to one short of the deepest");
  Check(clickAt[kDeepestHandlers - 1] && !clickAt[kDeepestHandlers], "clicks up to the deepest");
  Check(HandlerDepth() == 0, "every handler returned");
}

namespace {

// A slider of a backend that shows nothing.
struct Slider : TObject, core::TrackBar {
  // TObject comes first among the bases, so it is already built when TrackBar is given the
  // pointer. OnChange later receives that object as its sender.
  Slider() : core::TrackBar(this) {}
  int pageShown = 0;
  void ShowRange(int, int, int, int) override {}
  void ShowPageSize(int Size) override { pageShown = Size; }
};

}  // namespace

// The slider's properties as the window sets them: OnChange runs as a handler, with the slider
// as its sender, once per change of the position.
SUITE_CASE(SliderProperties) {
  Slider slider;
  std::vector<int> seen;
  slider.OnChange = [&](TObject* Sender) {
    Check(Sender == &slider && HandlerDepth() == 1, "run as a handler of the slider");
    seen.push_back(slider.Position);
  };
  // The new minimum lies above both the maximum 10 and the position 0, so the thumb moves to 500
  // and gives the first entry in seen. Setting 500 again adds none, 1500 adds the second and its
  // repetition none.
  slider.Min = 500;
  slider.Max = 3000;
  slider.Position = 500;
  slider.Frequency = 1;
  slider.PageSize = 250;
  slider.Position = 1500;
  slider.Position = 1500;
  Check(seen == std::vector<int>{500, 1500}, "OnChange on each change only");
  Check(slider.Min == 500 && slider.Max == 3000 && slider.Frequency == 1 &&
            slider.PageSize == 250 && slider.pageShown == 250,
        "the properties read back");
}
