// The nesting limits of the page view: any page comes out within them, so
// that a second pass changes nothing, at the usual limits and at small ones.
#include "fuzz_check.h"
#include "viewer/page_nesting.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spravka;
  const std::string_view html = fuzz::AsText(data, size);
  for (const NestingLimits& limits : {NestingLimits{}, NestingLimits{.tables = 1, .blocks = 3, .inlines = 2, .listItems = 2}}) {
    const auto limited = LimitNesting(html, limits);
    if (!limited) continue;
    const auto again = LimitNesting(*limited, limits);
    FUZZ_CHECK(!again.has_value());
  }
  return 0;
}
