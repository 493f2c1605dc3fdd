/*
 * Returns one shared profile, built with the application instance, which must exist by the first
 * call.
 */
#include "gui/web_profile.h"

#include <QCoreApplication>

#include "ui/page/book_web_profile.h"

namespace spravka::test {

BookWebProfile& WebProfile() {
  static BookWebProfile* profile = new BookWebProfile(QCoreApplication::instance());
  return *profile;
}

}  // namespace spravka::test
