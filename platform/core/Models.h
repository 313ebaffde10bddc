#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "Classes.h"
#include "Colors.h"
#include "Dispatch.h"
#include "Errors.h"
#include "Property.h"

// The state and rules of the controls, written once for every backend. A backend's control holds
// its model and is its View: it shows what the model tells it and hands the user's input to the
// model. `Text` is the backend's String.
namespace core {

// The entries of a list box and its selection, which stays with its entry across inserts and
// deletes and is lost with it.
template <class Text>
class StringList {
 public:
  class View {
   public:
    virtual void Inserted(int Index, const Text& S) = 0;
    virtual void Deleted(int Index) = 0;
    // The selected entry, or -1 for none.
    virtual void Selected(int Index) = 0;

   protected:
    virtual ~View() = default;
  };
  explicit StringList(View& Shown) : view_(Shown) {}
  StringList(const StringList&) = delete;
  StringList& operator=(const StringList&) = delete;

  void Add(const Text& S) { Insert(Count(), S); }
  void Insert(int Index, const Text& S) {
    if (Index < 0 || Index > Count())
      Raise(ErrorKind::StringList, ListIndexError(Index));
    items_.insert(items_.begin() + Index, S);
    view_.Inserted(Index, S);
    if (selected_ >= Index)
      ++selected_;
  }
  void Delete(int Index) {
    Check(Index);
    items_.erase(items_.begin() + Index);
    view_.Deleted(Index);
    if (selected_ == Index)
      SetItemIndex(-1);
    else if (selected_ > Index)
      --selected_;
  }
  const Text& operator[](int Index) const {
    Check(Index);
    return items_[static_cast<std::size_t>(Index)];
  }
  int Count() const { return static_cast<int>(items_.size()); }

  int ItemIndex() const { return selected_; }
  // An index out of range selects nothing.
  void SetItemIndex(int Index) {
    selected_ = Index >= 0 && Index < Count() ? Index : -1;
    view_.Selected(selected_);
  }
  // The user selected in the view, which already shows it.
  void UserSelected(int Index) { selected_ = Index >= 0 && Index < Count() ? Index : -1; }

 private:
  void Check(int Index) const {
    if (Index < 0 || Index >= Count())
      Raise(ErrorKind::StringList, ListIndexError(Index));
  }
  View& view_;
  std::vector<Text> items_;
  int selected_ = -1;
};

// A grid's size, of which the first FixedRows rows are its header.
struct GridShape {
  int Cols, Rows, FixedRows;
  bool operator==(const GridShape& o) const {
    return Cols == o.Cols && Rows == o.Rows && FixedRows == o.FixedRows;
  }
  bool operator!=(const GridShape& o) const { return !(*this == o); }
};

// A row's mark: the background of its cells and what assistive technology is told of each.
// clWindow and no description is no mark.
template <class Text>
struct RowMark {
  TColor Color = clWindow;
  Text Description;
  bool operator==(const RowMark& o) const {
    return Color == o.Color && Description == o.Description;
  }
  bool operator!=(const RowMark& o) const { return !(*this == o); }
};

// The cells of a grid: at least one column and one row, fewer fixed rows than rows. Marks belong
// to rows: a row dropped loses its mark, a row added comes unmarked, and a cell's text leaves it.
template <class Text>
class Grid {
 public:
  class View {
   public:
    // Told before and after the cells take their new shape.
    virtual void Reshaping(const GridShape& From, const GridShape& To) = 0;
    virtual void Reshaped(const GridShape& From, const GridShape& To) = 0;
    // A cell was given a different text.
    virtual void CellChanged(int Col, int Row, const Text& S) = 0;
    // A row was given a different mark (not told for rows dropped or added).
    virtual void RowMarked(int Row) = 0;

