// Dragging field codes with the mouse, delivered through the top-level window
// as the window system delivers it: hovering, moving a code into the other
// box, dropping it outside both frames, a click that changes nothing, and
// the drag image on the screen.
#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/controls/list_box.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/global_cursor.h"
#include "platform/gdi/memory_dc.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/screen_dc.h"
#include "platform/window/screen_surface_impl.h"
#include "platform/window/widget_peer_impl.h"
#include "platform/window/window_impl.h"
#include "support/gui_environment.h"
#include "title/code_edit_box.h"
#include "title/editor_code.h"
#include "title/editor_string.h"
#include "title/vm_static.h"
#include "title_fixture.h"

namespace title_test {
namespace {

// The tests' item indices rest on these rows. "||" is an empty piece between two codes, so "
// Non-Profiled" is item 3 of the second row.
constexpr const char* kProfiledRow = "{%D}|\\|{%N}|-|{%V}| |{%M}";
constexpr const char* kNonProfiledRow = "{%P}||{%F}| Non-Profiled";

// Drives a drag through real mouse positions in screen coordinates. StartDraggingLibrary has to
// run before DropAt or ReleaseFor, which work from the points it records.
class DragTest : public TitlePageTest {
 protected:
  void SetUp() override {
    TitlePageTest::SetUp();
    Load(vmConfigTitleDlg::kDefaultProfiled, vmConfigTitleDlg::kDefaultNonProfiled);
    ASSERT_EQ(Describe(Profiled()), kProfiledRow);
    ASSERT_EQ(Describe(NonProfiled()), kNonProfiledRow);
  }

  // Presses on the profiled box's first code (Library, %D) and moves far
  // enough to start the drag.
  void StartDraggingLibrary() {
    vmEditorCode* library = Code(Profiled(), 0);
    // Taken before the drag starts, because the code leaves its box then and its bounds no longer
    // tell where the picture began.
    libraryTopLeft_ = OnScreen(Profiled(), library->GetBounds().TopLeft());
    grab_ = CentreOf(Profiled(), *library);
    libraryHeight_ = library->GetBounds().Height();
    // The hover comes first: the drag goes from OverCode through Pressed to Dragging, and each
    // step is checked before the next.
    MoveMouse(grab_);
    ASSERT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::OverCode);
    Press(grab_);
    ASSERT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::Pressed);
    dragStart_ = grab_ + QPoint(4, 3);
    MoveMouse(dragStart_);
    ASSERT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::Dragging);
  }
  // Where to let go so that the picture's drop point (the left end of its
  // middle line) lands on target: the picture keeps its place under the
  // mouse from the move that started the drag.
  QPoint ReleaseFor(QPoint target) const {
    // Example: with the code's top left at (100,50), a height of 16 and the drag started at
    // (130,60), the target (300,200) gives the release point (330,202). The picture's top left is
    // then at (300,192), and its middle line at y 200.
    return target + (dragStart_ - libraryTopLeft_) - QPoint(0, libraryHeight_ / 2);
  }
  void DropAt(QPoint target) {
    const QPoint release = ReleaseFor(target);
    // A stop halfway, so that the picture travels over the screen instead of jumping straight to
    // the target.
    MoveMouse((grab_ + release) / 2);
    MoveMouse(release);
    Release(release);
    ProcessPendingEvents();
  }
  // A screen point one pixel short of the width of the given number of characters, at half the
  // piece's height. For 4 characters of " Non-Profiled" it lies at the end of " Non", so a code
  // dropped there splits the text before the hyphen.
  QPoint InPiece(const vmCodeEditBox& box, int index, int characters) {
    const vmEditorString* piece = Piece(box, index);
    const TRect& b = piece->GetBounds();
    return OnScreen(box, {b.left + piece->WidthOf(std::size_t(characters)) - 1, b.top + b.Height() / 2});
  }

  // Screen coordinates: where the button went down, where the mouse was when the drag began, and
  // the code's top left corner before it.
  QPoint grab_;
  QPoint dragStart_;
  QPoint libraryTopLeft_;
  int libraryHeight_ = 0;
};

