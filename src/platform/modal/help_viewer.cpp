/*
 * Runs the single help window. The QPointer in TheViewer turns null when the widget is destroyed,
 * so Current and Open never see a dead viewer. Show stores the file before it fills the index and
 * shows a topic, because both steps read file_. A choice in the index comes back through
 * ShowTopic, with no note.
 */
#include "platform/modal/help_viewer_impl.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>

#include "platform/gdi/gdi_bridge.h"

#include <algorithm>

namespace {

QPointer<THelpViewer>& TheViewer() {
  static QPointer<THelpViewer> viewer;
  return viewer;
}

// Each index item carries its topic's context number, so a row finds its topic even when titles
// repeat.
constexpr int kContextRole = Qt::UserRole;

// The text is escaped before it enters the markup, so '<' and '&' appear as written. The two
// characters of the "- " marker are dropped, as the list draws its own bullet.
QString ParagraphHtml(const std::string& paragraph) {
  if (paragraph.starts_with("- "))
    return QStringLiteral("<ul style=\"margin:0\"><li>%1</li></ul>")
        .arg(QStringFromCp1252(paragraph.substr(2)).toHtmlEscaped());
  return QStringLiteral("<p>%1</p>").arg(QStringFromCp1252(paragraph).toHtmlEscaped());
}

}  // namespace

THelpViewer* THelpViewer::Current() { return TheViewer().data(); }

THelpViewer& THelpViewer::Open() {
  auto& viewer = TheViewer();
  if (!viewer) {
    viewer = new THelpViewer;
    // Nothing owns a top-level window; the viewer goes when the program does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer.data(), [] { Quit(); });
  }
  return *viewer;
}

// Deleting null does nothing, so this may run with no viewer open.
void THelpViewer::Quit() { delete TheViewer().data(); }

THelpViewer::THelpViewer() : QWidget(nullptr, Qt::Window) {
  index_ = new QListWidget(this);
  text_ = new QTextBrowser(this);
  text_->setOpenLinks(false);
  index_->setMaximumWidth(200);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(index_);
  layout->addWidget(text_, 1);
  resize(620, 420);
  connect(index_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    ShowTopic(item->data(kContextRole).value<quintptr>(), {});
  });
  // A click may also count as an activation; the topic is then shown twice, with the same result.
  connect(index_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    ShowTopic(item->data(kContextRole).value<quintptr>(), {});
  });
}

void THelpViewer::Show(THelpFile file, std::uintptr_t context, const QString& note) {
  file_ = std::move(file);
  FillIndex();
  ShowTopic(context, note);
  show();
  raise();
  activateWindow();
}

QRect THelpViewer::PlaceFor(QSize size, const QRect& owner, int clientTop, const QRect& screen) {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires, when the window is taller than the screen.
  const int top = std::clamp(owner.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
  // right() is the last column inside a rectangle. On a screen of columns 0 to 1023, an owner
  // covering 100 to 499 leaves 524 on the right and 100 on the left, so a window 620 wide is
  // centred: 100 + (400 - 620) / 2 is -10, clamped to 0.
  if (screen.right() - owner.right() >= size.width()) return QRect(QPoint(owner.right() + 1, top), size);
  if (owner.left() - screen.left() >= size.width()) return QRect(QPoint(owner.left() - size.width(), top), size);
  const int x = std::clamp(owner.left() + (owner.width() - size.width()) / 2, screen.left(),
                           std::max(screen.left(), screen.right() + 1 - size.width()));
  const int y = std::max({owner.top() + (owner.height() - size.height()) / 2, clientTop, screen.top()});
  // Cuts the window off at the screen's lower edge instead of moving it up over the menu bar.
  const int height = std::min(size.height(), screen.bottom() + 1 - y);
  return QRect(x, y, size.width(), std::max(height, 0));
}

void THelpViewer::PlaceBy(const QRect& owner, int clientTop) {
  if (placed_) return;
  // Set before the screen is looked up, so a request that finds no screen also counts as the
  // first.
  placed_ = true;
  const QScreen* screen = QGuiApplication::screenAt(owner.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  setGeometry(PlaceFor(size(), owner, clientTop, screen->availableGeometry()));
}

QString THelpViewer::TopicText() const { return text_->toPlainText(); }

void THelpViewer::FillIndex() {
  index_->clear();
  for (const auto& topic : file_->Topics()) {
    // Giving the list as parent appends the item and makes the list its owner; clear() deletes it.
    auto* item = new QListWidgetItem(QStringFromCp1252(topic.title), index_);
    item->setData(kContextRole, QVariant::fromValue(quintptr(topic.context)));
  }
}

void THelpViewer::ShowTopic(std::uintptr_t context, const QString& note) {
  const THelpTopic* topic = file_->Find(context);
  // An unknown number leaves the text, the window title and current_ as they were.
  if (!topic) return;
  current_ = context;
  QString html = QStringLiteral("<h3>%1</h3>").arg(QStringFromCp1252(topic->title).toHtmlEscaped());
  if (!note.isEmpty()) html += QStringLiteral("<p><i>%1</i></p>").arg(note.toHtmlEscaped());
  for (const auto& paragraph : topic->paragraphs) html += ParagraphHtml(paragraph);
  text_->setHtml(html);
  const QString fileTitle =
      file_->Title().empty() ? QStringLiteral("Help") : QStringFromCp1252(file_->Title());
  setWindowTitle(fileTitle + QStringLiteral(" - ") + QStringFromCp1252(topic->title));
  // Setting the current row emits neither itemClicked nor itemActivated, so ShowTopic is not
  // entered again.
  for (int row = 0; row < index_->count(); ++row)
    if (index_->item(row)->data(kContextRole).value<quintptr>() == context)
      index_->setCurrentRow(row);
}
