/*
 * Installs a logging filter rule that disables one category's info level.
 */
#include "app/engine_logging.h"

#include <QLoggingCategory>

namespace spravka {

void QuietEngineInformation() { QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false")); }

}  // namespace spravka
