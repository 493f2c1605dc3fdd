#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

class QSocketNotifier;

namespace spravka {

class TForm1;

// A snapshot of what the reader sees, for tests that drive the real binary
// from outside. With SPRAVKA_STATE_FILE set, the viewer writes its state as
// JSON (state_snapshot.h) to that file once the event loop runs and again
// each time the process receives SIGUSR1; the file is replaced whole, so a
// reader never sees half a snapshot. Without the variable nothing happens.
class StateReport final : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kVariable = "SPRAVKA_STATE_FILE";

  // The report the environment asks for, or nullptr: when the variable is
  // unset, or names a place the program may not write (the reason goes to
  // stderr), or the signal cannot be taken.
  static std::unique_ptr<StateReport> FromEnvironment(TForm1& form);

  // Takes SIGUSR1 for the life of the object; only one may exist at a time.
  // Check the file with StateFileAllowed first.
  StateReport(TForm1& form, std::filesystem::path file);
  ~StateReport() override;
  Q_DISABLE_COPY_MOVE(StateReport)

  // The signal handler is in place.
  bool Listening() const { return notifier_ != nullptr; }
  // Writes a snapshot now; false (with the reason on stderr) when the file
  // cannot be written or has come to lie in the book.
  bool Write();
  // Snapshots written so far; the snapshot carries it as "serial".
  int Serial() const { return serial_; }

 private:
  void SignalArrived();

  TForm1& form_;
  std::filesystem::path file_;
  QSocketNotifier* notifier_ = nullptr;
  int serial_ = 0;
};

// The state file may be written there: it is neither the book directory nor
// anything under it, following symbolic links, and it is not a directory.
// StateFileAllowed("/tmp/s.json", "/srv/book") -> true;
// StateFileAllowed("/srv/book/Data/s.json", "/srv/book") -> false
bool StateFileAllowed(const std::filesystem::path& file, const std::filesystem::path& book, QString* reason = nullptr);

}  // namespace spravka
