#pragma once

#include <QDialog>
#include <QPixmap>
#include <QUrl>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QSpacerItem;

namespace spravka {

// The About dialog: the book's title, the logo, the rights holders and the
// publisher's contacts, with links to the publisher's mail and site.
// Created hidden; shown modally by ShowModal.
class AboutDialog final : public QDialog {
  Q_OBJECT

 public:
  // Modal results, as the main window's other dialogs report them.
  static constexpr int kModalOk = 1;
  static constexpr int kModalCancel = 2;

  // Hands a link to the desktop; tests replace it to see the address.
  using UrlOpener = std::function<void(const QUrl&)>;
  // Runs the dialog modally and returns its result; tests replace it to
  // answer the dialog from inside the loop.
  using ModalRunner = std::function<int(QDialog&)>;

  explicit AboutDialog(QWidget* parent = nullptr);
  Q_DISABLE_COPY_MOVE(AboutDialog)

  // The book's title, shown as plain text on the top line; a long one wraps
  // and the dialog grows to hold it.
  void SetBookTitle(const QString& title);

  // Shows the dialog modally through the runner; returns the modal result.
  int ShowModal();
  void SetModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }
  void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }

  // The logo drawn for a screen of the given density.
  static QPixmap LogoPixmap(qreal devicePixelRatio);

  // The addresses behind the two links.
  static QUrl EmailUrl();
  static QUrl WebUrl();

  void reject() override;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PrepareToShow();
  void OpenMailLink();
  void OpenWebLink();
  void CentreOnScreen();
  void FitTextColumn();

  UrlOpener openUrl_;
  ModalRunner runModal_;

  QLabel* logo_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* rightsLabel_ = nullptr;
  QLabel* statementLabel_ = nullptr;
  QGroupBox* contactsBox_ = nullptr;
  QLabel* phoneLabel_ = nullptr;
  QLabel* mailCaption_ = nullptr;
  QLabel* mailLink_ = nullptr;
  QLabel* webLink_ = nullptr;
  QPushButton* okButton_ = nullptr;
  QSpacerItem* textWidth_ = nullptr;  // holds the texts' column at its width
};

}  // namespace spravka
