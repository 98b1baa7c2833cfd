#pragma once

// The runner's arguments for the application code, with the command-line
// splitter and the UTF-8 converter injected.

#include <string>
#include <vector>

namespace runner_core {

// `split()` gives {argv, argc} with argv null on failure; `toUtf8(arg)`
// converts one argument ("" when it is not valid UTF-16); `release(argv)`
// frees the split array. Gives every argument after the program name in
// order; an argument that cannot be converted keeps its place as "".
template <class Split, class Convert, class Release>
std::vector<std::string> argumentsAfterProgram(Split split, Convert toUtf8, Release release) {
  const auto [argv, argc] = split();
  std::vector<std::string> arguments;
  if (argv == nullptr) return arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(toUtf8(argv[i]));
  release(argv);
  return arguments;
}

}  // namespace runner_core
