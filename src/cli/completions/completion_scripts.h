#pragma once

#include <iosfwd>

namespace spravka::cli {

// Shell completions for spravka-cli, one file each, written from the same table of commands
// and options its help and its parser are made of, so that they cannot drift.
void WriteBashCompletion(std::ostream& out);
void WriteZshCompletion(std::ostream& out);
void WriteFishCompletion(std::ostream& out);

}  // namespace spravka::cli
