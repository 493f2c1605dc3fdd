#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace spravka {

// An article line longer than this is shown as several blocks of the view,
// broken after a space where one is near, and each later block is marked as
// continuing its line (kContinuedLine). The view lays a block out whole, so
// this bounds what one layout costs: a 5 MB line of one word otherwise took
// minutes to wrap.
inline constexpr qsizetype kArticleBlockLength = 4096;

// The text view of the article window: copying gives the article's own
// lines, without the breaks of its long lines.
class ArticleView final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit ArticleView(QWidget* parent);
  Q_DISABLE_COPY_MOVE(ArticleView)

 protected:
  QMimeData* createMimeDataFromSelection() const override;
};

// Replaces the view's text with an article (lines end with CR LF, LF or CR),
// its long lines broken into blocks; no selection, the caret at the start.
void SetArticleText(QPlainTextEdit& edit, const QString& text);

// The text between two document positions as the article holds it: a break
// between a line's blocks is no character, one between lines is '\n'.
QString ArticleTextBetween(const QTextDocument& document, int from, int to);

}  // namespace spravka
