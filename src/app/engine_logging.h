#pragma once

namespace spravka {

// The page engine describes its setup in about twenty lines of information
// at every start; those are hidden. Its warnings and errors still show, and
// QT_LOGGING_RULES (read after these rules) can bring the information back.
void QuietEngineInformation();

}  // namespace spravka
