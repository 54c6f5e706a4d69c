#include "host/host_binding.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "host_dir_scope.h"

namespace {

// RTLD_NOLOAD makes dlopen give a handle only when the library is already in the process. That
// handle still adds a reference, so without the dlclose the probe itself would keep the library
// loaded and a later check for its release would fail.
bool IsLoaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(HostBinding, BindsStandInsNextToTheExecutable) {
  // A null value clears the variable, so the binding searches its default directories, of which
  // QV_BIN_DIR comes first.
  HostDirScope scope(nullptr);
  vmHostBinding host;
  // A bound library gives some value from 32 up and a missing one gives 0, so success is tested
  // against the bound and not against an exact number.
  EXPECT_GE(host.BindVmInt(), 32u);
  EXPECT_GE(host.BindVmAppInt(), 32u);
  for (const char* name : vmHostBinding::kVmIntEntryNames)
    EXPECT_NE(host.VmIntEntry(name), nullptr) << name;
  for (const char* name : vmHostBinding::kVmAppIntEntryNames)
    EXPECT_NE(host.VmAppIntEntry(name), nullptr) << name;
}

TEST(HostBinding, BindsStandInsFromHostDir) {
  HostDirScope scope(QV_BIN_DIR);
  vmHostBinding host;
  EXPECT_GE(host.BindVmInt(), 32u);
  EXPECT_GE(host.BindVmAppInt(), 32u);
  std::array<char, 256> text{};
  // The capacity leaves out the terminator: 256 bytes are passed as 255 characters.
  EXPECT_EQ(host.GetString(3019, text.data(), text.size() - 1), kHostTextDelivered);
  EXPECT_STREQ(text.data(), "OK");
}

TEST(HostBinding, MissingLibrariesReportZeroAndDeliverNoText) {
  HostDirScope scope(QV_EMPTY_HOST_DIR);
  vmHostBinding host;
  EXPECT_EQ(host.BindVmInt(), 0u);
  EXPECT_EQ(host.BindVmAppInt(), 0u);
  EXPECT_EQ(host.VmAppIntEntry("VIGetString"), nullptr);

  std::array<char, 16> text{};
  // The array starts out zeroed and would read as empty anyway. Filling it with 'z' means the
  // empty string below can only come from GetString writing a terminator.
  text.fill('z');
  EXPECT_EQ(host.GetString(3019, text.data(), text.size() - 1), kHostTextUnavailable);
  EXPECT_STREQ(text.data(), "");
  host.TestDialog(1, 127);  // nothing to call: must simply return
}

// A missing entry does not make the bind fail. It looks up as null, so a call through the binding
// has to cope with each entry on its own.
TEST(HostBinding, EntriesTheLibraryLacksStayEmpty) {
  HostDirScope scope(QV_LONG_TEXT_HOST_DIR);
  vmHostBinding host;
  ASSERT_GE(host.BindVmAppInt(), 32u);
  EXPECT_NE(host.VmAppIntEntry("VIGetString"), nullptr);
  EXPECT_EQ(host.VmAppIntEntry("VITestDialog"), nullptr);
  EXPECT_EQ(host.VmAppIntEntry("VILoadVelmora"), nullptr);
  EXPECT_EQ(host.VmAppIntEntry("NoSuchEntry"), nullptr);
  host.TestDialog(3, 64);  // absent entry: must simply return
}

// The host is given no size; the caller's buffer must survive whatever it
// writes. Each buffer has guard bytes after its capacity.
TEST(HostBinding, HostTextsAreCutToTheCallersCapacity) {
  HostDirScope scope(QV_LONG_TEXT_HOST_DIR);
  vmHostBinding host;
  ASSERT_GE(host.BindVmAppInt(), 32u);

  struct Case {
    std::uint16_t number;
    std::size_t capacity;
    std::string expected;
    std::uint16_t status;
  };
  // Text 1 has 1000 characters, so capacity 119 keeps 119 of them and 2000 keeps all. Text 3 fills
  // the binding's own buffer without a terminator, so at most kHostBufferSize - 1 characters
  // survive however large the caller's buffer is. The host's status comes through unchanged, cut
  // or not.
  const std::vector<Case> cases = {
      {1, 119, std::string(119, 'x'), 20},
      {1, 0, "", 20},
      {1, 2000, std::string(1000, 'x'), 20},
      {2, 39, "", 20},  // the host wrote nothing: empty, not stale
      {3, 255, std::string(255, 'y'), 20},
      {3, 5000, std::string(vmHostBinding::kHostBufferSize - 1, 'y'), 20},
      {9, 39, "", 7},
  };
  for (const Case& c : cases) {
    // Capacity 119 gives 128 bytes: 119 characters, the terminator at index 119 and guards at 120
    // to 127. With capacity 0 the terminator alone may be written, at index 0.
    std::vector<char> buffer(c.capacity + 1 + 8, '#');
    EXPECT_EQ(host.GetString(c.number, buffer.data(), c.capacity), c.status) << c.number;
    EXPECT_EQ(std::string(buffer.data()), c.expected) << c.number << " cut to " << c.capacity;
    EXPECT_EQ(std::string(buffer.end() - 8, buffer.end()), "########") << "overrun";
  }
}

TEST(HostBinding, OverriddenTextsReplaceTheLibrarysAndAreCutToo) {
  HostDirScope scope(nullptr);
  vmHostBinding host;
  ASSERT_GE(host.BindVmAppInt(), 32u);
  // An override without a status counts as delivered with 20, even when its text is empty. The 0
  // given for 3064 shows the reverse: the text still arrives, but with a status that says it was
  // not delivered.
  host.OverrideText(3063, "");
  host.OverrideText(3064, "gone", 0);
  // The literal holds a backslash and a 't' as two characters. The binding passes them on as they
  // are; the interpreter makes the tab.
  host.OverrideText(3065, "&Open\\tCtrl+O");
  host.OverrideText(3066, std::string(300, 'w'));

  std::array<char, 128> text{};
  EXPECT_EQ(host.GetString(3063, text.data(), 127), 20);
  EXPECT_STREQ(text.data(), "");
  EXPECT_EQ(host.GetString(3064, text.data(), 127), 0);
  EXPECT_STREQ(text.data(), "gone");
  EXPECT_EQ(host.GetString(3065, text.data(), 127), 20);
  EXPECT_STREQ(text.data(), "&Open\\tCtrl+O");
  host.GetString(3066, text.data(), 127);
  EXPECT_EQ(std::string(text.data()), std::string(127, 'w'));
  EXPECT_EQ(host.GetString(3019, text.data(), 127), 20);  // not overridden: the library's
  EXPECT_STREQ(text.data(), "OK");

  // Clearing brings the library's own text back, so an override hides that text and does not
  // replace it for good.
  host.ClearTextOverrides();
  host.GetString(3063, text.data(), 127);
  EXPECT_STREQ(text.data(), "&Dialog Boxes");
}

TEST(HostBinding, TestDialogHookReceivesKindAndMask) {
  vmHostBinding host;  // no library: the hook alone answers
  std::vector<std::pair<int, int>> calls;
  host.SetTestDialogHook([&](std::uint16_t kind, std::uint16_t mask) { calls.emplace_back(kind, mask); });
  host.TestDialog(3, 64);
  host.TestDialog(1, 127);
  EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{3, 64}, {1, 127}}));
}

