#include "app/print_to_pdf.h"

#include <cstdio>

namespace spravka {

// Until the page view can print a page without a window.
int PrintTopicToPdf(const std::filesystem::path&, int, const QString&) {
  std::fputs("spravka: --print-pdf: not available\n", stderr);
  return 1;
}

}  // namespace spravka
