// The editor itself under a virtual X server: the Title Bars page is opened
// from the menu, a field code is dragged with the mouse from the profiled
// template into the text of the non-profiled one, a field is inserted by
// keyboard, the file is saved with Ctrl+S and read back.
#include <QImage>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e_fixture.h"

namespace {

constexpr const char* kSettings =
    "[Integration]\r\n"
    "TitleProfiled=%D\\%N-%V %M\r\n"
    "TitleNonProfiled=%P%F Non-Profiled\r\n";

std::string Without(std::string text, const std::string& part) {
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
  return text;
}

// A code item on the screen: an embossed chip whose top left corner has
// two highlight lines and, two pixels in, two shadow lines.
struct TChip {
  QRect rect;
};

bool Is(const QImage& image, int x, int y, int grey) {
  return image.rect().contains(x, y) && image.pixel(x, y) == qRgb(grey, grey, grey);
}

std::vector<TChip> FindChips(const QImage& image, const QRect& area) {
  std::vector<TChip> chips;
  for (int y = area.top(); y < area.bottom(); ++y) {
    for (int x = area.left(); x < area.right(); ++x) {
      if (!Is(image, x, y, 255) || !Is(image, x + 1, y, 255) || !Is(image, x, y + 1, 255)) continue;
      if (Is(image, x - 1, y, 255) || Is(image, x, y - 1, 255)) continue;
      if (!Is(image, x + 1, y + 1, 192) || !Is(image, x + 2, y + 2, 128) || !Is(image, x + 3, y + 2, 128) ||
          !Is(image, x + 2, y + 3, 128))
        continue;
      int w = 0, h = 0;
      while (Is(image, x + w, y, 255)) ++w;
      while (Is(image, x, y + h, 255)) ++h;
      if (w + 1 >= 60 && h + 2 >= 14 && h + 2 <= 30) chips.push_back({QRect(x, y, w + 1, h + 2)});
    }
  }
  return chips;
}

// The chips of the row that starts first at or below top.
std::vector<TChip> RowAfter(const std::vector<TChip>& chips, int top) {
  std::vector<TChip> row;
  for (const TChip& chip : chips) {
    if (chip.rect.top() < top) continue;
    if (!row.empty() && chip.rect.top() != row.front().rect.top()) continue;
    row.push_back(chip);
  }
  return row;
}

// The right end of the text written after the last chip of a row.
int TextEnd(const QImage& image, const TChip& last, int right) {
  int end = -1;
  for (int x = last.rect.right() + 1; x < right; ++x)
    for (int y = last.rect.top(); y <= last.rect.bottom(); ++y)
      if (qGray(image.pixel(x, y)) < 64) end = x;
  return end;
}

class TitleBarsE2ETest : public TE2EFixture {
 protected:
  void SetUp() override { StartEditor(kSettings); }
};

TEST_F(TitleBarsE2ETest, AFieldInsertedByKeyboardAndOneMovedByMouseAreSaved) {
  const QRect frame = session.MainWindow();
  session.Keys({"alt+c", "t"});
  const QImage screen = Picture("title_bars_page");
  const std::vector<TChip> chips = FindChips(screen, frame);
  const std::vector<TChip> profiled = RowAfter(chips, frame.top());
  ASSERT_GE(profiled.size(), 3u) << "the profiled template's codes are on the screen";
  const std::vector<TChip> nonProfiled = RowAfter(chips, profiled.front().rect.bottom() + 1);
  ASSERT_EQ(nonProfiled.size(), 2u) << "File Path and File Name";
  const int textEnd = TextEnd(screen, nonProfiled.back(), frame.right());
  ASSERT_GT(textEnd, nonProfiled.back().rect.right()) << "the text Non-Profiled follows the codes";

  // Library, the first code of the profiled template, into the word
  // "Profiled": the picture's drop point is the left end of its middle line.
  const QRect library = profiled.front().rect;
  const QPoint grab = library.center();
  session.MoveMouse(grab - QPoint(6, 0));
  session.MoveMouse(grab);
  session.Press();
  const QPoint started = grab + QPoint(3, 0);
  session.MoveMouse(started);
  const QPoint target(textEnd - 12, nonProfiled.back().rect.center().y());
  const QPoint release = target + (started - library.topLeft()) - QPoint(0, library.height() / 2);
  session.MoveMouse((started + release) / 2);
  Picture("title_bars_dragging");
  session.MoveMouse(release);
  session.Release();

  // Application, the first line of the field list, by keyboard: Alt+F (its
  // label's mnemonic) to the list, Down and Home to its first line, Enter
  // for Insert.
  session.Keys({"alt+f", "Down", "Home", "Return"});
  Picture("title_bars_edited");
  session.Keys({"ctrl+s"});

  const std::string saved = SavedFile();
  ASSERT_TRUE(ValueOf(saved, "TitleProfiled")) << "the file was saved:\n" << saved;
  EXPECT_EQ(ValueOf(saved, "TitleProfiled"), "\\%N@-%V@ %M@");
  EXPECT_FALSE(ValueOf(saved, "OpenButtons")) << "nothing but the templates is written";
  const std::string nonProfiledTemplate = ValueOf(saved, "TitleNonProfiled").value_or("");
  EXPECT_NE(nonProfiledTemplate.find("%L@%D@"), std::string::npos) << nonProfiledTemplate;
  EXPECT_EQ(Without(Without(nonProfiledTemplate, "%L@"), "%D@"), "%P@%F@ Non-Profiled") << nonProfiledTemplate;
  EXPECT_TRUE(session.Running());
}

}  // namespace
