// The anchor of the editor's start and memory figures: a plain Qt Widgets
// program that holds a settings file in memory once and shows a window of
// the editor's shape made of the toolkit's own widgets: a menu bar of four
// menus, a tool bar of ten buttons in four groups, the first page's two
// group boxes (three radio buttons, six check boxes) and its push button, a
// row of seven checkable page buttons with a picture and a caption each,
// and a status bar of six fields, at the editor's size. The pictures are
// drawn, not decoded, so the anchor is if anything the lighter of the two.
// With --bare it shows one label instead, the floor of any Qt window.
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace {

QIcon Picture(int size, int shade) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.setBrush(QColor::fromHsv(shade * 37 % 360, 160, 200));
  painter.drawRect(1, 1, size - 3, size - 3);
  painter.drawLine(3, size / 2, size - 4, size / 2);
  return QIcon(pixmap);
}

void AddMenus(QMainWindow& window) {
  const char* menus[][6] = {{"&File", "&Open...", "&Save", "Save &As...", "&Review Changes...", "E&xit"},
                            {"&Edit", "Cu&t", "&Copy", "&Paste", "&Undo", "&Find..."},
                            {"&Configure", "&Dialog Boxes", "&Title Bars", "&General", "&Application Table", "&Options..."},
                            {"&Help", "&Contents", "&Search...", "&Keyboard", "&Using Help", "&About..."}};
  for (const auto& items : menus) {
    QMenu* menu = window.menuBar()->addMenu(items[0]);
    for (int i = 1; i < 6; ++i) menu->addAction(items[i]);
  }
}

void AddToolBar(QMainWindow& window) {
  QToolBar* bar = window.addToolBar("Tools");
  bar->setMovable(false);
  bar->setIconSize(QSize(20, 20));
  const int groups[] = {3, 3, 1, 1};
  int shade = 0;
  for (const int count : groups) {
    for (int i = 0; i < count; ++i, ++shade) bar->addAction(Picture(20, shade), QString("Tool %1").arg(shade));
    bar->addSeparator();
  }
}

QWidget* FirstPage() {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  auto* dialogs = new QGroupBox("Dialogs");
  auto* dialogsColumn = new QVBoxLayout(dialogs);
  for (const char* text : {"&Open", "&New", "&Save As"}) dialogsColumn->addWidget(new QRadioButton(text));
  auto* operations = new QGroupBox("Available Operations");
  auto* operationsColumn = new QVBoxLayout(operations);
  for (const char* text : {"&Worklist", "&Profile Search", "&Full Text Search", "Search &Results",
                           "Open Non-Profiled Doc&ument", "&Document Number"}) {
    auto* box = new QCheckBox(text);
    box->setChecked(true);
    operationsColumn->addWidget(box);
  }
  grid->addWidget(dialogs, 0, 0);
  grid->addWidget(new QPushButton("&Test Dialog"), 1, 0);
  grid->addWidget(operations, 0, 1, 2, 1);
  grid->setRowStretch(2, 1);
  return page;
}

QWidget* PageButtons() {
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  int shade = 10;
  for (const char* text : {"Dialog Boxes", "Title Bars", "&General", "&Application Table", "&MS Word",
                           "Penwright 6.0", "Penwright 5.x"}) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setIcon(Picture(32, ++shade));
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setCheckable(true);
    button->setAutoExclusive(true);
    button->setChecked(shade == 11);
    layout->addWidget(button);
  }
  layout->addStretch();
  return row;
}

void AddStatusBar(QMainWindow& window) {
  for (const int stretch : {4, 1, 1, 1, 1, 1}) {
    auto* field = new QLabel;
    field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    window.statusBar()->addWidget(field, stretch);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool bare = argc > 2 && std::strcmp(argv[1], "--bare") == 0;
  if (argc < 2) return 2;
  QFile file(QString::fromLocal8Bit(argv[bare ? 2 : 1]));
  if (!file.open(QIODevice::ReadOnly)) return 2;
  const QByteArray bytes = file.readAll();
  if (bare) {
    QLabel window(QString("%1 bytes held").arg(bytes.size()));
    window.resize(532, 410);
    window.show();
    return application.exec();
  }
  QMainWindow window;
  window.setWindowTitle(QString("%1 bytes held").arg(bytes.size()));
  AddMenus(window);
  AddToolBar(window);
  auto* client = new QWidget;
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(FirstPage(), 1);
  column->addWidget(PageButtons());
  window.setCentralWidget(client);
  AddStatusBar(window);
  window.resize(532, 410);
  window.show();
  return application.exec();
}
