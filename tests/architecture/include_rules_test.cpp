// The checker on small trees written into a temporary directory, so that no
// fixture is ever mistaken for a real source. The trees use the project's own
// layers, so each case reads as a rule of the architecture.
#include "include_rules.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "quorvane_layers.h"

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

// A layer with the tightest settings: no Qt, no named system headers, and not a platform part. As
// part is false, IsPrivateHeader holds for none of its files, so a case built from such layers
// turns on paths and arrows alone.
IncludeRules::Layer LayerAt(std::string path, std::vector<std::string> uses = {}) {
  // The designated initializers must keep the order in which Layer declares its fields. The two
  // system lists are left out and stay empty.
  return {.path = std::move(path), .uses = std::move(uses), .qt = false, .part = false};
}

// A tree with every kind of include the layers allow.
const Files kCleanTree = {
    {"platform/profile/profile.h", "#include <string>\n#include <sys/types.h>\n"},
    {"platform/profile/profile_disk.cpp", "#include <sys/stat.h>\n#include <unistd.h>\n"},
    {"platform/profile/profile.cpp", "#include \"platform/profile/profile.h\"\n#include \"profile_cache_impl.h\"\n"},
    {"platform/profile/profile_cache_impl.h", "#include <map>\n"},
    {"platform/base/module.h", "#include <cstdint>\n"},
    {"platform/base/menu_impl.h", "#include \"platform/base/module.h\"\n"},
    {"platform/base/menu.cpp", "#include \"platform/base/menu_impl.h\"\n"},
    {"platform/gdi/dc.h", "#pragma once\n#include \"platform/base/module.h\"\n"},
    {"platform/gdi/dc_impl.h", "#include <QPainter>\n#include \"platform/gdi/dc.h\"\n"},
    {"platform/gdi/gdi_bridge.h", "#include <QImage>\n#include \"dc_impl.h\"\n"},
    // "window.h" without a folder is gdi's own window.h, not the window part's.
    {"platform/gdi/dc.cpp", "#include <QPainter>\n#include <vector>\n#include \"dc_impl.h\"\n#include \"window.h\"\n"},
    {"platform/gdi/window.h", "#include <cstdint>\n"},
    {"platform/window/window.h", "#include \"platform/base/module.h\"\n#include \"platform/gdi/dc.h\"\n"},
    {"platform/window/window_impl.h", "#include <QWidget>\n#include \"platform/gdi/gdi_bridge.h\"\n"},
    {"platform/window/window_bridge.h", "#include \"window_impl.h\"\n"},
    {"platform/window/window.cpp",
     "#include <QtWidgets/QWidget>\n#include <qpa/qplatformnativeinterface.h>\n#include <X11/Xlib.h>\n"
     "#include \"platform/window/window_impl.h\"\n#include \"platform/gdi/gdi_bridge.h\"\n"},
    // Through window, controls reaches gdi and its bridge too.
    {"platform/controls/edit.h", "#include \"platform/gdi/dc.h\"\n#include \"platform/window/window.h\"\n"},
    {"platform/controls/edit.cpp",
     "#include <QLineEdit>\n#include \"platform/controls/edit.h\"\n#include \"platform/gdi/gdi_bridge.h\"\n"
     "#include \"platform/window/window_bridge.h\"\n#include \"platform/base/module.h\"\n"},
    {"platform/modal/message_box.cpp", "#include <QMessageBox>\n#include \"platform/window/window_bridge.h\"\n"},
    {"platform/gadgets/gadget.h", "#include \"platform/gdi/dc.h\"\n#include \"platform/window/window.h\"\n"},
    {"platform/frame/frame.cpp", "#include <QMenuBar>\n#include \"platform/gadgets/gadget.h\"\n"},
    {"settings/vm_string.h", "#include <string>\n#include \"platform/profile/profile.h\"\n"},
    // The C library's headers are standard too.
    {"settings/vm_string.cpp", "#include <stdlib.h>\n#include <cstdio>\n#include \"settings/vm_string.h\"\n"},
    // Only C++ files are read.
    {"settings/notes.txt", "#include <QWidget>\n"},
    {"settings/CMakeLists.txt", "#include \"shell/app.h\"\n"},
    {"host/interpreter.h", "#include \"platform/base/module.h\"\n"},
    {"resources/ids.h", "#include \"platform/base/module.h\"\n"},
    {"pages/general_page.h",
     "#include \"settings/vm_string.h\"\n#include \"host/interpreter.h\"\n#include \"resources/ids.h\"\n"
     "#include \"platform/profile/profile.h\"\n#include \"platform/controls/edit.h\"\n"
     "#include \"platform/modal/message_box.h\"\n#include \"platform/gadgets/gadget.h\"\n"},
    {"pages/general_page.cpp", "#include <platform/gdi/dc.h>\n#include \"general_page.h\"\n"},
    {"title/title_bars_page.h", "#include \"pages/general_page.h\"\n#include \"platform/window/window.h\"\n"},
    {"about/about_dialog.h", "#include \"pages/general_page.h\"\n#include \"settings/vm_string.h\"\n"},
    {"shell/app.h",
     "#include \"pages/general_page.h\"\n#include \"title/title_bars_page.h\"\n#include \"about/about_dialog.h\"\n"
     "#include \"host/interpreter.h\"\n"},
    {"main.cpp", "#include \"shell/app.h\"\n#include \"platform/base/module.h\"\n"},
};

