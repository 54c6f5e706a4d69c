// The floor of the editor's memory figure: a plain Qt Widgets program that
// holds a settings file in memory once and shows one window, nothing else.
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2) return 2;
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) return 2;
  const QByteArray bytes = file.readAll();
  QLabel window(QString("%1 bytes held").arg(bytes.size()));
  window.resize(532, 410);
  window.show();
  return application.exec();
}
