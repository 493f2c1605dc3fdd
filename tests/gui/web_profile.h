#pragma once

namespace spravka {

class BookWebProfile;

namespace test {

// The engine profile of a test executable's page views, as the application
// makes one for its own: made on first use, kept until the QApplication goes.
BookWebProfile& WebProfile();

}  // namespace test
}  // namespace spravka
