// Where the program is shown: the platform the toolkit would take, checked
// before it starts, and what is missing where none can be used.
#include "platform/window/display_choice_impl.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A machine with these platform plugins, X servers and compositor sockets.
struct TMachine {
  // The transparent comparator std::less<> lets hasPlugin look up a string_view directly; with the
  // default comparator, contains would not accept one without building a string first.
  std::set<std::string, std::less<>> plugins{"xcb", "wayland", "wayland-egl", "offscreen"};
  std::set<std::string> displays{":0"};
  // Sockets are full paths. Session uses the same runtime directory, so the name wayland-0 leads
  // to this entry, while wayland-1 and wayland-9 lead to none.
  std::set<std::string> sockets{"/run/user/1000/wayland-0"};

  // The probes capture this machine by pointer, so it must outlive them; a change to its sets
  // shows in probes already made.
  TDisplayProbes Probes() const {
    return {[this](std::string_view name) { return plugins.contains(name); },
            [this](const std::string& display) { return displays.contains(display); },
            [this](const std::string& path) { return sockets.contains(path); }};
  }
};

// Sets only what varies between most cases. The session type and the handed-over socket keep their
// defaults, and a test that needs them, or no runtime directory, changes the returned request.
TDisplayRequest Session(std::string platform, std::string display, std::string waylandDisplay) {
  TDisplayRequest request;
  request.platform = std::move(platform);
  request.display = std::move(display);
  request.waylandDisplay = std::move(waylandDisplay);
  request.runtimeDir = "/run/user/1000";
  return request;
}

TEST(DisplayChoice, TakesThePlatformTheToolkitWouldTryFirstThatCanStart) {
  const TMachine machine;
  struct {
    TDisplayRequest request;
    const char* platform;
  } cases[] = {
      {Session("", ":0", ""), "xcb"},
      {Session("", ":0", "wayland-0"), "wayland"},               // a Wayland session with X beside it
      {Session("", ":0", "wayland-9"), "xcb"},                   // its compositor gone: X, as the toolkit falls back
      {Session("", "", "/run/user/1000/wayland-0"), "wayland"},  // the socket by its path
      {Session("xcb", ":0", "wayland-0"), "xcb"},
      {Session("wayland", "", ""), "wayland"},                   // wayland-0 when WAYLAND_DISPLAY is unset
      {Session("wayland:nodecorations;xcb", ":0", ""), "wayland:nodecorations"},
      {Session("wayland-egl;xcb", ":0", "wayland-9"), "xcb"},
      {Session("offscreen", "", ""), "offscreen"},
  };
  // In the case "wayland-egl;xcb" with wayland-9, the first entry has its plugin but no socket, so
  // the list moves on to xcb, which opens :0. Options after a colon stay in the answer but play no
  // part in finding the plugin.
  for (const auto& c : cases) {
    const TDisplayChoice choice = ChooseDisplay(c.request, machine.Probes());
    EXPECT_EQ(choice.platform, c.platform) << c.request.platform << " DISPLAY=" << c.request.display
                                           << " WAYLAND_DISPLAY=" << c.request.waylandDisplay << ": " << choice.problem;
    // A candidate passed over on the way leaves no message behind once a later one can start.
    EXPECT_EQ(choice.problem, "");
  }
}

TEST(DisplayChoice, SaysWhatIsMissingWhereNothingCanShowTheEditor) {
  const TMachine machine;
  TMachine withoutWayland;
  withoutWayland.plugins = {"xcb"};
  TMachine noCompositor;
  noCompositor.sockets.clear();
  TDisplayRequest noRuntimeDir = Session("wayland", "", "");
  noRuntimeDir.runtimeDir.clear();
  // The session type alone makes the default socket wayland-0 worth trying. The first case below
  // has the same empty request without it, and there only DISPLAY is reported.
  TDisplayRequest waylandSession = Session("", "", "");
  waylandSession.sessionType = "wayland";
  struct {
    const TMachine& machine;
    TDisplayRequest request;
    const char* problem;
  } cases[] = {
      {machine, Session("", "", ""), "DISPLAY is not set"},
      {machine, Session("", ":7", ""), "cannot open the display \":7\" that DISPLAY names"},
      {machine, Session("wayland", ":0", "wayland-1"), "no Wayland compositor answers at /run/user/1000/wayland-1"},
      {machine, noRuntimeDir, "XDG_RUNTIME_DIR is not set, so no Wayland compositor can be found"},
      {withoutWayland, Session("wayland", ":0", "wayland-0"),
       "the Wayland platform plugin is not installed (package qt6-wayland)"},
      {machine, Session("", "", "wayland-1"),
       "no Wayland compositor answers at /run/user/1000/wayland-1, and DISPLAY is not set"},
      {noCompositor, waylandSession, "no Wayland compositor answers at /run/user/1000/wayland-0, and DISPLAY is not set"},
      {machine, Session("nosuch", ":0", ""), "the platform plugin \"nosuch\" is not installed"},
      {machine, Session(";", ":0", ""), "QT_QPA_PLATFORM names no platform"},
  };
  // A platform asked for by name gets no fallback: "wayland" with wayland-1 fails although :0
  // would open. With none asked for, both failures are joined in one message.
  for (const auto& c : cases) {
    const TDisplayChoice choice = ChooseDisplay(c.request, c.machine.Probes());
    EXPECT_EQ(choice.platform, "") << c.problem;
    EXPECT_EQ(choice.problem, std::string("no display to show the editor on: ") + c.problem);
  }
}

// With no runtime directory and no display name, the handed-over descriptor is all that can make
// this succeed; the same request without it fails in the test above.
TEST(DisplayChoice, AConnectionHandedOverIsTakenAsTheCompositor) {
  TDisplayRequest request = Session("wayland", "", "");
  request.runtimeDir.clear();
  request.waylandSocket.assign(1, '5');  // fd 5, as a parent hands it over
  EXPECT_EQ(ChooseDisplay(request, TMachine{}.Probes()).platform, "wayland");
}

// Asks the real machine rather than a TMachine. Plugin names match in either case, and the unknown
// name shows that the probe does not simply agree to everything.
TEST(DisplayChoice, FindsTheToolkitsOwnPluginsByTheirNames) {
  const TDisplayProbes probes = TDisplayProbes::OfThisMachine();
  EXPECT_TRUE(probes.hasPlugin("offscreen"));  // every test here runs on it
  EXPECT_TRUE(probes.hasPlugin("OFFSCREEN"));
  EXPECT_FALSE(probes.hasPlugin("no-such-platform"));
}

}  // namespace
