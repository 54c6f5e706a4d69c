#pragma once
// Private to the platform layer: the help engine's window. One per process,
// not modal, reused by every request until HELP_QUIT closes it: the index of
// the help file's topics on the left, the chosen topic's text on the right.
#include <cstdint>
#include <optional>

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
};
