// The page's entry: the same start as the desktop program's, with the options read from the
// page's address (?pace=500&n=4,9,1) instead of a command line.
#include "Form1.h"
#include "Options.h"
#include "Web.h"

namespace {

// As the command line's options are given: the page scaled, each number typed into the field and
// added with NAPLŇ, the field keeping its own text; then the slider set.
void ApplyQuery(TForm1& Form, const options::Options& Options) {
  if (Options.zoom)
    mm_zoom(*Options.zoom);
  const String typed = Form.Edit1->Text;
  for (const std::u16string& number : Options.numbers) {
    Form.Edit1->Text = String(number);
    Form.Button1Click(Form.Button1);
  }
  Form.Edit1->Text = typed;
  if (Options.pace)
    Form.TrackBar1->Position = *Options.pace;
}

}  // namespace

int main() {
  TApplication app;
  Application->Initialize();
  Application->CreateForm(Form1);
  int length = 0;
  char16_t* units = mm_query(&length);
  const options::Options query = options::ReadQuery(web::TakeText(units, length).view());
  if (query.error.empty()) {
    ApplyQuery(*Form1, query);
  } else {
    // Where the desktop program would refuse to start, the page says why over the window and
    // starts without the address's options: closing the box must not leave an empty page.
    Form1->Visible = true;
    Application->MessageBox(String(query.error), Application->Title, 0);
  }
  Application->Run();
  delete Form1;
  mm_end();
  return 0;
}
