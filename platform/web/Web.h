#pragma once

// The page's side of the backend (page/, through library.js). Every control is known to the
// page by a number; the page gives back events for those numbers from its one queue. A text from
// the user crosses whole, both ways, as UTF-16 units and their number: no NUL ends it and no half
// of a surrogate pair is taken for anything else.

#include <string>

#include "Classes.h"
#include "SysUtils.h"

extern "C" {
// Takes the next event from the queue: its kind (0 if the queue is empty); `out` gets the
// control's number and up to three values.
int mm_next_event(int* out);
// Sleeps until an event is queued or `ms` have passed (for ever if `ms` is negative).
void mm_wait(int ms);
// Gives up the processor once, for as short a time as the browser allows.
void mm_yield();
// Sleeps `ms` whatever arrives meanwhile.
void mm_sleep(int ms);
double mm_now();

void mm_create(int id, const char* kind, int parent, const char* name);
void mm_set_name(int id, const char* name);
void mm_bounds(int id, int left, int top, int width, int height);
void mm_set_text(int id, const char16_t* text, int length);
// `length` gets the text's length; to be freed.
char16_t* mm_get_text(int id, int* length);
void mm_font(int id, int pixels, int bold);
void mm_color(int id, const char* background, const char* text);
void mm_enabled(int id, int on);
void mm_checked(int id, int on);
void mm_visible(int id, int on);
void mm_blocked(int id, int on);
void mm_accessible_name(int id, const char16_t* text, int length);
void mm_accessible_description(int id, const char16_t* text, int length);
// How the label's text lies in its box, as CSS flex alignment across and down.
void mm_align(int id, const char* horizontal, const char* vertical);
void mm_word_wrap(int id, int on);
void mm_auto_size(int id, int on);
void mm_focus_control(int label, int control);
void mm_tab_order(const int* ids, int count);
void mm_focus(int id);
int mm_focused();
// When the focus last moved (on mm_now's clock; negative if never), and the length of the name of
// what took it.
double mm_focus_moved_at();
int mm_focus_name_length();
void mm_select_all(int id);
// `tip`: the entry's tooltip when the list cuts it; empty for its own text.
void mm_list_insert(int id, int index, const char16_t* text, int length, const char16_t* tip,
                    int tipLength);
void mm_list_delete(int id, int index);
void mm_list_select(int id, int index);
void mm_range(int id, int min, int max, int position, int frequency);
void mm_grid_shape(int id, int cols, int rows, int fixed);
void mm_grid_cell(int id, int col, int row, const char16_t* text, int length);
// A row's cells in `background` behind `text` (both empty for no mark), told `description`.
void mm_grid_mark(int id, int row, const char* background, const char* text,
                  const char16_t* description, int length);
void mm_timer(int id, int on, int interval);
// Holds back a timer's ticks while its handler runs, or lets them come again.
void mm_hold_timer(int id, int on);
int mm_message_box(const char16_t* title, int titleLength, const char16_t* text, int length,
                   int error);
// The page's address's query, as the browser decodes it: how many parameters it has; the name of
// the one at `Index`; how many parts its value has between the commas it holds as typed (-1 for a
// parameter with no value); and part `Part` of it. Each text is new, and the caller frees it
// (TakeText).
int mm_query_count();
char16_t* mm_query_name(int Index, int* length);
int mm_query_parts(int Index);
char16_t* mm_query_part(int Index, int Part, int* length);
// Scales the whole page, the window and its message boxes, to `percent` of its size.
void mm_zoom(int percent);
// The text in upper case, as the browser has it; a new text the caller frees (TakeText).
char16_t* mm_upper(const char16_t* text, int length, int* upperLength);
void mm_end();
}

namespace web {

// What the queue gives back, as page/queue.js numbers it.
enum class EventKind { None, Click, Change, Select, Move, Key, Tick, Close, Dialog, Enter };
struct Event {
  EventKind kind = EventKind::None;
  int id = 0;
  int a = 0, b = 0, c = 0;
};

// The key codes the controls answer to.
enum Key {
  kPageUp = 33,
  kPageDown = 34,
  kEnd = 35,
  kHome = 36,
  kLeft = 37,
  kUp = 38,
  kRight = 39,
  kDown = 40,
};

class Receiver {
 public:
  virtual ~Receiver() = default;
  virtual void Receive(const Event& e) = 0;
};

// Numbers a new receiver of events; Forget before it goes.
int Register(Receiver* r);
void Forget(int id);
Receiver* Find(int id);
// Hands the event to its receiver, if it still exists.
void Deliver(const Event& e);
bool NextEvent(Event& e);

// The keys held down, as the page reports them: 1 Shift, 2 Ctrl, 4 Alt.
TShiftState ShiftState(int Mask);

// A text the page gave, taken over and freed.
String TakeText(char16_t* text, int length);

}  // namespace web