   protected:
    virtual ~View() = default;
  };
  explicit Grid(View& Shown) : view_(Shown) {}
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  const GridShape& Shape() const { return shape_; }
  void SetColCount(int Cols) { Reshape({std::max(Cols, 1), shape_.Rows, shape_.FixedRows}); }
  // Fewer rows than there are fixed ones also take the fixed rows down.
  void SetRowCount(int Rows) {
    Rows = std::max(Rows, 1);
    Reshape({shape_.Cols, Rows, std::min(shape_.FixedRows, Rows - 1)});
  }
  void SetFixedRows(int Fixed) {
    if (Fixed < 0 || Fixed >= shape_.Rows)
      Raise(ErrorKind::General, kFixedRowsError);
    Reshape({shape_.Cols, shape_.Rows, Fixed});
  }

  // The program's own reads and writes: a cell out of range is an error.
  const Text& Cell(int Col, int Row) const {
    if (const Text* cell = Find(Col, Row))
      return *cell;
    Raise(ErrorKind::General, kGridIndexError);
  }
  void SetCell(int Col, int Row, const Text& S) {
    Cell(Col, Row);
    Text& cell = cells_[Offset(Col, Row)];
    if (cell == S)
      return;
    cell = S;
    view_.CellChanged(Col, Row, S);
  }
  // What a view reads while it paints, outside any handler: nothing for a cell out of range.
  const Text* Find(int Col, int Row) const noexcept {
    if (Col < 0 || Col >= shape_.Cols || Row < 0 || Row >= shape_.Rows)
      return nullptr;
    return &cells_[Offset(Col, Row)];
  }

  // A row out of range is an error, as for a cell.
  void MarkRow(int Row, TColor Color, const Text& Description) {
    CheckRow(Row);
    RowMark<Text>& mark = marks_[static_cast<std::size_t>(Row)];
    const RowMark<Text> wanted{Color, Description};
    if (mark == wanted)
      return;
    mark = wanted;
    view_.RowMarked(Row);
  }
  const RowMark<Text>& Mark(int Row) const {
    CheckRow(Row);
    return marks_[static_cast<std::size_t>(Row)];
  }
  // What a view reads while it paints: nothing for a row out of range.
  const RowMark<Text>* FindMark(int Row) const noexcept {
    if (Row < 0 || Row >= shape_.Rows)
      return nullptr;
    return &marks_[static_cast<std::size_t>(Row)];
  }

 private:
  void CheckRow(int Row) const {
    if (Row < 0 || Row >= shape_.Rows)
      Raise(ErrorKind::General, kGridIndexError);
  }
  std::size_t Offset(int Col, int Row) const {
    return static_cast<std::size_t>(Row) * static_cast<std::size_t>(shape_.Cols) +
           static_cast<std::size_t>(Col);
  }
  void Reshape(const GridShape& To) {
    if (To == shape_)
      return;
    const GridShape from = shape_;
    view_.Reshaping(from, To);
    const auto size = static_cast<std::size_t>(To.Rows) * static_cast<std::size_t>(To.Cols);
    if (To.Cols == from.Cols) {
      // Rows added or dropped at the end keep the others where they are.
      cells_.resize(size);
    } else {
      std::vector<Text> cells(size);
      for (int r = 0; r < std::min(from.Rows, To.Rows); ++r)
        for (int c = 0; c < std::min(from.Cols, To.Cols); ++c)
          cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(To.Cols) +
                static_cast<std::size_t>(c)] = cells_[Offset(c, r)];
      cells_.swap(cells);
    }
    marks_.resize(static_cast<std::size_t>(To.Rows));
    shape_ = To;
    view_.Reshaped(from, To);
  }
  View& view_;
  GridShape shape_ = {5, 5, 1};
  std::vector<Text> cells_ = std::vector<Text>(25);  // row-major
  std::vector<RowMark<Text>> marks_ = std::vector<RowMark<Text>>(5);
};

// `Cells[Col][Row]` of a grid, the header row included.
template <class Text>
class GridCells {
 public:
  class Cell {
   public:
    Cell(Grid<Text>& G, int C, int R) : grid_(G), col_(C), row_(R) {}
    Cell& operator=(const Text& S) {
      grid_.SetCell(col_, row_, S);
      return *this;
    }
    // One cell given another's text.
    Cell& operator=(const Cell& Other) { return *this = Text(Other); }
    operator Text() const { return grid_.Cell(col_, row_); }

