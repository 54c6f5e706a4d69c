// A key typed into an edit of the editor, from the window system's delivery
// to the paint that shows its character, beside a plain QLineEdit in a
// window of its own in the same process, on the same platform (offscreen
// unless QT_QPA_PLATFORM says otherwise). The editor is the whole program,
// started as it starts, with the Penwright 6.0 page shown and the keyboard
// in its CompareRite path: the input filter, the page's notifications, the
// settings model, the history and the marks of changed settings all take
// their part of each key. Each round types a letter into one edit and then
// into the other, timing each from the key's delivery until the edit has
// painted, and takes it back with Backspace the same way: first with the
// setting as loaded, so that each key changes whether it reads changed,
// then with a letter typed before, as while a user types on. The run prints
// the medians and their ratios, with the small settings file of the tests
// and with the 320,000-line file (big_settings_file.h).
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_figures.h"
#include "bench_process.h"
#include "big_settings_file.h"
#include "pages/cfg_window.h"
#include "platform/base/module.h"
#include "platform/controls/edit.h"
#include "platform/window/window_impl.h"
#include "resources/ids.h"
#include "resources/program_resources.h"
#include "shell/configuration_app.h"
#include "shell/int_cfg_client.h"

namespace {

using TClock = std::chrono::steady_clock;

const int kRounds = getenv("QV_BENCH_ROUNDS") ? atoi(getenv("QV_BENCH_ROUNDS")) : 300;

class TBenchApp : public vmIntConfigurationApp {
 public:
  explicit TBenchApp(TModule* module) : vmIntConfigurationApp(module) {}
  using vmIntConfigurationApp::StartInstance;
};

// Notes the first paint of a widget after Arm.
class TPaintWatch : public QObject {
 public:
  explicit TPaintWatch(QWidget& widget) { widget.installEventFilter(this); }
  void Arm() { painted_ = false; }
  bool Painted() const { return painted_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  bool painted_ = false;
};

// Microseconds from the key's delivery to the end of the event processing
// in which the edit painted.
double KeyToPaint(QWindow* window, TPaintWatch& watch, Qt::Key key, char text) {
  watch.Arm();
  const auto start = TClock::now();
  if (text)
    QTest::keyClick(window, text);
  else
    QTest::keyClick(window, key);
  while (!watch.Painted()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  return std::chrono::duration<double, std::micro>(TClock::now() - start).count();
}

void Settle() {
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct TEdits {
  QWindow* editorWindow;
  QWidget* editorEdit;
  QWindow* plainWindow;
  QWidget* plainEdit;
};

struct TKeyFigure {
  double editorTyped, plainTyped, editorErased, plainErased;
};

// Rounds of a letter typed into each edit and taken back with Backspace.
TKeyFigure TimeRounds(const TEdits& edits, TPaintWatch& editorWatch, TPaintWatch& plainWatch) {
  std::vector<double> editorTyped, plainTyped, editorErased, plainErased;
  for (int round = 0; round < kRounds; ++round) {
    const char letter = char('a' + round % 26);
    editorTyped.push_back(KeyToPaint(edits.editorWindow, editorWatch, Qt::Key_unknown, letter));
    plainTyped.push_back(KeyToPaint(edits.plainWindow, plainWatch, Qt::Key_unknown, letter));
    editorErased.push_back(KeyToPaint(edits.editorWindow, editorWatch, Qt::Key_Backspace, 0));
    plainErased.push_back(KeyToPaint(edits.plainWindow, plainWatch, Qt::Key_Backspace, 0));
  }
  return {Median(editorTyped), Median(plainTyped), Median(editorErased), Median(plainErased)};
}

void Print(const TKeyFigure& f, const std::string& what, double goal) {
  std::printf("key to glyph, %s: a letter %.0f us in the editor's edit, %.0f us in a plain QLineEdit: %.2fx; "
              "Backspace %.0f us, %.0f us: %.2fx (medians of %d rounds)\n",
              what.c_str(), f.editorTyped, f.plainTyped, f.editorTyped / f.plainTyped, f.editorErased, f.plainErased,
              f.editorErased / f.plainErased, kRounds);
  PrintFigure("a letter typed to its glyph: " + what, f.editorTyped, "plain QLineEdit", f.plainTyped, goal, "us");
  PrintFigure("Backspace to its paint: " + what, f.editorErased, "plain QLineEdit", f.plainErased, goal, "us");
}

void Measure(const TEdits& edits, const char* what) {
  TPaintWatch editorWatch(*edits.editorEdit);
  TPaintWatch plainWatch(*edits.plainEdit);
  // Each key of these rounds changes whether the setting reads as loaded,
  // and with it its marks and what may be saved or taken back.
  const TKeyFigure turning = TimeRounds(edits, editorWatch, plainWatch);
  // A letter, unmeasured: the setting stays changed from then on, as while
  // a user types on.
  KeyToPaint(edits.editorWindow, editorWatch, Qt::Key_unknown, 'z');
  KeyToPaint(edits.plainWindow, plainWatch, Qt::Key_unknown, 'z');
  Print(TimeRounds(edits, editorWatch, plainWatch), std::string(what) + ", typing on", 1.10);
  Print(turning, std::string(what) + ", each key turning the setting changed or back", 0);
}

// The edit of the page that command shows, with the keyboard in it: the
// Penwright 6.0 page's CompareRite path, or the Application Table page's
// code of its first entry, chosen in the list as a user chooses it.
QWidget* EditOf(TBenchApp& app, int command) {
  app.GetMainWindow()->PostMessage(WM_COMMAND, WPARAM(command), 0);
  Settle();
  const bool table = command == ids::CM_PAGE_APPTABLE;
  vmCfgWindow& page = app.GetClient()->PageOf(table ? vmSettingsGroup::AppTable : vmSettingsGroup::Penwright6);
  if (table) {
    TWindow* list = page.ChildWithId(ids::IDC_LIST_APPS);
    if (!list) return nullptr;
    list->SetFocus();
    QTest::keyClick(QtWidgetOf(list)->window()->windowHandle(), Qt::Key_Home);
    Settle();
  }
  TWindow* edit = page.ChildWithId(table ? ids::IDC_EDIT_APPCODE : ids::IDC_EDIT_PW6COMPARERITE);
  if (!edit) return nullptr;
  edit->SetFocus();
  Settle();
  return QtWidgetOf(edit);
}

// The editor started on file, the plain edit beside it, measured.
void MeasureWith(const std::string& settingsText, const char* what, int command) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qv_bench_keys_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream(dir / "VELMORAW.INI", std::ios::binary) << settingsText;
  }
  std::filesystem::last_write_time(dir / "VELMORAW.INI",
                                   std::filesystem::last_write_time(dir / "VELMORAW.INI") - std::chrono::seconds(5));
  setenv("WINDIR", dir.c_str(), 1);
  // The editor's own preferences (files opened last, the window's place) stay in the run's folder.
  setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  {
    TModule module("quorvane", ProgramResources());
    TBenchApp app(&module);
    if (!app.IsReady() || !app.StartInstance()) {
      std::printf("key to glyph, %s: the editor did not start\n", what);
      return;
    }
    Settle();
    QWidget* editWidget = EditOf(app, command);
    if (!editWidget) {
      std::printf("key to glyph, %s: the page's edit is missing\n", what);
      return;
    }

    QWidget plainWindow;
    plainWindow.setWindowTitle(QStringLiteral("Plain"));
    plainWindow.resize(400, 80);
    auto* plainEdit = new QLineEdit(&plainWindow);
    plainEdit->setGeometry(10, 10, editWidget->width(), editWidget->height());
    plainEdit->setFont(editWidget->font());
    plainEdit->setText(QString::fromLatin1(static_cast<QLineEdit*>(editWidget)->text().toLatin1()));
    plainWindow.show();
    plainEdit->setFocus();
    Settle();
    Measure({editWidget->window()->windowHandle(), editWidget, plainWindow.windowHandle(), plainEdit}, what);
  }
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", getenv("QT_QPA_PLATFORM") ? getenv("QT_QPA_PLATFORM") : "offscreen", 1);
  // A word on the command line runs only the cases whose names hold it.
  const std::string only = argc > 1 ? argv[1] : "";
  const std::string small =
      "[Integration]\r\nOpenButtons=7\r\nAutoLoad=NO\r\n[PWWIN 6.0]\r\nCompareRite=C:\\CR\\CR.EXE\r\n"
      "[AppTable]\r\nWINWORD=WW,%FO,PROMPT\r\nEXCEL=XL,%FO,CALLER\r\n";
  const std::string big = MakeBigSettingsText(320000);
  const struct {
    const std::string& text;
    const char* what;
    int command;
  } cases[] = {
      {small, "Penwright 6.0 path, small file", ids::CM_PAGE_PW60},
      {big, "Penwright 6.0 path, 320,000-line file", ids::CM_PAGE_PW60},
      {small, "an entry's code, small file", ids::CM_PAGE_APPTABLE},
      {big, "an entry's code, 320,000-line file (20,000 entries)", ids::CM_PAGE_APPTABLE},
  };
  for (const auto& c : cases)
    if (std::string(c.what).find(only) != std::string::npos) MeasureWith(c.text, c.what, c.command);
  return 0;
}
