// Selecting a line of the full-text results for Back and Forward.
#include "app/Unit1.h"

namespace spravka {

// Placeholder until the results list exists: no topic is among the results.
void TForm1::SelectSearchResult(int) {}

}  // namespace spravka
