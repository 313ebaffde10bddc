// The page's entry: the same start as the desktop program's, with the options read from the
// page's address instead of a command line.
#include <string>

#include "Form1.h"
#include "Web.h"

namespace {

// "?pace=500&n=4,9,1": the slider's position and the numbers to start with, each added as if
// typed and added with NAPLŇ.
void ApplyQuery(TForm1& form, const std::string& query) {
  auto decode = [](const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') {
        out += ' ';
      } else if (s[i] == '%' && i + 2 < s.size()) {
        out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        out += s[i];
      }
    }
    return out;
  };
  size_t at = query.empty() || query[0] != '?' ? 0 : 1;
  while (at < query.size()) {
    size_t end = query.find('&', at);
    if (end == std::string::npos)
      end = query.size();
    const std::string pair = query.substr(at, end - at);
    at = end + 1;
    const size_t eq = pair.find('=');
    const std::string key = pair.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
    if (key == "n") {
      const String typed = form.Edit1->Text;
      size_t from = 0;
      for (;;) {
        const size_t comma = value.find(',', from);
        form.Edit1->Text = FromUtf8(decode(value.substr(from, comma - from)));
        form.Button1Click(form.Button1);
        if (comma == std::string::npos)
          break;
        from = comma + 1;
      }
      form.Edit1->Text = typed;
    } else if (key == "pace") {
      form.TrackBar1->Position = std::stoi(value);
    }
  }
}

}  // namespace

int main() {
  TApplication app;
  Application->Initialize();
  Application->CreateForm(Form1);
  ApplyQuery(*Form1, web::TakeText(mm_query()));
  Application->Run();
  delete Form1;
  mm_end();
  return 0;
}
