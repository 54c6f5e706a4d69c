/*
 * Drives the program as a user would: settings text is written to disk and opened by menu command,
 * controls receive synthesized Qt mouse and key events, and the saved file is parsed back. Looking
 * up a value and listing keys share one section walker, so both agree on what counts as an entry.
 * The input helpers find the Qt widget behind a window and stop with a fatal failure when there is
 * none. NameDialogAnswers polls from the event loop through queued calls, because a modal dialog
 * keeps its opener waiting; it must therefore exist before the action that opens the dialog.
 */
#include "page_fixture.h"

#include <QApplication>
#include <QListView>
#include <QPointer>
#include <QTest>

#include <memory>
#include <sstream>

#include "pages/calling_app_dialog.h"
#include "platform/controls/list_box.h"
#include "platform/window/window_bridge.h"
#include "resources/ids.h"
#include "support/gui_environment.h"

namespace pages_test {

using namespace shell_test;

std::string RealisticSettings() { return ReadFile(std::string(QV_TEST_DATA_DIR) + "/pages/VELMORAW.INI"); }

std::string IniLines(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

std::string WithLines(std::string text, const std::vector<std::pair<std::string, std::string>>& lines) {
  for (const auto& [was, is] : lines) {
    // Each search starts at the beginning of the text as changed so far, so an earlier replacement
    // can be matched by a later pair; the order of the pairs matters.
    const std::size_t at = text.find(was);
    // Not an ASSERT, because a fatal assertion needs a function returning void; the check below
    // then skips the replacement.
    EXPECT_NE(at, std::string::npos) << was;
    if (at != std::string::npos) text.replace(at, was.size(), is);
  }
  return text;
}

namespace {

// Strips CR as well, since getline splits at LF and leaves the CR of a CR LF end. Text of blanks
// alone gives npos for begin, which substr would reject by throwing, hence the separate empty
// result.
std::string Trim(std::string text) {
  const auto begin = text.find_first_not_of(" \t\r");
  const auto end = text.find_last_not_of(" \t\r");
  return begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  return QString::fromLatin1(a.c_str()).compare(QString::fromLatin1(b.c_str()), Qt::CaseInsensitive) == 0;
}

// Calls entry(key, value) for each entry of section.
template <class Entry>
void ForEachEntry(const std::string& file, const std::string& section, Entry entry) {
  std::istringstream lines(file);
  std::string line;
  bool inSection = false;
  while (std::getline(lines, line)) {
    line = Trim(line);
    if (line.starts_with('[')) {
      // For "[MS Word]" the bracket is at 8, so 7 characters from 1 give "MS Word". Without a
      // closing bracket the count is huge and substr takes the rest of the line.
      inSection = SameName(line.substr(1, line.find(']') - 1), section);
      continue;
    }
    // The first equals sign splits the entry, so a value may contain more of them. Entries ahead
    // of the first section header are passed over because inSection starts false.
    const auto equals = line.find('=');
    if (inSection && equals != std::string::npos && !line.starts_with(';'))
      entry(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
  }
}

}  // namespace

std::optional<std::string> ValueIn(const std::string& file, const std::string& section, const std::string& key) {
  std::optional<std::string> found;
  ForEachEntry(file, section, [&](const std::string& k, const std::string& v) {
    // The walker cannot be stopped early, so the test of found makes the first of duplicate keys
    // win.
    if (!found && SameName(k, key)) found = v;
  });
  return found;
}

std::vector<std::string> KeysIn(const std::string& file, const std::string& section) {
  std::vector<std::string> keys;
  ForEachEntry(file, section, [&](const std::string& k, const std::string&) { keys.push_back(k); });
  return keys;
}

QWidget* WidgetOf(const TWindow* window) { return QtWidgetOf(window); }

void Click(const TWindow* control) {
  QWidget* widget = WidgetOf(control);
  ASSERT_NE(widget, nullptr);
  // Near the left edge at mid-height, where a check box or radio button has its mark.
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
}

namespace {

QListView* ListWidgetOf(const TListBox* list) { return static_cast<QListView*>(WidgetOf(list)); }

QPoint LineCentre(QListView* widget, int index) {
  // visualRect answers for the current scroll position, so the line must be scrolled into view
  // before its centre is taken.
  widget->scrollTo(widget->model()->index(index, 0));
  return widget->visualRect(widget->model()->index(index, 0)).center();
}

}  // namespace

void ClickLine(const TListBox* list, int index) {
  QListView* widget = ListWidgetOf(list);
  ASSERT_NE(widget, nullptr);
  ASSERT_LT(index, widget->model()->rowCount());
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, LineCentre(widget, index));
}

void DoubleClickLine(const TListBox* list, int index) {
  QListView* widget = ListWidgetOf(list);
  ASSERT_NE(widget, nullptr);
  const QPoint at = LineCentre(widget, index);
  QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, at);
}

void TypeInto(const TWindow* edit, const std::string& text) {
  QWidget* widget = WidgetOf(edit);
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
  // The click leaves the caret near the start of the text; End moves it behind the last character.
  QTest::keyClick(widget, Qt::Key_End);
  QTest::keyClicks(widget, QString::fromLatin1(text.c_str()));
}

void ReplaceText(const TWindow* edit, const std::string& text) {
  QWidget* widget = WidgetOf(edit);
  ASSERT_NE(widget, nullptr);
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
  QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
  // keyClicks sends nothing for an empty string, so the selected text has to be removed by a key
  // of its own.
  if (text.empty())
    QTest::keyClick(widget, Qt::Key_Delete);
  else
    QTest::keyClicks(widget, QString::fromLatin1(text.c_str()));
}

void PageTest::Open(const std::string& content) {
  WriteFile(SettingsPath(), content);
  // Changes on the pages are dropped, not saved.
  if (app->AnyPageModified()) script->AnswerMessageBox(IDNO);
  // Answers are queued before the command, because its dialogs run inside Choose.
  script->AnswerFileDialog(SettingsPath());
  Choose(ids::CM_FILEOPEN);
}

std::string PageTest::Save() {
  Choose(ids::CM_FILESAVE);
  return ReadFile(SettingsPath());
}

std::optional<std::string> PageTest::Saved(const std::string& section, const std::string& key) const {
  return ValueIn(ReadFile(SettingsPath()), section, key);
}

struct NameDialogAnswers::State {
  std::vector<std::optional<std::string>> answers;
  // Index of the next answer to give; it equals answers.size() once all are used.
  std::size_t next = 0;
  std::vector<std::string> shown;
  QPointer<QWidget> answered;  // the dialog answered last, while it lives
  bool alive = true;
};

namespace {

using StatePtr = std::shared_ptr<NameDialogAnswers::State>;

void Answer(NameDialogAnswers::State& state, QWidget* modal) {
  auto* dialog = dynamic_cast<vmCallingAppDlg*>(TWidgetPeer::WindowOf(modal));
  if (!dialog) return;
  // Copied and counted before the clicks below, so a queued call that runs during them finds this
  // dialog already dealt with.
  const std::optional<std::string> answer = state.answers[state.next++];
  state.answered = modal;
  TWindow* edit = dialog->ChildWithId(ids::IDC_EDIT_CALLERNAME);
  state.shown.push_back(edit->GetText());
  if (answer) ReplaceText(edit, *answer);
  Click(dialog->ChildWithId(answer ? IDOK : IDCANCEL));
}

// Retried as a queued call until a name dialog not answered yet is open.
void AnswerWhenOpen(const StatePtr& state, int tries = 500) {
  // Queued on the application, so the call also runs inside the event loop of a modal dialog. Each
  // pass that finds nothing to answer uses up one try, and an answered dialog starts the next wait
  // with a full 500.
  QMetaObject::invokeMethod(
      qApp,
      [state, tries] {
        if (!state->alive || state->next >= state->answers.size()) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal != state->answered.data()) {
          Answer(*state, modal);
          AnswerWhenOpen(state);
        } else if (tries > 0) {
          AnswerWhenOpen(state, tries - 1);
        }
      },
      Qt::QueuedConnection);
}

}  // namespace

NameDialogAnswers::NameDialogAnswers(std::vector<std::optional<std::string>> answers)
    : state_(std::make_shared<State>()) {
  state_->answers = std::move(answers);
  AnswerWhenOpen(state_);
}

// Calls still queued hold the state through their own shared pointer; clearing the flag makes them
// return without touching a later dialog.
NameDialogAnswers::~NameDialogAnswers() { state_->alive = false; }

const std::vector<std::string>& NameDialogAnswers::Shown() const { return state_->shown; }

bool NameDialogAnswers::AllAnswered() const { return state_->next == state_->answers.size(); }

}  // namespace pages_test