   private:
    Grid<Text>& grid_;
    int col_, row_;
  };
  class Column {
   public:
    Column(Grid<Text>& G, int C) : grid_(G), col_(C) {}
    Cell operator[](int Row) const { return Cell(grid_, col_, Row); }

   private:
    Grid<Text>& grid_;
    int col_;
  };
  explicit GridCells(Grid<Text>& G) : grid_(G) {}
  Column operator[](int Col) const { return Column(grid_, Col); }

 private:
  Grid<Text>& grid_;
};

// A slider's range and the thumb's position in it, which each change of the range keeps inside.
class TrackBarModel {
 public:
  class View {
   public:
    virtual void ShowRange(int Low, int High, int At, int Ticks) = 0;
    // The position changed, by the user or the program: OnChange runs.
    virtual void PositionChanged() = 0;

   protected:
    virtual ~View() = default;
  };
  explicit TrackBarModel(View& Shown) : view_(Shown) {}
  TrackBarModel(const TrackBarModel&) = delete;
  TrackBarModel& operator=(const TrackBarModel&) = delete;

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  int Frequency() const { return frequency_; }
  int PageSize() const { return pageSize_; }
  // A minimum above the maximum takes the maximum along, and the other way round.
  void SetMin(int V) { Update(V, std::max(V, max_), position_); }
  void SetMax(int V) { Update(std::min(min_, V), V, position_); }
  void SetPosition(int V) { Update(min_, max_, V); }
  void SetFrequency(int V) {
    frequency_ = V;
    view_.ShowRange(min_, max_, position_, frequency_);
  }
  void SetPageSize(int V) { pageSize_ = V; }

 private:
  void Update(int Min, int Max, int Position) {
    const int old = position_;
    min_ = Min;
    max_ = Max;
    position_ = std::clamp(Position, min_, max_);
    view_.ShowRange(min_, max_, position_, frequency_);
    if (position_ != old)
      view_.PositionChanged();
  }
  View& view_;
  int min_ = 0, max_ = 10, position_ = 0, frequency_ = 1, pageSize_ = 1;
};

// A slider as the window's code uses it: its properties over its model. A backend's slider derives
// from it and shows the range (ShowRange) and the page size; each change of the position runs
// OnChange with `Sender`, the backend's control.
class TrackBar : protected TrackBarModel::View {
 public:
  explicit TrackBar(TObject* Sender) : sender_(Sender) {}

  // The range the thumb moves in.
  Property<int> Min{[this] { return model_.Min(); }, [this](int v) { model_.SetMin(v); }};
  Property<int> Max{[this] { return model_.Max(); }, [this](int v) { model_.SetMax(v); }};
  // Where the thumb stands; each change of it, by the user or the program, runs OnChange.
  Property<int> Position{[this] { return model_.Position(); },
                         [this](int v) { model_.SetPosition(v); }};
  // The distance between two tick marks.
  Property<int> Frequency{[this] { return model_.Frequency(); },
                          [this](int v) { model_.SetFrequency(v); }};
  // How far Page Up and Page Down move the thumb.
  Property<int> PageSize{[this] { return model_.PageSize(); },
                         [this](int v) {
                           model_.SetPageSize(v);
                           ShowPageSize(v);
                         }};
  TNotifyEvent OnChange;

 protected:
  virtual void ShowPageSize(int) {}
  TrackBarModel model_{*this};

 private:
  void PositionChanged() override {
    if (OnChange)
      Dispatch([this] { OnChange(sender_); });
  }
  TObject* sender_;
};

// A timer's ticks: a tick that falls while the handler of the previous one is still running is
// dropped, so a handler that waits for events cannot nest itself without end; so is one that
// would nest deeper than handlers may (TickMayStart).
class TickGate {
 public:
  // Runs Handler for a tick unless that rule drops it; whether it ran.
  bool Tick(const std::function<void()>& Handler);
  bool Running() const { return running_; }

 private:
  bool running_ = false;
};

}  // namespace core
