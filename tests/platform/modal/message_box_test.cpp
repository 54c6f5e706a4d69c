// The real message box, answered offscreen by queued clicks and keys.
#include "platform/modal/message_box.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "modal_test_steps.h"
#include "platform/base/window_constants.h"

namespace {

using modal_test::WhenModal;

// Gives null when the modal widget is not a message box, so callers test the result before using
// it.
QMessageBox* AsBox(QWidget* modal) { return qobject_cast<QMessageBox*>(modal); }

// sendEvent delivers the key at once: the widget has handled it by the time this returns.
void PressEscape(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

TEST(MessageBoxForm, ClickedButtonGivesItsAnswer) {
  struct Case {
    unsigned flags;
    QMessageBox::StandardButton click;
    int answer;
  };
  const Case cases[] = {
      {MB_OK, QMessageBox::Ok, IDOK},
      {MB_OKCANCEL, QMessageBox::Ok, IDOK},
      {MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
      {MB_YESNO, QMessageBox::Yes, IDYES},
      {MB_YESNO, QMessageBox::No, IDNO},
      {MB_YESNOCANCEL, QMessageBox::Yes, IDYES},
      {MB_YESNOCANCEL, QMessageBox::No, IDNO},
      {MB_YESNOCANCEL, QMessageBox::Cancel, IDCANCEL},
  };
  for (const auto& c : cases) {
    // The step has to be queued before MessageBox is called, because that call returns only once
    // the box has been answered. The button is tested first, since button() gives null for one the
    // box does not have.
    WhenModal([&](QWidget* modal) {
      if (auto* box = AsBox(modal); box && box->button(c.click)) box->button(c.click)->click();
    });
    EXPECT_EQ(MessageBox(nullptr, "text", "caption", c.flags), c.answer) << "flags " << c.flags;
  }
}

TEST(MessageBoxForm, ShowsCaptionPlainTextIconAndButtonsInOrder) {
  // The starting values of format, icon and firstIsDefault differ from the expected ones, so the
  // test cannot pass if the step never runs. The step fills these locals by reference while
  // MessageBox is still waiting.
  QString title, text;
  Qt::TextFormat format = Qt::RichText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QString> buttons;
  bool firstIsDefault = false;
  WhenModal([&](QWidget* modal) {
    auto* box = AsBox(modal);
    if (!box) return;
    title = box->windowTitle();
    text = box->text();
    format = box->textFormat();
    icon = box->icon();
    firstIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
    for (auto* button : box->buttons()) buttons << button->text();
    modal_test::SaveScreenshot(box, "message_box.png");
    box->button(QMessageBox::Cancel)->click();
  });
  // The tags in the text must appear literally, hence the check for plain text. The caption holds
  // the single byte E9, which has to arrive in the title as the Unicode letter é.
  EXPECT_EQ(MessageBox(nullptr, "Save the changes to <b>VELMORAW.INI</b>?", "Caf\xE9",
                       MB_YESNOCANCEL | MB_ICONQUESTION),
            IDCANCEL);
  EXPECT_EQ(title, QString::fromUtf8("Café"));
  EXPECT_EQ(text, QStringLiteral("Save the changes to <b>VELMORAW.INI</b>?"));
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_TRUE(firstIsDefault);
  EXPECT_EQ(buttons.size(), 3);
}

TEST(MessageBoxForm, IconsFollowTheFlags) {
  struct Case {
    unsigned flags;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {{MB_ICONEXCLAMATION, QMessageBox::Warning},
                        {MB_ICONHAND, QMessageBox::Critical},
                        {MB_ICONASTERISK, QMessageBox::Information},
                        {0, QMessageBox::NoIcon}};
  for (const auto& c : cases) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    WhenModal([&](QWidget* modal) {
      if (auto* box = AsBox(modal)) {
        shown = box->icon();
        box->button(QMessageBox::Ok)->click();
      }
    });
    EXPECT_EQ(MessageBox(nullptr, "t", "c", MB_OK | c.flags), IDOK);
    EXPECT_EQ(shown, c.icon);
  }
}

TEST(MessageBoxForm, EscapeAnswersCancelOrTheOnlyOk) {
  struct Case {
    unsigned flags;
    int answer;
  };
  // With OK as the only button, Escape answers IDOK; where there is a Cancel button, it answers
  // IDCANCEL.
  const Case cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}};
  for (const auto& c : cases) {
    WhenModal([](QWidget* modal) { PressEscape(modal); });
    EXPECT_EQ(MessageBox(nullptr, "t", "c", c.flags), c.answer) << "flags " << c.flags;
  }
}

TEST(MessageBoxForm, YesNoBoxIgnoresEscapeAndClose) {
  bool stillOpen = false;
  WhenModal([&](QWidget* modal) {
    PressEscape(modal);
    modal->close();
    // The second step is queued from inside the first, so it looks at the box only after both
    // Escape and close() have been tried. Its click on Yes is what finally lets MessageBox return.
    WhenModal([&](QWidget* again) {
      stillOpen = again->isVisible();
      if (auto* box = AsBox(again)) box->button(QMessageBox::Yes)->click();
    });
  });
  EXPECT_EQ(MessageBox(nullptr, "Replace it?", "c", MB_YESNO | MB_ICONEXCLAMATION), IDYES);
  EXPECT_TRUE(stillOpen);
}

TEST(MessageBoxForm, UnknownButtonCombinationShowsNothing) {
  // No step is queued here, so the call must return 0 by itself; a box that did appear would find
  // nobody to answer it.
  EXPECT_EQ(MessageBox(nullptr, "t", "c", 0x0002), 0);
  EXPECT_EQ(MessageBoxEscapeAnswer(0x0005), 0);
}

}  // namespace