TEST(HostBinding, StandInTestDialogShowsNothingWithoutAnApplication) {
  HostDirScope scope(nullptr);
  vmHostBinding host;
  ASSERT_GE(host.BindVmAppInt(), 32u);
  host.TestDialog(1, 127);  // would block forever if it showed a dialog
}

TEST(HostBinding, ReleasesBothLibrariesWhenDestroyed) {
  HostDirScope scope(nullptr);
  const std::string vmint = QV_BIN_DIR "/vmint.so";
  const std::string vmappint = QV_BIN_DIR "/vmappint.so";
  {
    // The inner block ends the binding's life while the scope still holds. Both libraries are
    // first seen loaded, so that their absence afterwards proves a release and not a bind that
    // never happened.
    vmHostBinding host;
    ASSERT_GE(host.BindVmInt(), 32u);
    ASSERT_GE(host.BindVmAppInt(), 32u);
    EXPECT_TRUE(IsLoaded(vmint));
    EXPECT_TRUE(IsLoaded(vmappint));
  }
  EXPECT_FALSE(IsLoaded(vmint));
  EXPECT_FALSE(IsLoaded(vmappint));
}

TEST(HostBinding, BindingAgainReleasesTheFormerLibrary) {
  vmHostBinding host;
  {
    // The scope ends right after the bind, which leaves the library held by the binding alone and
    // no longer by anything the variable says.
    HostDirScope scope(nullptr);
    ASSERT_GE(host.BindVmAppInt(), 32u);
  }
  HostDirScope scope(QV_EMPTY_HOST_DIR);
  // The second bind finds nothing, and still the former library must go. Otherwise entries from a
  // directory that is no longer searched would stay callable.
  EXPECT_EQ(host.BindVmAppInt(), 0u);
  EXPECT_EQ(host.VmAppIntEntry("VIGetString"), nullptr);
  EXPECT_FALSE(IsLoaded(QV_BIN_DIR "/vmappint.so"));
}

