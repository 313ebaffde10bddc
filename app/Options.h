#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the program is asked to start with, read from a command line or from a web page's query,
// without any toolkit: the same rules and the same messages for every backend.
namespace options {

// How far --zoom may scale the window, in percent of its own size.
constexpr int kZoomLeast = 100;
constexpr int kZoomMost = 400;

// Another program's options that a command line may hold beside ours (a toolkit's): recognised
// only so that they are taken neither for ours nor for numbers, and handed on as typed.
struct PassThrough {
  std::vector<std::u16string> withValue;  // "-name VALUE"
  std::vector<std::u16string> flags;      // "-name"
  std::vector<std::u16string> joined;     // "-name=VALUE", given as "name="
  std::u16string help;                    // a paragraph for --help that names some of them
};

// One of those options: its name, and its value if it has one.
struct PassedOption {
  std::u16string name;
  std::optional<std::u16string> value;
};

struct Options {
  std::vector<std::u16string> numbers;   // list entries, in order, unchecked
  std::optional<int> pace;               // slider position, within the range of Pace.h
  std::optional<int> zoom;               // the window's size in percent, kZoomLeast to kZoomMost
  bool predict = false;                  // "Tipovanie A/N" checked at start
  bool help = false;                     // asked for the usage text
  bool version = false;                  // asked for the version
  std::u16string error;                  // what is wrong, without the program's name; or empty
  std::vector<std::u16string> passedOn;  // the PassThrough options as typed, with their values
  std::vector<PassedOption> passed;      // the same, read
};

// `Arguments` without the program's name, which `Program` gives for the messages. A word that
// starts with a dash and a digit (-3) is a number; everything after "--" is a number; "--name"
// and "-name" are the same option, and "--name=VALUE" gives its value.
Options ReadArguments(const std::vector<std::u16string>& Arguments, const std::u16string& Program,
                      const PassThrough& Others = {});

// One parameter of a web page's query, as the browser decodes it (percent escapes, '+' for a
// blank): its name and, unless it has none, its value in the parts between the commas it holds
// as typed, each decoded on its own, so that an escaped comma stays inside its part.
struct QueryParameter {
  std::u16string name;
  std::optional<std::vector<std::u16string>> parts;
};

// A web page's query, as in "?pace=500&n=4,9,1": `pace` as --pace and `zoom` as --zoom (their
// parts joined again), `predict=1` as --predict (0 leaves it off), `n` a comma-separated list of
// entries (several n add to it); other names are left alone, since links pick up parameters of
// their own on their way.
Options ReadQuery(const std::vector<QueryParameter>& Query);

std::u16string HelpText(const std::u16string& Program, const std::u16string& OthersHelp);
std::u16string VersionText(const std::u16string& Program);

}  // namespace options
