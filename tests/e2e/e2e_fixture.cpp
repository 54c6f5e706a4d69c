/*
 * Brings the editor up on a given settings text and gives tests the means to look at the result.
 * StartEditor keeps that text, and SavedFile later compares the file on disk with it to tell that
 * the editor has written. Waiting is done by polling every 100 ms against a steady clock, so a
 * changed system time does not matter. The text helpers work on strings alone and need no running
 * session.
 */
#include "e2e_fixture.h"

#include <filesystem>
#include <thread>

using namespace std::chrono_literals;

void TE2EFixture::StartEditor(const std::string& settings) {
  settings_ = settings;
  std::string reason;
  // The skip and failure macros return from this function only; called from SetUp, they also keep
  // the test body from running.
  switch (session.Start(settings, reason)) {
    case TE2ESession::TStart::Ready: break;
    case TE2ESession::TStart::Unavailable: GTEST_SKIP() << "no end-to-end run: " << reason;
    case TE2ESession::TStart::EditorFailed: FAIL() << reason;
  }
  const std::string titled = session.FindWindow("VELMORAW", 15s);
  ASSERT_FALSE(titled.empty()) << "the main window's title names the file";
  EXPECT_EQ(session.Geometry(titled), session.MainWindow());
}

QImage TE2EFixture::Picture(const std::string& name) const {
  const QImage screen = session.Screen();
  QRect shown = session.MainWindowId().empty() ? session.MainWindow() : session.Frame(session.MainWindowId());
  // Not a window over the whole screen, as a drag's image lies on: the
  // picture would be the screen.
  for (const QRect& other : session.OtherWindows())
    if (!other.contains(screen.rect())) shown |= other;
  std::string path = QV_SCREENSHOT_DIR "/e2e_";
  path.append(name).append(".png");
  screen.copy(shown).save(QString::fromStdString(path));
  return screen;
}

// A save that leaves the text identical cannot be told from no save, so it waits out the whole
// timeout.
std::string TE2EFixture::SavedFile(std::chrono::milliseconds timeout) const {
  const auto until = std::chrono::steady_clock::now() + timeout;
  std::string saved = session.SettingsFile();
  while (saved == settings_ && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(100ms);
    saved = session.SettingsFile();
  }
  return saved;
}

// Asks at least once, even with a zero timeout.
bool TE2EFixture::Eventually(const std::function<bool()>& holds, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!holds()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(100ms);
  }
  return true;
}

std::optional<std::string> TE2EFixture::ValueOf(const std::string& file, const std::string& key) {
  std::string prefix = key;
  prefix.append("=");
  const auto at = file.find(prefix);
  if (at == std::string::npos) return std::nullopt;
  const auto start = at + prefix.size();
  // With "A=12\r\n" and key "A", start is 2 and the line end 4, giving "12"; without a line end,
  // the rest of the text is taken.
  return file.substr(start, file.find_first_of("\r\n", start) - start);
}

std::string TE2EFixture::RealisticSettings() {
  return TE2ESession::ReadFile(std::filesystem::path(QV_TEST_DATA_DIR) / "pages" / "VELMORAW.INI");
}

std::string TE2EFixture::WithLines(std::string text, const std::vector<std::pair<std::string, std::string>>& lines) {
  for (const auto& [was, is] : lines) {
    const std::size_t at = text.find(was);
    EXPECT_NE(at, std::string::npos) << was;
    // Pairs apply in order, each searching the text as already changed by those before it.
    if (at != std::string::npos) text.replace(at, was.size(), is);
  }
  return text;
}