TEST_F(DragTest, HoveringShowsTheHandOverACodeAndTheTextBeamOverText) {
  QWidget* box = Profiled().Peer()->Client();
  MoveMouse(CentreOf(Profiled(), *Code(Profiled(), 0)));
  EXPECT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::OverCode);
  EXPECT_EQ(box->cursor().shape(), Qt::BitmapCursor) << "the hand";
  MoveMouse(CentreOf(Profiled(), *Piece(Profiled(), 1)));
  EXPECT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::Idle);
  EXPECT_EQ(box->cursor().shape(), Qt::IBeamCursor);
  MoveMouse(OnScreen(*page, {5, 5}));
  // Without this attribute a widget has no cursor of its own and shows its parent's.
  EXPECT_FALSE(box->testAttribute(Qt::WA_SetCursor)) << "the arrow again";
  EXPECT_EQ(page->Drag().DraggedItem(), nullptr);
}

TEST_F(DragTest, ACodeDroppedOnTextOfTheOtherBoxMovesThere) {
  StartDraggingLibrary();
  EXPECT_EQ(TWindow::GetCapture(), page) << "the page has the mouse while dragging";
  // The row is already shorter here, so items looked up during a drag have moved down by one
  // index.
  EXPECT_EQ(Describe(Profiled()), "\\|{%N}|-|{%V}| |{%M}") << "the code left its box when the drag began";
  DropAt(InPiece(NonProfiled(), 3, 4));
  EXPECT_EQ(Describe(Profiled()), "\\|{%N}|-|{%V}| |{%M}");
  EXPECT_EQ(Describe(NonProfiled()), "{%P}||{%F}| Non^|{%D}|-Profiled");
  EXPECT_TRUE(page->IsModified());
  EXPECT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::Idle);
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), nullptr) << "the cursor from before the drag";
  EXPECT_EQ(TScreenSurface::Window(), nullptr) << "the screen shows the windows again";

  page->StoreControls();
  // In a rewritten template each code is closed by @, which keeps it apart from the text that
  // follows.
  EXPECT_STREQ(page->settings.profiled.Text(), "\\%N@-%V@ %M@");
  EXPECT_STREQ(page->settings.nonProfiled.Text(), "%P@%F@ Non%D@-Profiled");
}

TEST_F(DragTest, ACodeDroppedOnACodeGoesAfterItBetweenEmptyPieces) {
  StartDraggingLibrary();
  ASSERT_NE(Code(Profiled(), 3), nullptr);
  // %V was item 4 of the loaded row and is item 3 now that %D has left. The empty piece in the
  // expected row stands between the two codes; the space that followed %V now follows %D.
  DropAt(CentreOf(Profiled(), *Code(Profiled(), 3)));
  EXPECT_EQ(Describe(Profiled()), "\\|{%N}|-|{%V}||{%D}| |{%M}");
}

TEST_F(DragTest, ACodeDroppedBesideTheRowInsideAFrameGoesToTheRowsEnd) {
  StartDraggingLibrary();
  const TRect frame = page->nonProfiledFrame->GetWindowRect();
  // Eight pixels inside the frame's right edge, to the right of the row's last text.
  DropAt(QPoint(frame.right - 8, frame.top + frame.Height() / 2));
  EXPECT_EQ(Describe(NonProfiled()), "{%P}||{%F}| Non-Profiled^|{%D}");
}

TEST_F(DragTest, ACodeDroppedOutsideBothFramesIsDeleted) {
  StartDraggingLibrary();
  const TRect list = page->fieldList->GetWindowRect();
  // The field list lies outside both frames, so a code let go over it lands in neither box.
  DropAt(QPoint(list.left + 20, list.top + 20));
  EXPECT_EQ(Describe(Profiled()), "\\|{%N}|-|{%V}| |{%M}");
  EXPECT_EQ(Describe(NonProfiled()), kNonProfiledRow);
  EXPECT_TRUE(page->IsModified());
  page->StoreControls();
  EXPECT_STREQ(page->settings.profiled.Text(), "\\%N@-%V@ %M@");
  // The untouched box keeps its template as it was loaded, while the changed one above is written
  // anew.
  EXPECT_STREQ(page->settings.nonProfiled.Text(), vmConfigTitleDlg::kDefaultNonProfiled);
}

TEST_F(DragTest, AClickOnACodeWithoutMovingChangesNothing) {
  const QPoint at = CentreOf(Profiled(), *Code(Profiled(), 0));
  MoveMouse(at);
  Press(at);
  Release(at);
  // The mouse is still over the code after the release, so the state goes back to hovering and not
  // to Idle.
  EXPECT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::OverCode);
  EXPECT_EQ(Describe(Profiled()), kProfiledRow);
  EXPECT_FALSE(page->IsModified());
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
}