TEST(HostBinding, DestroyedCurrentBindingUninstallsItself) {
  // The current binding is one pointer shared by the whole process, so this holds only if every
  // earlier test left it cleared.
  EXPECT_EQ(vmHostBinding::Current(), nullptr);
  {
    // SetCurrent takes an address and no ownership. The destructor has to clear it, or Current()
    // would point at a dead object after this block.
    vmHostBinding host;
    vmHostBinding::SetCurrent(&host);
    EXPECT_EQ(vmHostBinding::Current(), &host);
  }
  EXPECT_EQ(vmHostBinding::Current(), nullptr);
}

}  // namespace

namespace {

// What the person who installed the program reads when a library is missing
// or broken: the file, every directory searched and what QUORVANE_HOST_DIR says.
TEST(HostBinding, AFailedBindSaysWhereItLookedAndWhatTheHostDirSays) {
  // The parent of QV_BIN_DIR: with /opt/q/bin it is /opt/q, and the second default directory is
  // then /opt/q/lib/quorvane.
  const std::string prefix = std::string(QV_BIN_DIR).substr(0, std::string(QV_BIN_DIR).rfind('/'));
  // Three states of the variable give three messages: unset lists both default directories, an
  // absolute directory is the only one searched, and a relative one is refused before any search.
  struct Case {
    const char* hostDir;
    std::string vmint;
  } cases[] = {
      {nullptr, "host library vmint.so not found in " QV_BIN_DIR ", " + prefix +
                    "/lib/quorvane (QUORVANE_HOST_DIR is not set)"},
      {QV_EMPTY_HOST_DIR, "host library vmint.so not found in " QV_EMPTY_HOST_DIR
                          " (QUORVANE_HOST_DIR=" QV_EMPTY_HOST_DIR ")"},
      {"relative/dir", "host library vmint.so not looked for: QUORVANE_HOST_DIR=relative/dir "
                       "is not an absolute directory"},
  };
  for (const Case& c : cases) {
    HostDirScope scope(c.hostDir);
    vmHostBinding host;
    // With no host dir the stand-in is found; ask for the words directly.
    if (!c.hostDir) {
      EXPECT_EQ(vmHostBinding::DescribeBindFailure("vmint.so", kLibraryNotFound), c.vmint);
      continue;
    }
    EXPECT_EQ(host.BindVmInt(), 0u);
    EXPECT_EQ(host.VmIntFailure(), c.vmint);
    EXPECT_EQ(host.VmAppIntFailure(), "");  // not tried yet
  }
}

TEST(HostBinding, ALibraryThatDoesNotLoadIsNamedWithTheLoadersReason) {
  HostDirScope scope(QV_BROKEN_HOST_DIR);
  vmHostBinding host;
  EXPECT_EQ(host.BindVmAppInt(), 0u);
  const std::string& failure = host.VmAppIntFailure();
  // rfind from position 0 can match only at the start, so this tests a prefix. The loader's own
  // words stand between the two checked ends and differ between systems, so they are not compared.
  EXPECT_EQ(failure.rfind("host library vmappint.so does not load: " QV_BROKEN_HOST_DIR "/vmappint.so", 0), 0u)
      << failure;
  EXPECT_TRUE(failure.ends_with("(searched " QV_BROKEN_HOST_DIR "; QUORVANE_HOST_DIR=" QV_BROKEN_HOST_DIR ")"))
      << failure;
  // This scope saves the broken directory as its former value. It is destroyed before the outer
  // one, so the variable steps back in order.
  HostDirScope found(QV_BIN_DIR);
  EXPECT_GE(host.BindVmAppInt(), 32u);
  // A successful bind clears the message of the failed one before it.
  EXPECT_EQ(host.VmAppIntFailure(), "");
}

}  // namespace
