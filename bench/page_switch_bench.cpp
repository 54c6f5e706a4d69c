// Switching the editor's pages against a plain Qt program doing the same: a
// QStackedWidget in a window of the editor's size, holding a copy of each
// page made of the toolkit's own widgets (the same kinds, places and texts:
// a label for each of the page's texts, a group box for each of its frames
// with a title, a line edit for a template box), and a checkable tool
// button per page with a picture and a caption. Each switch is timed from the
// command (the editor's page command; the plain program's button checked,
// the stack's setCurrentIndex and the focus given to the page's first
// control) to the end of the last paint it caused, every page in the tool
// box's order, round after round, the two in turn.
// The figure is the median switch of each, printed as a row of the bench
// report (bench/report.sh).
#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QWidget>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "bench_editor.h"
#include "bench_figures.h"
#include "bench_process.h"
#include "pages/cfg_window.h"
#include "platform/controls/group_box.h"
#include "platform/controls/static.h"
#include "platform/window/accessible_text.h"
#include "platform/window/window_bridge.h"
#include "shell/int_cfg_client.h"
#include "shell/page_table.h"

namespace {

constexpr int kRounds = 30;

// A label of the toolkit for one of the page's texts, laid out as the
// editor's: wrapped at its width, aligned as its style says; a shade is a
// sunken panel.
QWidget* PlainLabelLike(const TStatic& text, QWidget* parent) {
  if (text.GetClassName() == "BorShade") {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
  }
  auto* label = new QLabel(QStringFromCp1252(text.GetText()), parent);
  label->setWordWrap(true);
  const std::uint32_t align = text.GetStyle() & 0x3;
  label->setAlignment(Qt::AlignTop | (align == SS_CENTER ? Qt::AlignHCenter
                                      : align == SS_RIGHT ? Qt::AlignRight
                                                          : Qt::AlignLeft));
  return label;
}

// The toolkit's own widget of the same kind as one of the editor's, with
// its text and state.
QWidget* PlainWidgetLike(QWidget* widget, QWidget* parent) {
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    auto* copy = new QCheckBox(box->text(), parent);
    copy->setChecked(box->isChecked());
    return copy;
  }
  if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
    auto* copy = new QRadioButton(radio->text(), parent);
    copy->setChecked(radio->isChecked());
    return copy;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return new QPushButton(button->text(), parent);
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return new QGroupBox(group->title(), parent);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return new QLineEdit(edit->text(), parent);
  if (auto* list = qobject_cast<QListWidget*>(widget)) {
    auto* copy = new QListWidget(parent);
    for (int i = 0; i < list->count(); ++i) copy->addItem(list->item(i)->text());
    return copy;
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) return new QLabel(label->text(), parent);
  // The layer paints these itself on widgets of no particular kind.
  const TWindow* window = TWidgetPeer::WindowOf(widget);
  if (dynamic_cast<const TGroupBox*>(window)) return new QGroupBox(widget->windowTitle(), parent);
  if (auto* text = dynamic_cast<const TStatic*>(window)) return PlainLabelLike(*text, parent);
  if (auto* row = dynamic_cast<const TAccessibleText*>(window))
    return new QLineEdit(QStringFromCp1252(row->AccessibleText()), parent);
  return new QWidget(parent);
}

// Whether the copy stands for a container of the page's controls (a plain
// widget, a group box, a frame or a text), whose children are copied into it.
bool HoldsCopies(const QWidget* copy) {
  const QMetaObject* kind = copy->metaObject();
  return kind == &QWidget::staticMetaObject || kind == &QGroupBox::staticMetaObject ||
         kind == &QFrame::staticMetaObject || kind == &QLabel::staticMetaObject;
}

// The page's widgets copied into `to`, each where it stands; a widget of a
// kind the toolkit has no match for stands as a plain one holding copies of
// its own children. The copy of `focus` is noted.
void CopyChildren(QWidget* from, QWidget* to, QWidget* focus, QWidget*& focusCopy) {
  for (QObject* child : from->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow()) continue;
    QWidget* copy = PlainWidgetLike(widget, to);
    copy->setGeometry(widget->geometry());
    copy->setVisible(widget->isVisibleTo(from));
    if (widget == focus) focusCopy = copy;
    if (HoldsCopies(copy)) CopyChildren(widget, copy, focus, focusCopy);
  }
}

