#include "support/gui_environment.h"

#include <QApplication>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_bridge.h"
#include "platform/gdi/system_metrics.h"
#include "platform/window/window_bridge.h"

namespace {

class TGuiEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    if (!QCoreApplication::instance()) {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      // No desktop theme: the toolkit takes one from QT_QPA_PLATFORMTHEME
      // and from the names of the desktop and its session.
      qputenv("QT_QPA_PLATFORMTHEME", "");
      // The user's own settings (the editor's preferences, the toolkit's
      // file dialog history) go to a folder of this run, never the home.
      char pattern[] = "/tmp/qv_config_XXXXXX";
      if (mkdtemp(pattern)) {
        configHome_ = pattern;
        qputenv("XDG_CONFIG_HOME", pattern);
      }
      for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                  "GNOME_DESKTOP_SESSION_ID", "QT_STYLE_OVERRIDE"})
        qunsetenv(desktop);
      // QV_TEST_SCALE_FACTOR runs the tests as on a denser screen (2, 1.5).
      const QByteArray scale = qgetenv("QV_TEST_SCALE_FACTOR");
      qputenv("QT_SCALE_FACTOR", scale.isEmpty() ? QByteArray("1") : scale);
      qputenv("QT_ENABLE_HIGHDPI_SCALING", scale.isEmpty() ? "0" : "1");
      app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QtFontOf(TFont()));
    EnsureLayerReady();
  }

  void TearDown() override {
    ProcessPendingEvents();
    app_.reset();
    std::error_code ignored;
    if (!configHome_.empty()) std::filesystem::remove_all(configHome_, ignored);
  }

 private:
  int argc_ = 1;
  char name_[16] = "qv_gui_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
  std::string configHome_;
};

const testing::Environment* const registered = testing::AddGlobalTestEnvironment(new TGuiEnvironment);

}  // namespace

void ProcessPendingEvents() {
  if (!QCoreApplication::instance()) return;
  // Handling one event can queue another, so three rounds are made; the fixed count also ends when
  // events keep coming.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    // processEvents alone does not carry out deleteLater outside a running loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
