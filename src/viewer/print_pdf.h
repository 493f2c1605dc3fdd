#pragma once

#include <QStringList>
#include <optional>

namespace spravka {

// "spravka --print-pdf OUT.pdf [--topic N] [BOOK]": the print command's own
// path into a PDF file, with no window shown. Nothing when the arguments ask
// for something else; otherwise the exit status: 0 when the file was
// written, 1 with a message on standard error. Topic N is a topic index of
// the contents; without one, the first topic that is a page. BOOK is read
// as the viewer reads its argument (the book beside the executable without one).
std::optional<int> PrintPdfCommand(const QStringList& arguments);

}  // namespace spravka
