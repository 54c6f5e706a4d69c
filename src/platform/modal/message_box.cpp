/*
 * Turns a flags word into a modal box and the chosen answer. MessageBox packs its arguments into
 * one call and passes it to the installed handler, or to RunQtMessageBox when there is none. There
 * the list from ButtonsOf sets the button order and also maps the clicked button back to an
 * answer, while MessageBoxEscapeAnswer decides whether the box can be left without a choice.
 */
#include "platform/window/window_bridge.h"
#include "platform/modal/message_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/gdi/gdi_bridge.h"
#include "platform/modal/modal_services.h"
#include "platform/base/window_constants.h"

namespace {

// The low four bits choose the buttons and the next four the icon; bits above them have no effect
// on the Qt box.
constexpr unsigned kButtonMask = 0x000F;
constexpr unsigned kIconMask = 0x00F0;

struct TButtonChoice {
  QMessageBox::StandardButton button;
  int answer;
};

// The buttons of a box in the order they are offered; empty for a
// combination the layer does not know.
std::vector<TButtonChoice> ButtonsOf(unsigned flags) {
  switch (flags & kButtonMask) {
    case MB_OK: return {{QMessageBox::Ok, IDOK}};
    case MB_OKCANCEL: return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO: return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    default: return {};
  }
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & kIconMask) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// QMessageBox on its own lets Escape and the close button pick No in a
// Yes/No box; the classic box offers no way out there but the two buttons.
class TQtMessageBox : public QMessageBox {
 public:
  TQtMessageBox(QWidget* parent, bool escapable) : QMessageBox(parent), escapable_(escapable) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!escapable_ && event->key() == Qt::Key_Escape) {
      event->accept();
      return;
    }
    // Alt+F4 is the box's Close, with a window manager or without one.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
      // close() leads to closeEvent, which refuses it in a Yes/No box, so the rule about escaping
      // is kept in one place.
      event->accept();
      close();
      return;
    }
    QMessageBox::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    if (!escapable_) {
      // An ignored close event leaves the box open.
      event->ignore();
      return;
    }
    QMessageBox::closeEvent(event);
  }

 private:
  bool escapable_ = true;
};

int RunQtMessageBox(const TMessageBoxCall& call) {
  const auto buttons = ButtonsOf(call.flags);
  // Widgets need a QApplication, so the cast also turns down a program that has only a core or GUI
  // application object.
  if (buttons.empty() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
    return 0;
  const int escape = MessageBoxEscapeAnswer(call.flags);
  TQtMessageBox box(QtWidgetOf(call.owner), escape != 0);
  box.setWindowTitle(QStringFromCp1252(call.caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(QStringFromCp1252(call.text));
  box.setIcon(IconOf(call.flags));
  for (const auto& choice : buttons) {
    QPushButton* button = box.addButton(choice.button);
    // Names the button that Escape and closing stand for; in a Yes/No box escape is 0, which
    // matches no answer, so none is set.
    if (choice.answer == escape) box.setEscapeButton(button);
  }
  box.setDefaultButton(buttons.front().button);
  const TFocusKeeper focusKeeper;
  box.exec();
  const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
  for (const auto& choice : buttons)
    if (choice.button == clicked) return choice.answer;
  // Reached when the box ended without one of the offered buttons being reported as clicked.
  return escape;
}

}  // namespace

int MessageBoxEscapeAnswer(unsigned flags) {
  switch (flags & kButtonMask) {
    case MB_OK: return IDOK;
    case MB_OKCANCEL:
    case MB_YESNOCANCEL: return IDCANCEL;
    default: return 0;
  }
}

int MessageBox(TWindow* owner, const char* text, const char* caption, unsigned flags) {
  // Null pointers are replaced before the handler is consulted, so it gets the same texts as the
  // Qt box.
  const TMessageBoxCall call{owner, text ? text : "", caption ? caption : "Error", flags};
  // The handler's result is returned as it is, and it also receives button combinations that
  // RunQtMessageBox would answer with 0.
  if (const auto& handler = TModalServices::Get().messageBox) return handler(call);
  return RunQtMessageBox(call);
}
