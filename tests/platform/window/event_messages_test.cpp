// The one mapping from toolkit key and mouse events to classic messages,
// which the widget peers and the input filter share.
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include "platform/window/event_messages_impl.h"

namespace {

// Alt alone moves a key to the system messages; Control with Shift leaves it an ordinary one. The
// lParam follows press or release only, so Alt does not change it.
TEST(EventMessagesTest, KeysBecomeKeyOrSystemKeyMessagesWithTheirVirtualKey) {
  struct Case {
    QEvent::Type type;
    Qt::KeyboardModifiers modifiers;
    UINT message;
    LPARAM lParam;
  } cases[] = {
      {QEvent::KeyPress, Qt::NoModifier, WM_KEYDOWN, kKeyDownParam},
      {QEvent::KeyRelease, Qt::NoModifier, WM_KEYUP, kKeyUpParam},
      {QEvent::KeyPress, Qt::AltModifier, WM_SYSKEYDOWN, kKeyDownParam},
      {QEvent::KeyRelease, Qt::AltModifier, WM_SYSKEYUP, kKeyUpParam},
      {QEvent::KeyPress, Qt::ControlModifier | Qt::ShiftModifier, WM_KEYDOWN, kKeyDownParam},
  };
  for (const Case& c : cases) {
    const QKeyEvent event(c.type, Qt::Key_F, c.modifiers);
    const TEventMessage m = KeyMessageOf(event);
    EXPECT_EQ(m.message, c.message);
    // The virtual key of a letter is its capital's character code, with or without Shift.
    EXPECT_EQ(m.wParam, WPARAM('F'));
    EXPECT_EQ(m.lParam, c.lParam);
  }
}

TEST(EventMessagesTest, TheLeftAndRightButtonsAndMovesBecomeMouseMessagesOtherButtonsNone) {
  const QPointF at(-3, 7);
  // button is the one that caused the event, buttons are those held after it. A release therefore
  // passes NoButton as held, and a move passes NoButton as its cause.
  auto mouse = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return QMouseEvent(type, at, at, button, buttons, modifiers);
  };
  const QMouseEvent press = mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  const TEventMessage down = MouseMessageOf(press, {-3, 7});
  EXPECT_EQ(down.message, WM_LBUTTONDOWN);
  EXPECT_EQ(down.wParam, WPARAM(MK_LBUTTON | MK_SHIFT));
  // As 16 bits -3 is 0xFFFD, so with y = 7 in the high word the whole is 0x0007FFFD.
  EXPECT_EQ(down.lParam, LPARAM(MAKELONG(std::uint16_t(-3), 7))) << "a negative x keeps its 16 bits";

  // wParam carries the buttons still held, so the one just released is missing from it. Calls from
  // here on pass an empty point because only message and wParam are checked.
  EXPECT_EQ(MouseMessageOf(mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton), {}).wParam, WPARAM(0));
  EXPECT_EQ(MouseMessageOf(mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton), {}).message,
            UINT(WM_LBUTTONDBLCLK));
  const QMouseEvent drag = mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(MouseMessageOf(drag, {}).message, UINT(WM_MOUSEMOVE));
  EXPECT_EQ(MouseMessageOf(drag, {}).wParam, WPARAM(MK_LBUTTON | MK_CONTROL));
  // The third argument marks the frame: a move there gets its own message, while the right press
  // further down gets none.
  EXPECT_EQ(MouseMessageOf(drag, {}, true).message, UINT(WM_NCMOUSEMOVE));
  const TEventMessage right = MouseMessageOf(mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton), {});
  EXPECT_EQ(right.message, UINT(WM_RBUTTONDOWN));
  EXPECT_EQ(right.wParam, WPARAM(MK_RBUTTON));
  EXPECT_EQ(MouseMessageOf(mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton), {}).message,
            UINT(WM_RBUTTONUP));
  EXPECT_EQ(MouseMessageOf(mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton), {}, true).message, 0u)
      << "over a window's frame";
  // Message 0 stands for no classic message, which a caller must check before sending anything on.
  EXPECT_EQ(MouseMessageOf(mouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton), {}).message, 0u);
}

}  // namespace