// Gives each test a fresh copy of the clean tree on disk. A test writes its faulty files over or
// beside it and compares the full list of reports, so a file that the clean tree gets wrong would
// fail those tests as well.
class IncludeRulesTest : public ::testing::Test {
 protected:
  // mkdtemp replaces the six X's in the buffer it is given, so pattern has to be a writable string
  // and holds the real folder name only after the call. ASSERT_NE leaves SetUp on failure, before
  // dir_ is set, and gtest then skips the test body but still runs TearDown.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qv_architecture_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Reports start with the root's own name. A fixed "src" below the random folder keeps the
    // expected texts the same on every run.
    root_ = dir_ / "src";
    for (const auto& [path, text] : kCleanTree) Write(path, text);
  }
  // Removes the temporary folder and not just root_, which lies inside it. A test may therefore
  // delete root_ itself beforehand.
  void TearDown() override { fs::remove_all(dir_); }

  // Adds a file, or replaces the one the clean tree put there, since the stream truncates. Missing
  // folders are created first, so a case may name a folder that no clean file uses, such as
  // "common" or "tools".
  void Write(const std::string& path, const std::string& text) const {
    fs::create_directories((root_ / path).parent_path());
    // Binary mode writes "\r" and "\n" exactly as given. The stream is a temporary, so it is
    // flushed and closed at the end of this statement, before a following Check reads the file.
    std::ofstream(root_ / path, std::ios::binary | std::ios::trunc) << text;
  }

  // The reports as text, in the order the checker gives them. The default argument is evaluated
  // anew at every call and builds the rules from the project's own table; the temporary lives
  // until the call has returned, so the reference stays valid throughout.
  std::vector<std::string> Check(const IncludeRules& rules = IncludeRules(QuorvaneLayers())) const {
    std::vector<std::string> texts;
    for (const IncludeRules::Violation& violation : rules.Check(root_)) texts.push_back(violation.Text());
    return texts;
  }

  // The folder mkdtemp made; it stays empty when that call fails.
  fs::path dir_;
  // The source root handed to the checker, "src" inside dir_.
  fs::path root_;
};

// The ground for the other cases: with no fault added, the list is empty. Included files need not
// exist, because the checker places a target by its path alone: general_page.h names
// platform/modal/message_box.h, which the tree never writes.
TEST_F(IncludeRulesTest, CleanTreePasses) { EXPECT_EQ(Check(), std::vector<std::string>{}); }

// One faulty include and the report it must cause. The fields point at string literals, which live
// as long as the program, so gtest may copy a Case freely.
struct Case {
  const char* name;
  const char* file;
  // Serves twice: it is put after "#include " to form the directive and is expected word for word
  // in the report, so it carries its own quotes or brackets.
  const char* include;  // as the report shows it
  const char* reason;
  // Needed where the directive holds more than the report repeats, such as extra blanks, a
  // trailing comment or a carriage return. For the macro case the report keeps QV_GDI_HEADER and
  // drops the comment behind it.
  const char* line = nullptr;  // the file's third line when not "#include " and the include
};