// The plain program: the pages' copies in a stack, a tool button each.
class TPlainPages {
 public:
  explicit TPlainPages(const QSize& size, const QRect& pages) {
    window_.resize(size);
    stack_ = new QStackedWidget(&window_);
    stack_->setGeometry(pages);
    buttons_.setExclusive(true);
  }

  void Add(QWidget* page, QWidget* focus, const char* caption) {
    auto* copy = new QWidget;
    copy->resize(page->size());
    QWidget* focusCopy = nullptr;
    CopyChildren(page, copy, focus, focusCopy);
    stack_->addWidget(copy);
    focus_.push_back(focusCopy);
    // As the editor's tool box has them: a picture over a caption, side by
    // side along the bottom.
    auto* button = new QToolButton(&window_);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QPixmap picture(32, 32);
    picture.fill(QColor(0, 96, 160));
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setText(QString::fromLatin1(caption));
    button->setGeometry(2 + 74 * int(focus_.size() - 1), window_.height() - 64, 72, 60);
    buttons_.addButton(button);
  }

  QWidget& Window() { return window_; }

  void Show(int page) {
    buttons_.buttons().at(page)->setChecked(true);
    stack_->setCurrentIndex(page);
    if (QWidget* focus = focus_[std::size_t(page)]) focus->setFocus();
  }

 private:
  QWidget window_;
  QStackedWidget* stack_;
  QButtonGroup buttons_;
  std::vector<QWidget*> focus_;
};

// Every paint of a widget of `window`.
std::function<bool(QObject*)> PaintsOf(QWidget* window) {
  return [window](QObject* painted) {
    auto* widget = qobject_cast<QWidget*>(painted);
    return widget && widget->window() == window;
  };
}

// From the switch to the last paint it caused in the window.
double TimeToPaint(QWidget* window, const std::function<void()>& doSwitch) {
  TPaintWatch paint(TBenchClock::now(), PaintsOf(window));
  doSwitch();
  paint.Wait();
  ProcessBenchEvents();
  return paint.Milliseconds();
}

std::string RealisticSettings() {
  std::ifstream in(QV_PAGES_FILE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qv_bench_pages_XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::string folder = pattern;
  WriteBenchFile(folder + "/VELMORAW.INI", RealisticSettings());
  int status = 1;
  {
    TBenchEditor editor(folder + "/VELMORAW.INI");
    if (!editor.Started()) return 1;
    QWidget* frame = QtWidgetOf(editor.App().GetMainWindow());
    vmIntCfgClient& client = *editor.App().GetClient();
    // Every page once, as the user first meets it, and its copy.
    TPlainPages plain(frame->size(), QtWidgetOf(&client)->geometry());
    std::vector<int> commands;
    for (const vmPageRow& row : PageRows()) {
      editor.Choose(row.command);
      vmCfgWindow& page = client.PageOf(row.group);
      plain.Add(QtWidgetOf(&page), QtWidgetOf(page.ChildWithId(page.FocusControlId(row.focusControl))),
                row.captionFallback);
      commands.push_back(row.command);
    }
    plain.Window().show();
    plain.Show(int(commands.size()) - 1);
    ProcessBenchEvents();

    std::vector<double> editorSwitches, plainSwitches;
    for (int round = 0; round <= kRounds; ++round) {
      for (std::size_t i = 0; i < commands.size(); ++i) {
        const double editorMs = TimeToPaint(frame, [&] {
          editor.App().GetMainWindow()->PostMessage(WM_COMMAND, WPARAM(commands[i]), 0);
        });
        const double plainMs = TimeToPaint(&plain.Window(), [&] { plain.Show(int(i)); });
        if (round == 0) continue;  // caches warm
        editorSwitches.push_back(editorMs);
        plainSwitches.push_back(plainMs);
      }
    }
    PrintFigure("a page switch, command to the page painted", Median(editorSwitches),
                "a plain Qt stack of the same pages", Median(plainSwitches), "ahead: about 1x or less");
    status = editorSwitches.empty() ? 1 : 0;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
