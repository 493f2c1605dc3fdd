// Selecting a line of the crossword results for Back and Forward.
#include "app/Unit1.h"

namespace spravka {

// Placeholder until the crossword list exists: no word is among the results.
void TForm1::SelectCrossResult(int) {}

}  // namespace spravka