// The codes "%P%F" take 4 of the 254 characters, which leaves 250 of text. Written out, each code
// gains an @, so the row has no room for a further "%D@". The refused code returns to its old
// place, and the target text is not split.
TEST_F(DragTest, ACodeTheOtherBoxHasNoRoomForGoesBackToWhereItCameFrom) {
  const std::string full = std::string(vmConfigTitleDlg::kDefaultNonProfiled) + std::string(237, 'x');
  ASSERT_EQ(full.size(), 254u);
  Load(vmConfigTitleDlg::kDefaultProfiled, full.c_str());
  StartDraggingLibrary();
  DropAt(InPiece(NonProfiled(), 3, 4));
  EXPECT_EQ(Describe(Profiled()), kProfiledRow);
  EXPECT_EQ(Piece(NonProfiled(), 3)->Text(), full.substr(4));
}

TEST_F(DragTest, TheDragImageFollowsTheMouseOverTheStillScreen) {
  StartDraggingLibrary();
  const QPoint step(60, 45);
  const QPoint image = libraryTopLeft_ + step;
  TScreenDC screen;
  // Read before the picture gets there, to compare with once it has moved on.
  const TColorRef before = screen.GetPixel(image.x(), image.y());
  MoveMouse(dragStart_ + step);
  // The mouse moved by step from where the drag began, so the picture's top left corner is exactly
  // at image. The three pixels checked are its light top edge, its dark bottom row and its grey
  // inside.
  EXPECT_EQ(screen.GetPixel(image.x(), image.y()), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the embossed top edge";
  EXPECT_EQ(screen.GetPixel(image.x() + 3, image.y() + libraryHeight_ - 1), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(screen.GetPixel(image.x() + 4, image.y() + libraryHeight_ / 2), RGB(192, 192, 192));

  const TRect area = client->GetWindowRect();
  TBitmap shot(area.Width(), area.Height());
  TMemoryDC dc;
  dc.SelectObject(shot);
  // Copied from the screen and not from the widgets, during the drag, so that the picture is in
  // the saved image.
  ASSERT_TRUE(dc.BitBlt(0, 0, area.Width(), area.Height(), screen, area.left, area.top));
  EXPECT_TRUE(shot.SavePng(std::string(QV_SCREENSHOT_DIR) + "/title_bars_dragging.png"));

  // Where the picture was, the screen comes back once it moves on.
  MoveMouse(dragStart_ + step + QPoint(0, 40));
  // The picture has moved 40 pixels down, so this point is no longer under its top edge.
  EXPECT_EQ(screen.GetPixel(image.x(), image.y()), before);
}

TEST_F(DragTest, ADragWhoseReleaseWentElsewhereEndsAtTheNextMove) {
  StartDraggingLibrary();
  const TRect list = page->fieldList->GetWindowRect();
  const QPoint over = ReleaseFor(QPoint(list.left + 20, list.top + 20));
  QWidget* pageClient = page->Peer()->Client();
  // A move that reports no button down, as after a release that another window received. It goes
  // to the page's widget because the page holds the capture, and the page ends the drag as a drop
  // at this point.
  QMouseEvent move(QEvent::MouseMove, QPointF(pageClient->mapFromGlobal(over)), QPointF(over), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(pageClient, &move);
  EXPECT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::Idle);
  EXPECT_EQ(Describe(Profiled()), "\\|{%N}|-|{%V}| |{%M}") << "dropped outside both frames";
  EXPECT_EQ(TWindow::GetCapture(), nullptr);
  EXPECT_EQ(TScreenSurface::Window(), nullptr);
}

TEST_F(DragTest, APageGoesWithTheMouseOverACode) {
  MoveMouse(CentreOf(Profiled(), *Code(Profiled(), 0)));
  ASSERT_EQ(page->Drag().GetState(), vmCodeDragDrop::State::OverCode);
  // Destroys the windows while the drag state still refers to a code. No expectation follows: the
  // test passes when the teardown completes.
  client.reset();  // the code under the mouse belongs to its box, not to the page
}

}  // namespace
}  // namespace title_test
