#include <QByteArray>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <optional>
#include <vector>

#include "CommandLine.h"
#include "Form1.h"

int main(int argc, char* argv[]) {
  // Read before the toolkit starts, so that --help, --version and a mistyped option need no
  // display.
  // Arguments in the character set the locale gives, as a terminal typed them (the toolkit's
  // own decoding takes every locale for UTF-8).
  std::setlocale(LC_ALL, "");
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << FromLocale(argv[i]);
  const CommandLine commandLine = ReadCommandLine(arguments);
  if (commandLine.ends)
    return Finish(commandLine);

  // The toolkit sees only its own options; it keeps argc and argv for as long as it lives.
  std::vector<QByteArray> toolkitBytes = {QByteArray(argv[0])};
  for (const QString& a : commandLine.options.toolkitArguments)
    toolkitBytes.push_back(ToLocale(a));
  std::vector<char*> toolkitArgv;
  for (QByteArray& b : toolkitBytes)
    toolkitArgv.push_back(b.data());
  toolkitArgv.push_back(nullptr);
  int toolkitArgc = int(toolkitBytes.size());

  ApplyZoom(commandLine.options);
  std::optional<TApplication> app;
  {
    PlatformStartGuard guard(commandLine);
    app.emplace(toolkitArgc, toolkitArgv.data());
  }
  Application->Initialize();
  Application->CreateForm(Form1);
  ApplyStartOptions(*Form1, commandLine.options);
  Application->Run();
  delete Form1;
  return 0;
}
