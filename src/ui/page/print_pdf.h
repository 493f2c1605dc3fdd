#pragma once

#include <QString>
#include <filesystem>

namespace spravka {

class BookWebProfile;

// `spravka --print-pdf OUT.pdf [--topic N] [BOOK]`: the print command's own
// path into a PDF file, with no window shown. Topic N is a topic index of the
// contents. Returns the process's exit status: 0 when the file was written,
// 1 with a message on standard error.
int PrintTopicToPdf(BookWebProfile& profile, const std::filesystem::path& bookDir, int topic, const QString& out);

}  // namespace spravka
