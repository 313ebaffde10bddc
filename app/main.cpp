#include "Form1.h"

int main(int argc, char* argv[]) {
  TApplication app(argc, argv);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  delete Form1;
  return 0;
}
