// The page's entry: the same start as the desktop program's, with the options read from the
// page's address (?pace=500&n=4,9,1) instead of a command line.
#include <vector>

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
  if (Options.predict)
    Form.CheckBox1->Checked = true;
}

// The address's parameters as the browser decodes them.
std::vector<options::QueryParameter> QueryParameters() {
  std::vector<options::QueryParameter> parameters(static_cast<std::size_t>(mm_query_count()));
  for (int i = 0; i < static_cast<int>(parameters.size()); ++i) {
    options::QueryParameter& p = parameters[static_cast<std::size_t>(i)];
    int length = 0;
    char16_t* name = mm_query_name(i, &length);
    p.name = web::TakeText(name, length).units();
    const int parts = mm_query_parts(i);
    if (parts < 0)
      continue;
    p.parts.emplace();
    for (int j = 0; j < parts; ++j) {
      char16_t* part = mm_query_part(i, j, &length);
      p.parts->push_back(web::TakeText(part, length).units());
    }
  }
  return parameters;
}

}  // namespace

int main() {
  TApplication app;
  Application->Initialize();
  Application->CreateForm(Form1);
  const options::Options query = options::ReadQuery(QueryParameters());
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