// The reason each faulty include is reported for; the file and the include
// stand before it in every report.
const Case kCases[] = {
    // Arrows inside the platform layer, direct and along the way.
    {"BackEdge", "platform/gdi/system_metrics.cpp", "\"platform/window/window_impl.h\"",
     "gdi may not depend on window"},
    {"BackEdgeToABridge", "platform/window/window.cpp", "\"platform/frame/frame_bridge.h\"",
     "window may not depend on frame"},
    {"SiblingParts", "platform/modal/message_box.cpp", "\"platform/controls/edit.h\"",
     "modal may not depend on controls"},
    {"NoArrowFromControlsToGadgets", "platform/controls/edit.cpp", "\"platform/gadgets/gadget.h\"",
     "controls may not depend on gadgets"},
    {"ProfileStandsAlone", "platform/profile/profile.cpp", "\"platform/base/module.h\"",
     "profile may not depend on base"},
    {"BaseStandsAlone", "platform/base/menu.cpp", "\"platform/gdi/dc.h\"", "base may not depend on gdi"},
    // Arrows of the program.
    {"SettingsUsesNoHost", "settings/vm_string.cpp", "\"host/interpreter.h\"",
     "settings may not depend on host"},
    {"SettingsUsesOnlyProfile", "settings/vm_string.cpp", "\"platform/base/module.h\"",
     "settings may not depend on base"},
    {"CommonKnowsNoSettings", "common/unified_diff.cpp", "\"settings/vm_string.h\"",
     "common may not depend on settings"},
    {"CommonUsesNoProfile", "common/path_check.cpp", "\"platform/profile/profile.h\"",
     "common may not depend on profile"},
    {"HostUsesNoSettings", "host/interpreter.cpp", "\"settings/vm_string.h\"",
     "host may not depend on settings"},
    {"HostUsesOnlyBase", "host/interpreter.cpp", "\"platform/window/window.h\"",
     "host may not depend on window"},
    {"ResourcesUseOnlyBase", "resources/ids.h", "\"settings/vm_string.h\"",
     "resources may not depend on settings"},
    {"PagesBelowShell", "pages/general_page.cpp", "\"shell/app.h\"", "pages may not depend on shell"},
    {"PagesBelowTitle", "pages/general_page.cpp", "\"title/title_bars_page.h\"",
     "pages may not depend on title"},
    {"TitleBesideAbout", "title/title_bars_page.cpp", "\"about/about_dialog.h\"",
     "title may not depend on about"},
    {"PlatformKnowsNoProgram", "platform/frame/frame.cpp", "\"settings/vm_string.h\"",
     "frame may not depend on settings"},
    {"AngleBracketsNameLayersToo", "pages/general_page.cpp", "<shell/app.h>",
     "pages may not depend on shell"},
    // Qt, in either bracket form and as a module path.
    {"QtInSettings", "settings/vm_string.cpp", "<QString>", "settings may not include Qt"},
    {"QuotedQtInPages", "pages/general_page.cpp", "\"QWidget\"", "pages may not include Qt"},
    {"QtInMain", "main.cpp", "<QApplication>", "main.cpp may not include Qt"},
    {"LowercaseQtHeader", "settings/vm_string.cpp", "<qglobal.h>", "settings may not include Qt"},
    {"QtPlatformPluginHeader", "platform/window/window.h", "<qpa/qplatformnativeinterface.h>",
     "a public header of window may not include Qt"},
    {"QtPrivateHeader", "pages/general_page.cpp", "<private/qwidget_p.h>", "pages may not include Qt"},
    {"QtInBase", "platform/base/menu.cpp", "<QMenu>", "base may not include Qt"},
    {"QtInAPrivateHeaderOfProfile", "platform/profile/profile_cache_impl.h", "<QFile>",
     "profile may not include Qt"},
    {"QtInAPublicHeader", "platform/gdi/dc.h", "<QPainter>", "a public header of gdi may not include Qt"},
    {"QtModuleInAPublicHeader", "platform/gdi/pen.h", "<QtGui/QPen>",
     "a public header of gdi may not include Qt"},
    {"QtNamespaceInAPublicHeader", "platform/window/window.h", "<Qt>",
     "a public header of window may not include Qt"},
    {"OnlyThePartsOwnBridgeIsPrivate", "platform/gdi/window_bridge.h", "<QWidget>",
     "a public header of gdi may not include Qt"},
    // System headers beyond the standard library, only where the table names them.
    {"X11OutsideTheWindowPart", "platform/gdi/dc.cpp", "<X11/Xlib.h>",
     "gdi may not include X11/Xlib.h: the layer table names no such header for it"},
    {"X11InAPublicHeaderOfWindow", "platform/window/keyboard.h", "<X11/XKBlib.h>",
     "a public header of window may not include X11/XKBlib.h"},
    {"PosixHeaderInThePages", "pages/general_page.cpp", "<unistd.h>",
     "pages may not include unistd.h: the layer table names no such header for it"},
    {"LibraryOfNoLayer", "settings/vm_string.cpp", "<boost/optional.hpp>",
     "settings may not include boost/optional.hpp: the layer table names no such header for it"},
    // Private headers.
    {"ImplOfAnotherPart", "platform/controls/edit.cpp", "\"platform/window/peer_widget_impl.h\"",
     "private to window; other parts use platform/window/window_bridge.h"},
    {"ImplOfALowerPartWithoutQt", "platform/frame/frame.cpp", "\"platform/base/menu_impl.h\"",
     "private to base; other parts use platform/base/base_bridge.h"},
    {"ImplFromTheProgram", "pages/general_page.cpp", "\"platform/gdi/dc_impl.h\"", "private to gdi"},
    {"BridgeFromTheProgram", "shell/app.cpp", "\"platform/window/window_bridge.h\"",
     "the bridge of window is for the platform's parts only"},
    {"PublicHeaderIncludesItsOwnImpl", "platform/gdi/dc.h", "\"dc_impl.h\"",
     "a public header of gdi may not include a private header"},
    {"PublicHeaderIncludesItsOwnBridge", "platform/gdi/font.h", "\"platform/gdi/gdi_bridge.h\"",
     "a public header of gdi may not include a private header"},
    {"PublicHeaderIncludesAnotherBridge", "platform/window/window.h", "\"platform/gdi/gdi_bridge.h\"",
     "a public header of window may not include a private header"},
    {"RelativePathIsResolved", "platform/window/window.cpp", "\"../gdi/dc_impl.h\"",
     "private to gdi; other parts use platform/gdi/gdi_bridge.h"},
    // Includes that cannot be placed.
    {"UnknownFolder", "pages/general_page.cpp", "\"util/strings.h\"", "util/strings.h lies in no layer"},
    {"FolderNamedLikeALayer", "pages/general_page.cpp", "\"pages_old/page.h\"", "pages_old/page.h lies in no layer"},
    {"UnknownPart", "platform/frame/frame.cpp", "\"platform/print/printer.h\"",
     "platform/print/printer.h lies in no layer"},
    {"OutOfTheTree", "pages/general_page.cpp", "\"../../outside.h\"", "leads out of the source tree"},
    {"AbsolutePath", "pages/general_page.cpp", "\"/usr/include/stdio.h\"", "leads out of the source tree"},
    {"Macro", "platform/gdi/dc.cpp", "QV_GDI_HEADER", "an include through a macro cannot be checked",
     "#include QV_GDI_HEADER  // chosen at build time"},
    // Spellings of the directive.
    {"BlanksAndComment", "platform/gdi/dc.cpp", "\"platform/window/window.h\"", "gdi may not depend on window",
     "  #  include\t \"platform/window/window.h\"  // for the owner"},
    {"CarriageReturn", "platform/gdi/dc.cpp", "\"platform/window/window.h\"", "gdi may not depend on window",
     "#include \"platform/window/window.h\"\r"},
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failure would show the struct's raw bytes, which are only pointers.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Joins the tree and its helpers with a Case as parameter, which TEST_P needs in order to offer
// GetParam.
class IncludeRuleCase : public IncludeRulesTest, public ::testing::WithParamInterface<Case> {};

// Expects exactly one report per case, so it also fixes which reason wins when several apply. In
// BackEdge, window_impl.h is private to window and also out of gdi's reach; the arrows are judged
// first, so the reason is "gdi may not depend on window".
TEST_P(IncludeRuleCase, IsReportedWithFileLineAndInclude) {
  const Case& c = GetParam();
  // The std::string around the literal lets + join the two pieces and gives both branches of the
  // conditional a common type.
  const std::string line = c.line ? c.line : std::string("#include ") + c.include;
  Write(c.file, "// A file with one faulty include.\n#include <vector>\n" + line + "\n");
  const std::string expected = std::string("src/") + c.file + ":3: includes " + c.include + ": " + c.reason;
  EXPECT_EQ(Check(), std::vector<std::string>{expected});
}

// The case's name becomes the end of the test's name, as in
// Rules/IncludeRuleCase.IsReportedWithFileLineAndInclude/BackEdge. gtest accepts only letters,
// digits and underscores there and requires each name to be unique, so new entries in kCases must
// keep to that.
INSTANTIATE_TEST_SUITE_P(Rules, IncludeRuleCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A file in no layer gets a single report without a line number, as its line stays 0 and Text
// leaves that out. A folder that merely contains layers, like platform, holds no files of its own
// unless the table lists it.
TEST_F(IncludeRulesTest, FilesOutsideEveryLayerAreReported) {
  Write("tools/generate.cpp", "#include <cstdio>\n");
  Write("platform/shared.h", "#include <cstdint>\n");
  // This include is never judged: CheckFile returns as soon as it finds no layer for the file,
  // before reading its contents.
  Write("platform/print/printer.cpp", "#include \"platform/window/window.h\"\n");
  // Sorted by path, not in the order written: tools/generate.cpp was created first and comes last.
  EXPECT_EQ(Check(), (std::vector<std::string>{"src/platform/print/printer.cpp: lies in no layer",
                                               "src/platform/shared.h: lies in no layer",
                                               "src/tools/generate.cpp: lies in no layer"}));
}

// Checking goes on after the first fault, both within a file and across files. The file written
// first here is reported last, so the order comes from the sorted paths.
TEST_F(IncludeRulesTest, EveryViolationIsReportedByFileThenLine) {
  Write("settings/vm_string.cpp", "#include <QString>\n#include <string>\n#include \"shell/app.h\"\n");
  Write("platform/gdi/dc.h", "#include \"platform/window/window.h\"\n#include <QColor>\n");
  EXPECT_EQ(Check(), (std::vector<std::string>{
                         "src/platform/gdi/dc.h:1: includes \"platform/window/window.h\": gdi may not depend on window",
                         "src/platform/gdi/dc.h:2: includes <QColor>: a public header of gdi may not include Qt",
                         "src/settings/vm_string.cpp:1: includes <QString>: settings may not include Qt",
                         "src/settings/vm_string.cpp:3: includes \"shell/app.h\": settings may not depend on shell"}));
}

// The longest matching path decides the layer: platform/gdi/dc.h lies under both "platform" and
// "platform/gdi" and belongs to the latter. An arrow to "platform/gdi" likewise matches that layer
// only and not the one around it.
TEST_F(IncludeRulesTest, NestedLayerHoldsItsOwnFiles) {
  const IncludeRules rules({LayerAt("platform", {"settings"}), LayerAt("platform/gdi"),
                            LayerAt("settings", {"platform/gdi"})});
  // The clean tree has folders such as pages and host that this small table does not list; each of
  // their files would be reported as lying in no layer.
  fs::remove_all(root_);
  // Allowed, since window has no layer of its own here and so falls to platform, which has the
  // arrow to settings.
  Write("platform/window/window.h", "#include \"settings/vm_string.h\"\n");
  Write("platform/gdi/dc.h", "#include \"settings/vm_string.h\"\n");
  Write("settings/vm_string.h", "#include \"platform/gdi/dc.h\"\n#include \"platform/window/window.h\"\n");
  // platform's arrow is not gdi's, and the arrow to gdi reaches gdi alone.
  EXPECT_EQ(Check(rules),
            (std::vector<std::string>{
                "src/platform/gdi/dc.h:1: includes \"settings/vm_string.h\": gdi may not depend on settings",
                "src/settings/vm_string.h:2: includes \"platform/window/window.h\": settings may not depend on "
                "platform"}));
}

// Both slips throw from the constructor, before any tree is read.
TEST(IncludeRules, TableSlipsAreRefused) {
  // "setings" is a misspelling on purpose: neither "pages" nor "settings" equals it or lies under
  // it, so the arrow matches no layer.
  EXPECT_THROW(IncludeRules({LayerAt("pages", {"setings"}), LayerAt("settings")}), std::invalid_argument);
  // With equal paths LayerOf would keep the first entry, since it replaces a match only by a
  // longer one, and the second entry's rules would never apply.
  EXPECT_THROW(IncludeRules({LayerAt("pages"), LayerAt("pages")}), std::invalid_argument);
}

// An empty list of violations means success, so a mistyped root must not yield one. The exception
// comes from recursive_directory_iterator, which throws when it cannot open the folder. A plain
// TEST suffices, as no tree is needed.
TEST(IncludeRules, MissingRootFailsRatherThanPassing) {
  const IncludeRules rules(QuorvaneLayers());
  EXPECT_THROW(rules.Check("/nonexistent/qv/src"), fs::filesystem_error);
}

}  // namespace
