#include "ui/find/page_finder.h"

#include <optional>

#include "ui/common/text_convert.h"
#include "ui/find/find_range.h"
#include "ui/page/page_view.h"
#include "ui/page/text_range.h"

namespace spravka {

PageFinder::PageFinder(PageView& view, QObject* parent) : QObject(parent), view_(view) {
  // A find in the next page starts from its beginning (or end).
  connect(&view_, &PageView::BeforeNavigate2, this, [this] { ClearBookmark(); });
}

PageFinder::Result PageFinder::FindNext(const QString& text, const TextFindOptions& options, const QRect& covered,
                                        const std::shared_ptr<const FormsQuery>& forms) {
  return Find(text, options, Reveal::ClearOfCover, covered, forms);
}

PageFinder::Result PageFinder::Locate(const QString& text) {
  ClearBookmark();  // from the top of the page, whatever a find left
  return Find(text, TextFindOptions{}, Reveal::TopLine, {});
}

PageFinder::Result PageFinder::Find(const QString& text, const TextFindOptions& options, Reveal reveal,
                                    const QRect& covered, const std::shared_ptr<const FormsQuery>& forms) {
  std::optional<TextRange> range = PageBodyRange(&view_);
  if (!range) return Result::NoPage;
  if (!view_.TextReady()) {
    view_.WhenTextReady([this, text, options, reveal, covered, forms] {
      const Result result = Find(text, options, reveal, covered, forms);
      if (reveal == Reveal::ClearOfCover) Q_EMIT finishedLate(result);  // a locate tells nobody
    });
    return Result::Pending;
  }
  if (!bookmark_.isEmpty()) NarrowPastBookmark(*range, bookmark_, options.backward);

  // A character the book's code page cannot hold matches nothing.
  const bool bookText = ToCp1251(text).has_value();
  const bool found = bookText && (forms ? range->FindForms(forms, options.backward) : range->FindText(text, options));
  if (!found) {
    view_.ClearSelection();
    bookmark_.clear();
    return Result::NotFound;
  }
  if (reveal == Reveal::TopLine) {
    // The hit goes to the top of the view, the text after it below.
    range->ScrollIntoView(&view_);
  } else {
    int coveredBottom = 0;
    const QRect shown(view_.mapToGlobal(QPoint(0, 0)), view_.size());
    if (!covered.isEmpty() && covered.intersects(shown)) coveredBottom = shown.bottom() - covered.top() + 1;
    view_.ScrollTo(range->GetBookmark(), false, coveredBottom);
  }
  range->Select(&view_);
  bookmark_ = range->GetBookmark();
  return Result::Found;
}

int PageFinder::CountInPage(const QString& text, const TextFindOptions& options,
                            const std::shared_ptr<const FormsQuery>& forms) const {
  std::optional<TextRange> range = PageBodyRange(&view_);
  if (!range || !view_.TextReady()) return -1;
  if (text.isEmpty() || !ToCp1251(text).has_value()) return 0;
  TextFindOptions forward = options;
  forward.backward = false;
  int count = 0;
  while (forms ? range->FindForms(forms, false) : range->FindText(text, forward)) {
    ++count;
    NarrowPastOccurrence(*range, range->Duplicate(), false);  // as the next "Найти" goes on
  }
  return count;
}

}  // namespace spravka
