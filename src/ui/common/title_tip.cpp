/*
 * Builds one HTML paragraph whose pre-wrap style keeps the title's own spacing.
 */
#include "ui/common/title_tip.h"

namespace spravka {

QString WholeTitleTip(const QString& title) {
  return QStringLiteral("<p style=\"white-space:pre-wrap\">") + title.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace spravka
