#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <memory>

#include "core/text/text_match.h"

namespace spravka {

class FormsQuery;
class PageView;

// Finds a text in the page on screen, one occurrence per call, each call
// going on from the occurrence found last (the bookmark). Every navigation
// of the view empties the bookmark, so a find in the next page starts at its
// top (or, upward, its end). The only place the find reaches into the view.
class PageFinder final : public QObject {
  Q_OBJECT

 public:
  enum class Result {
    NoPage,    // nothing is shown yet: nothing changed
    Found,     // the occurrence is selected and scrolled into view
    NotFound,  // no further occurrence: the selection is gone, the next find starts afresh
    Pending,   // the page has just opened: the find runs once its text is in and reports through finishedLate
  };

  explicit PageFinder(PageView& view, QObject* parent = nullptr);
  Q_DISABLE_COPY_MOVE(PageFinder)

  // The next occurrence past the bookmark, scrolled into view clear of
  // `covered` (global coordinates; empty when nothing covers the view).
  // With forms, any form of the text's words (the word-forms mode).
  Result FindNext(const QString& text, const TextFindOptions& options, const QRect& covered = {},
                  const std::shared_ptr<const FormsQuery>& forms = nullptr);
  // The first occurrence from the top of the page, any case, on the top line
  // of the view; the next FindNext goes on from it.
  Result Locate(const QString& text);

  // How many times FindNext would find the text going down the whole page
  // (each occurrence past the one before); -1 while the page or its text is
  // not there. Nothing on the page changes. With forms, as FindNext counts them.
  int CountInPage(const QString& text, const TextFindOptions& options,
                  const std::shared_ptr<const FormsQuery>& forms = nullptr) const;

  // The occurrence found last; empty when the next find covers the whole page.
  const TextBookmark& Bookmark() const { return bookmark_; }
  void ClearBookmark() { bookmark_.clear(); }

 Q_SIGNALS:
  // The result of a FindNext that waited for the page's text.
  void finishedLate(PageFinder::Result result);

 private:
  enum class Reveal { TopLine, ClearOfCover };
  Result Find(const QString& text, const TextFindOptions& options, Reveal reveal, const QRect& covered,
              const std::shared_ptr<const FormsQuery>& forms = nullptr);

  PageView& view_;
  TextBookmark bookmark_;
};

}  // namespace spravka
