#pragma once

#include <QString>
#include <filesystem>

namespace spravka {

// `spravka --print-pdf OUT --topic N BOOK`: prints topic N's page of the book
// to the PDF file OUT without showing a window; the process's exit status.
int PrintTopicToPdf(const std::filesystem::path& book, int topic, const QString& out);

}  // namespace spravka
