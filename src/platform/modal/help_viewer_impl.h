#pragma once
// Private to the platform layer: the help engine's window. One per process,
// not modal, reused by every request until HELP_QUIT closes it: the index of
// the help file's topics on the left, the chosen topic's text on the right.
#include <cstdint>
#include <optional>

#include <QRect>
#include <QString>
#include <QWidget>

#include "platform/modal/help_file.h"

class QListWidget;
class QTextBrowser;

class THelpViewer : public QWidget {
 public:
  // The open viewer, nullptr while none is open.
  static THelpViewer* Current();
  // The open viewer, made when there is none.
  static THelpViewer& Open();
  // Closes and destroys the viewer, if one is open.
  static void Quit();

  // Takes file as the file on show and brings topic context of it to the
  // front; note, when not empty, is shown above the topic's text.
  void Show(THelpFile file, std::uintptr_t context, const QString& note = {});

  // Where a help window of size opens for an owner whose window covers
  // owner on screen, its client area (below its menu bar) starting at
  // clientTop: beside the owner where the screen has room, else centred over
  // it but never higher than clientTop (it is made shorter if need be).
  static QRect PlaceFor(QSize size, const QRect& owner, int clientTop, const QRect& screen);
  // Opens beside or over owner's window, as PlaceFor says; the first request
  // places the window, later ones leave it where the user put it.
  void PlaceBy(const QRect& owner, int clientTop);

  std::optional<std::uintptr_t> CurrentContext() const { return current_; }
  // The shown topic as plain text: title, note and paragraphs.
  QString TopicText() const;
  QListWidget* Index() const { return index_; }

 private:
  THelpViewer();
  void FillIndex();
  void ShowTopic(std::uintptr_t context, const QString& note);

  QListWidget* index_ = nullptr;
  QTextBrowser* text_ = nullptr;
  std::optional<THelpFile> file_;
  std::optional<std::uintptr_t> current_;
  bool placed_ = false;
};
