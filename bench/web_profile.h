#pragma once

#include <QCoreApplication>

#include "ui/page/book_web_profile.h"

namespace spravka::bench {

// The engine profile of a probe's page views, as the application makes one:
// made on first use, after the QApplication, and kept until it goes.
inline BookWebProfile& WebProfile() {
  static BookWebProfile* profile = new BookWebProfile(QCoreApplication::instance());
  return *profile;
}

}  // namespace spravka::bench
