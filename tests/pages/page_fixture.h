#pragma once
// What the pages' tests share: the started program (its settings file in a
// directory of its own), a realistic settings file, the user's input sent
// through the toolkit to the controls, answers for the name dialog, and
// reading the saved file back.
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell_fixture.h"

class TListBox;

namespace pages_test {

// tests/data/pages/VELMORAW.INI: every fixed key, five calling applications,
// comments and sections of the host's own.
std::string RealisticSettings();

// A settings file of these lines, each ended by CR LF.
std::string IniLines(const std::vector<std::string>& lines);
// A settings file's text with each line as it was replaced by the line as
// it is saved, the first of each; a line the text lacks fails the test.
std::string WithLines(std::string text, const std::vector<std::pair<std::string, std::string>>& lines);

// The value of key in section of an initialization file's text (names
// matched without regard to letter case), nullopt when absent.
std::optional<std::string> ValueIn(const std::string& file, const std::string& section, const std::string& key);
// The keys of section, in file order.
std::vector<std::string> KeysIn(const std::string& file, const std::string& section);

// The user's input, sent to the control's widget as the toolkit delivers it.
QWidget* WidgetOf(const TWindow* window);
void Click(const TWindow* control);
void DoubleClickLine(const TListBox* list, int index);
void ClickLine(const TListBox* list, int index);
// Gives the edit the focus by a click and types text at the end of it.
void TypeInto(const TWindow* edit, const std::string& text);
// Selects all of the edit's text and types text in its place.
void ReplaceText(const TWindow* edit, const std::string& text);

class PageTest : public shell_test::ShellTest {
 protected:
  // Writes content to the settings file and opens it with the Open command,
  // dropping the changes of the pages.
  void Open(const std::string& content);
  // Shows a page with its page command, as the tool box does.
  void ShowPage(int command) { Choose(command); }
  // Saves with the Save command; the file as it is then on disk.
  std::string Save();
  // The settings file as it is on disk.
  std::string SavedFile() const { return shell_test::ReadFile(SettingsPath()); }
  // The value of section/key in the file on disk.
  std::optional<std::string> Saved(const std::string& section, const std::string& key) const;
  // The page's control of id.
  template <class Control = TWindow>
  Control* ControlOf(const TWindow& page, int id) const {
    return dynamic_cast<Control*>(page.ChildWithId(id));
  }
};

// Answers the name dialogs that open from now on, one answer each and in
// order: the text replaces what the name edit shows and OK is clicked, or
// Cancel is clicked for nullopt. Keeps what each dialog's edit showed when
// it opened.
class NameDialogAnswers {
 public:
  explicit NameDialogAnswers(std::vector<std::optional<std::string>> answers);
  ~NameDialogAnswers();
  NameDialogAnswers(const NameDialogAnswers&) = delete;
  NameDialogAnswers& operator=(const NameDialogAnswers&) = delete;

  const std::vector<std::string>& Shown() const;
  bool AllAnswered() const;

 public:
  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace pages_test
