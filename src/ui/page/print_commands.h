#pragma once

#include <functional>

class QDialog;

namespace spravka {

class PageView;

// Print, print preview and page setup of the page on screen, on the view's
// printer. Print and preview go through one PDF of the page that the engine
// makes with the printer's page layout: the preview shows its sheets, a
// printer is painted from them and a print to a PDF file writes it as it is.
class PrintCommands final {
 public:
  explicit PrintCommands(PageView& view) : view_(view) {}

  // Modal dialogs run through the runner (default: exec), so that tests can answer them.
  using DialogRunner = std::function<int(QDialog&)>;
  void SetDialogRunner(DialogRunner runner) { runDialog_ = std::move(runner); }

  // Print and preview do nothing while no page is shown; what page setup
  // chooses serves the next print and preview.
  void Print();
  void Preview();
  void PageSetup();

 private:
  void ShowPreview();
  int Run(QDialog& dialog) const;

  PageView& view_;
  DialogRunner runDialog_;
};

}  // namespace spravka
