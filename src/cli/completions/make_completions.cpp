// Writes spravka-cli's shell completions into a folder, at build time:
//   make_completions DIR  ->  DIR/spravka-cli (bash), DIR/_spravka-cli (zsh),
//                             DIR/spravka-cli.fish
#include <fstream>
#include <iostream>
#include <string>

#include "cli/completions/completion_scripts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_completions DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  // The shells find a completion by its file name: bash-completion by the command's own name, zsh
  // by that name after an underscore, fish by the name with .fish.
  const struct {
    const char* name;
    void (*write)(std::ostream&);
  } scripts[] = {{"spravka-cli", spravka::cli::WriteBashCompletion},
                 {"_spravka-cli", spravka::cli::WriteZshCompletion},
                 {"spravka-cli.fish", spravka::cli::WriteFishCompletion}};
  for (const auto& script : scripts) {
    const std::string path = dir + "/" + script.name;
    std::ofstream out(path);
    script.write(out);
    // Closed before the test, because buffered text may fail to reach the disk only now. A file
    // that could not be opened is caught by the same test, as writing to a failed stream does
    // nothing.
    out.close();
    if (!out) {
      std::cerr << "make_completions: cannot write " << path << '\n';
      return 1;
    }
  }
  return 0;
}
