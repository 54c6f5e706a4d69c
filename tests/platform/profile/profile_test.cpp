// Reading, refusing and caching.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <climits>
#include <filesystem>
#include <cstring>
#include <vector>

#include "profile_fixture.h"

namespace {

// Exercises reading, refusing, caching and flushing of settings files, mostly by comparing exact
// bytes. A test puts a file on disk with WriteFile, acts on it through Get, Put or the profile
// calls, and then looks at what comes back. Put changes only what is held in memory, and the disk
// follows on Flush, so a test that checks the file after a write must flush first. Loops that
// reuse one file name may need ReloadPrivateProfile between cases, since a file with unchanged
// size and time is answered from memory.
constexpr std::string_view kSample =
    "\xEF\xBB\xBF"
    "Stray=before any section\r\n"
    "[Integration]\r\n"
    "; OpenButtons=99\r\n"
    "  OpenButtons =  3  \r\n"
    "TitleProfiled=%D\\%N-%V %M\r\n"
    "Empty=\r\n"
    "openbuttons=5\r\n"
    "Masks=-12x\r\n"
    "Huge=99999999999\r\n"
    "Tiny=-99999999999\r\n"
    "Word=abc\r\n"
    "[ PW Integration ]\r\n"
    "DocCompare=C:\\CR.EXE\r\n"
    "[Empty Section]\r\n";

// The first matching line wins, so OpenButtons gives 3 although openbuttons=5 follows. A key that
// is present but empty gives "" and not the fallback, and a null fallback reads as "". Blanks
// inside the brackets of a section header do not count towards its name.
TEST_F(ProfileTest, StringReadsMatchNamesIgnoringCaseAndTrimValues) {
  WriteFile("v.ini", kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* fallback;
    std::string expected;
  } cases[] = {
      {"Integration", "OpenButtons", "-", "3"},  // first of two, not the comment
      {"INTEGRATION", "openBUTTONS", "-", "3"},
      {"Integration", "TitleProfiled", "-", "%D\\%N-%V %M"},
      {"Integration", "Empty", "-", ""},
      {"Integration", "Absent", "dflt", "dflt"},
      {"Integration", "Absent", nullptr, ""},
      {"Nowhere", "OpenButtons", "dflt", "dflt"},
      {"pw integration", "DocCompare", "-", "C:\\CR.EXE"},
      {"Integration", "Stray", "-", "-"},  // lines before the first section belong to none
  };
  for (const Case& c : cases) EXPECT_EQ(Get(c.section, c.key, "v.ini", c.fallback), c.expected) << c.key;
}

TEST_F(ProfileTest, StringReadIsCutToTheBufferAndCountsWhatItCopied) {
  WriteFile("v.ini", "[S]\nk=abcdef\n");
  char buffer[8];
  // The fill shows how far the call writes: with size 4 it stores "abc" and a NUL, and the fifth
  // byte must still be '#'.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, 4, PathOf("v.ini").c_str()), 3);
  EXPECT_EQ(std::string(buffer, 5), std::string("abc\0#", 5));
  // A default is cut the same way as a value: size 3 leaves room for "de" and the NUL, and 2 is
  // returned.
  EXPECT_EQ(GetPrivateProfileString("S", "none", "default", buffer, 3, PathOf("v.ini").c_str()), 2);
  EXPECT_STREQ(buffer, "de");
  // With no room for even a NUL, or no buffer at all, the call returns 0.
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", buffer, 0, PathOf("v.ini").c_str()), 0);
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", nullptr, 8, PathOf("v.ini").c_str()), 0);
}

// Reading stops at the first character that is no digit, so "-12x" gives -12. Text without digits
// gives 0 and not the default, which is kept for a missing key or file. Numbers beyond the range
// of int are held at its ends.
TEST_F(ProfileTest, IntReadsSignedDecimalPrefix) {
  WriteFile("v.ini", kSample);
  struct Case {
    const char* key;
    int expected;
  } cases[] = {{"OpenButtons", 3}, {"Masks", -12},       {"Empty", 0},          {"Word", 0},
               {"Absent", -1},     {"Huge", INT_MAX},    {"Tiny", INT_MIN}};
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileInt("Integration", c.key, -1, PathOf("v.ini").c_str()), c.expected) << c.key;
  EXPECT_EQ(GetPrivateProfileInt("Integration", "OpenButtons", 7, PathOf("absent.ini").c_str()), 7);
}

// The list "ONE\0TWO\0THREE\0\0" needs 15 bytes.
TEST_F(ProfileTest, KeyListIsCutWithTwoNulsAtTheEnd) {
  WriteFile("v.ini", "[AppTable]\r\nONE=1\r\n; note\r\nTWO=2\r\nTHREE=3\r\n[Empty]\r\n");
  struct Case {
    int size;
    std::string expected;
    // A complete list is counted without its last NUL: 4 + 4 + 6 = 14. A cut list counts size
    // minus two, because two NULs must still fit: size 14 keeps "ONE", "TWO" and "THRE" and
    // returns 12.
    int returned;
  } cases[] = {
      {15, std::string("ONE\0TWO\0THREE\0\0", 15), 14},
      {20, std::string("ONE\0TWO\0THREE\0\0", 15), 14},
      {14, std::string("ONE\0TWO\0THRE\0\0", 14), 12},
      {10, std::string("ONE\0TWO\0\0\0", 10), 8},
      {6, std::string("ONE\0\0\0", 6), 4},
      {2, std::string("\0\0", 2), 0},
  };
  for (const Case& c : cases) {
    // The buffer is exactly as large as the size passed, and filled so that a missing NUL at the
    // end shows up as '#'.
    std::vector<char> buffer(static_cast<std::size_t>(c.size), '#');
    int count = GetPrivateProfileString("apptable", nullptr, "BOGUS", buffer.data(), c.size, PathOf("v.ini").c_str());
    EXPECT_EQ(count, c.returned) << c.size;
    EXPECT_EQ(std::string(buffer.data(), c.expected.size()), c.expected) << c.size;
  }
  char buffer[16];
  // The default stands in only for a missing section. A section that exists without keys gives an
  // empty list and 0.
  EXPECT_EQ(GetPrivateProfileString("Missing", nullptr, "BOGUS", buffer, sizeof buffer, PathOf("v.ini").c_str()), 5);
  EXPECT_STREQ(buffer, "BOGUS");
  EXPECT_EQ(GetPrivateProfileString("Empty", nullptr, "BOGUS", buffer, sizeof buffer, PathOf("v.ini").c_str()), 0);
  EXPECT_EQ(buffer[0], '\0');
  // A null section lists the section names: 9 bytes for AppTable and 6 for Empty make 15, and the
  // closing NUL fills the sixteenth byte.
  EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, PathOf("v.ini").c_str()), 15);
  EXPECT_EQ(std::string(buffer, 16), std::string("AppTable\0Empty\0\0", 16));
}

// Each of these would read back as something other than what was asked for. The value
// "one\r\n[Evil]" would open a section of its own, a key ";k" would turn its line into a comment,
// and " k" would come back as "k".
TEST_F(ProfileTest, StructureChangingInputIsRefusedAndNothingIsWritten) {
  const std::string original = "[S]\r\nk=v\r\n";
  WriteFile("v.ini", original);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
    // Only a part of the message, looked for with strstr.
    const char* reason;
  } cases[] = {
      {"S", "k", "one\r\n[Evil]", "line break"},
      {"S", "k", "one\ntwo", "line break"},
      {"S", "a=b", "v", "'='"},
      {"S", "[T]", "v", "'['"},
      {"S", ";k", "v", "';'"},
      {"S", "", "v", "key is empty"},
      {"S", " k", "v", "blank"},
      {"S", "k\n", "v", "line break"},
      {"S]x", "k", "v", "']'"},
      {"", "k", "v", "section name is empty"},
      {"S ", "k", "v", "blank"},
      {"S\r", nullptr, nullptr, "carriage return"},
      {"S", "k\rx", "v", "carriage return"},
      {nullptr, "k", "v", "no section"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Put(c.section, c.key, c.value, "v.ini")) << c.reason;
    EXPECT_NE(std::strstr(GetProfileErrorText(), c.reason), nullptr) << GetProfileErrorText();
    // ProfileWriteRefusal must foretell the same text that the failed write left behind, so a
    // caller can ask before it writes.
    EXPECT_EQ(ProfileWriteRefusal(c.section, c.key, c.value), GetProfileErrorText()) << "told before writing";
  }
  // The refused writes left nothing pending, so this flush succeeds, and its success clears the
  // last error text.
  EXPECT_TRUE(Flush("v.ini"));
  EXPECT_STREQ(GetProfileErrorText(), "");
  EXPECT_EQ(ReadFile("v.ini"), original);
  EXPECT_EQ(Entries(), std::set<std::string>{"v.ini"});
}

// Each value is written twice, as a second save would: reads trim it, so the
// second write must find nothing to change rather than pile up more blanks.
TEST_F(ProfileTest, ValueWithBlanksAroundItIsWrittenAsGivenAndReadsBackTrimmed) {
  struct Case {
    std::string_view input;
    const char* value;
    // Only the trimmed old value is replaced, and blanks already around it stay: "k = old  " given
    // "\tnew" becomes "k = \tnew  ". A value that differs from the old one in outer blanks alone
    // changes nothing, as " same " over "same" shows.
    std::string_view expected;
    std::string read;
  } cases[] = {
      {"[S]\r\n", " padded", "[S]\r\nk= padded\r\n", "padded"},
      {"[S]\r\nk=old\r\n", "%N - %V ", "[S]\r\nk=%N - %V \r\n", "%N - %V"},
      {"[S]\r\nk = old  \r\n", "\tnew", "[S]\r\nk = \tnew  \r\n", "new"},
      {"[S]\r\nk=old\r\n", "  ", "[S]\r\nk=  \r\n", ""},
      {"[S]\r\nk=same\r\n", " same ", "[S]\r\nk=same\r\n", "same"},
      {"", "end ", "[S]\r\nk=end \r\n", "end"},
  };
  for (const Case& c : cases) {
    WriteFile("v.ini", c.input);
    // Makes the case start from the bytes just written, not from what the previous case left in
    // memory.
    ReloadPrivateProfile(PathOf("v.ini").c_str());
    ASSERT_TRUE(Put("S", "k", c.value, "v.ini")) << GetProfileErrorText();
    ASSERT_TRUE(Put("S", "k", c.value, "v.ini")) << GetProfileErrorText();
    ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
    EXPECT_EQ(ReadFile("v.ini"), c.expected) << c.value;
    EXPECT_EQ(Get("S", "k", "v.ini"), c.read) << c.value;
  }
}

// Sets the access and the modification time alike. It returns void because ASSERT_EQ needs that; a
// failure leaves only this helper, and the calling test runs on.
void SetModified(const std::string& path, const struct timespec& when) {
  struct timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Returns the full timespec, as the cache test below depends on differences of a nanosecond.
struct timespec ModifiedTime(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mtim;
}

TEST_F(ProfileTest, CacheIsTrustedWhileSizeAndTimeAgreeAndReadAgainOtherwise) {
  WriteFile("v.ini", "[S]\nk=old\n");
  EXPECT_EQ(Get("S", "k", "v.ini"), "old");
  // Taken after the first read, so it is the time the cached copy was loaded with, and can be put
  // back after a rewrite.
  const struct timespec before = ModifiedTime(PathOf("v.ini"));

  // Same size, same time: the cached copy answers, the disk is not read.
  WriteFile("v.ini", "[S]\nk=new\n");
  // "old" and "new" are equally long, so once the time is restored nothing that the cache compares
  // has changed. An edit that keeps both size and time goes unseen.
  SetModified(PathOf("v.ini"), before);
  EXPECT_EQ(Get("S", "k", "v.ini"), "old");

  // Only the time changes, by one nanosecond.
  SetModified(PathOf("v.ini"), {before.tv_sec, (before.tv_nsec + 1) % 1000000000});
  EXPECT_EQ(Get("S", "k", "v.ini"), "new");

  // Only the size changes.
  WriteFile("v.ini", "[S]\nk=newer\n");
  SetModified(PathOf("v.ini"), before);
  EXPECT_EQ(Get("S", "k", "v.ini"), "newer");
}

TEST_F(ProfileTest, UnflushedWritesAreMadeAgainOnAFileChangedOnDisk) {
  WriteFile("v.ini", "[S]\nmine=1\ntheirs=1\n");
  ASSERT_TRUE(Put("S", "mine", "2", "v.ini"));
  ASSERT_TRUE(Put("S", "both", "program", "v.ini"));
  // Another program saves the file while two writes are still pending. The text is longer now, so
  // the change is noticed by its size even if the clock has not moved on.
  WriteFile("v.ini", "[S]\nmine=1\ntheirs=2\nboth=other\n[New]\nx=1\n");
  EXPECT_EQ(Get("S", "theirs", "v.ini"), "2");
  // Where both sides set a key, the pending write wins. It replaces the value in the line the
  // other program added, so the flushed file holds "both" only once.
  EXPECT_EQ(Get("S", "both", "v.ini"), "program");
  ASSERT_TRUE(Flush("v.ini"));
  EXPECT_EQ(ReadFile("v.ini"), "[S]\nmine=2\ntheirs=2\nboth=program\n[New]\nx=1\n");
}

TEST_F(ProfileTest, DiscardDropsUnflushedWrites) {
  WriteFile("v.ini", "[S]\nk=disk\n");
  ASSERT_TRUE(Put("S", "k", "program", "v.ini"));
  EXPECT_EQ(Get("S", "k", "v.ini"), "program");
  DiscardPrivateProfileChanges(PathOf("v.ini").c_str());
  // With the pending write gone, the answer is the file's again, and the flush below has nothing
  // to write.
  EXPECT_EQ(Get("S", "k", "v.ini"), "disk");
  ASSERT_TRUE(Flush("v.ini"));
  EXPECT_EQ(ReadFile("v.ini"), "[S]\nk=disk\n");
}

TEST_F(ProfileTest, ReleasingTheParseKeepsReadsWritesAndTheView) {
  // Mixes CRLF and LF, repeats a key and leaves the last line without a line end, so that a parse
  // rebuilt after the release has to get all of these right.
  const std::string text = "; head\r\n[S]\r\nk=1\r\n\r\n[T]\nj=2\nj=3\n[U]\nlast=x";
  WriteFile("v.ini", text);
  EXPECT_EQ(Get("S", "k", "v.ini"), "1");
  EXPECT_EQ(Get("T", "j", "v.ini"), "2");
  const auto view = GetPrivateProfileLoadedBytes(PathOf("v.ini").c_str());
  ReleasePrivateProfileParse(PathOf("v.ini").c_str());
  EXPECT_EQ(GetPrivateProfileLoadedBytes(PathOf("v.ini").c_str()), view);  // the same bytes, not read again
  EXPECT_EQ(Get("S", "k", "v.ini"), "1");
  EXPECT_EQ(Get("T", "j", "v.ini"), "2");

  // Writes pending when the parse is released are neither dropped nor made twice.
  ASSERT_TRUE(Put("T", "j", "4", "v.ini"));
  ReleasePrivateProfileParse(PathOf("v.ini").c_str());
  // This write comes after a second release, so the flush must carry both the earlier change to j
  // and this new key.
  ASSERT_TRUE(Put("U", "new", "y", "v.ini"));
  ASSERT_TRUE(Flush("v.ini"));
  // Only the first j is changed. The old last line gains a CRLF because a line now follows it, and
  // the file still ends without one.
  EXPECT_EQ(ReadFile("v.ini"), "; head\r\n[S]\r\nk=1\r\n\r\n[T]\nj=4\nj=3\n[U]\nlast=x\r\nnew=y");

  // Releasing a file that was never there is allowed, and later reads still give the default.
  ReleasePrivateProfileParse(PathOf("absent.ini").c_str());
  EXPECT_EQ(Get("S", "k", "absent.ini"), "-");
}

TEST_F(ProfileTest, FlushWithoutChangesLeavesTheFileAlone) {
  WriteFile("v.ini", "[S]\nk=v\n");
  // A time long past: if any of the calls below caused a rewrite, the file would carry the present
  // time instead.
  const struct timespec past = {1000000, 0};
  SetModified(PathOf("v.ini"), past);
  ASSERT_TRUE(Put("S", "k", "v", "v.ini"));  // the value it already has
  // Deleting a key or a section that does not exist counts as success, but not as a change.
  ASSERT_TRUE(Put("S", "gone", nullptr, "v.ini"));
  ASSERT_TRUE(Put("Nowhere", nullptr, nullptr, "v.ini"));
  ASSERT_TRUE(Flush("v.ini"));
  EXPECT_EQ(ModifiedTime(PathOf("v.ini")).tv_sec, past.tv_sec);

  // Flushing a name with no file and no writes succeeds too, and must not create the file.
  ASSERT_TRUE(Flush("absent.ini"));
  EXPECT_EQ(Entries(), std::set<std::string>{"v.ini"});
}

// A file asked for is made by the flush, empty but for the writes; one that
// exists is left alone.
TEST_F(ProfileTest, AFileAskedForIsMadeByTheFlushAndAnExistingOneIsLeftAlone) {
  ASSERT_TRUE(CreatePrivateProfile("empty.ini"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("empty.ini"))) << "only the flush writes";
  ASSERT_TRUE(Flush("empty.ini"));
  EXPECT_EQ(ReadFile("empty.ini"), "");

  ASSERT_TRUE(CreatePrivateProfile("new.ini"));
  // The writes land in the file that was asked for, and a file made from nothing gets CRLF line
  // ends.
  ASSERT_TRUE(Put("S", "k", "v", "new.ini"));
  ASSERT_TRUE(Flush("new.ini"));
  EXPECT_EQ(ReadFile("new.ini"), "[S]\r\nk=v\r\n");

  WriteFile("v.ini", "[S]\nk=v\n");
  const struct timespec past = {1000000, 0};
  SetModified(PathOf("v.ini"), past);
  ASSERT_TRUE(CreatePrivateProfile("v.ini"));
  ASSERT_TRUE(Flush("v.ini"));
  EXPECT_EQ(ModifiedTime(PathOf("v.ini")).tv_sec, past.tv_sec);

  // Asked for and dropped: nothing is made.
  ASSERT_TRUE(CreatePrivateProfile("dropped.ini"));
  DiscardPrivateProfileChanges("dropped.ini");
  ASSERT_TRUE(Flush("dropped.ini"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("dropped.ini")));
}

// What stands under the name is no settings file: reads give the defaults at
// once, every write is refused with the reason, and nothing is written.
TEST_F(ProfileTest, OddFilesAreRefusedAtOnceAndNeverWritten) {
  const auto makeSocket = [](const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding is what creates the socket's entry in the folder, and the entry stays after the
    // descriptor is closed.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);
  };
  // The literal is split because a hex escape takes every hex digit that follows: in one piece,
  // the E would become part of it.
  std::string binary = "\x7F" "ELF\2\1\1";
  binary.append(400, '\0');
  // A well-formed section at the end must not make the file pass as text.
  binary.append("[Integration]\nAutoLoad=NO\n");
  // Every character takes four bytes, low byte first. The length is given because the text is full
  // of NULs.
  const std::string utf32("[\0\0\0S\0\0\0]\0\0\0\n\0\0\0", 16);
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::string reason;  // after the path
  } const cases[] = {
      {"directory", [](const std::string& path) { std::filesystem::create_directory(path); },
       " is a directory, not a settings file"},
      {"FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
       " is a FIFO, not a settings file"},
      {"socket", makeSocket, " is a socket, not a settings file"},
      {"device behind a link",
       [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
       " is a device, not a settings file"},
      {"file over the limit",
       [](const std::string& path) {
         std::ofstream(path) << "[S]\nk=v\n";
         // One byte over the limit. The stream above is a temporary that closes at the end of its
         // statement, so the resize comes after the text is written.
         std::filesystem::resize_file(path, kProfileFileSizeLimit + 1);
       },
       " is larger than a settings file may be (64 MiB)"},
      {"program", [&](const std::string& path) { std::ofstream(path, std::ios::binary) << binary; },
       " is not a settings file: it holds binary data, not 8-bit text"},
      {"UTF-32 without a mark", [&](const std::string& path) { std::ofstream(path, std::ios::binary) << utf32; },
       " is UTF-32 text; this editor reads 8-bit settings files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name carries the case's position in the table, which the checks after the loop rely on:
    // odd-0 is the directory and odd-5 the program. Reordering the table means changing those
    // names.
    const std::string name = std::string("odd-") + std::to_string(&c - cases) + ".ini";
    c.make(PathOf(name));
    // Where the name leads: the link's target for the device.
    const std::string shown = std::filesystem::is_symlink(PathOf(name)) ? "/dev/zero" : PathOf(name);
    std::string why;
    // Opening a FIFO to read normally waits for a writer, and /dev/zero never ends, so a check
    // that simply opened and read the file would hang here.
    EXPECT_FALSE(CheckPrivateProfileFile(PathOf(name).c_str(), why));
    EXPECT_EQ(why, shown + c.reason);
    EXPECT_EQ(Get("S", "k", name, "dflt"), "dflt");
    EXPECT_FALSE(Put("S", "k", "v", name));
    EXPECT_EQ(std::string(GetProfileErrorText()), shown + c.reason);
    // The flush fails as well, even though the write before it was refused.
    EXPECT_FALSE(Flush(name));
  }
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("odd-0.ini")));
  EXPECT_EQ(ReadFile("odd-5.ini"), binary);
  EXPECT_TRUE(EntriesEndingWith(".profile-tmp").empty());
}

// A file at the limit opens and takes writes that keep it there; a flush
// that would leave it larger than a read takes writes nothing, says so, and
// keeps the writes, which go once the file has room again.
TEST_F(ProfileTest, AFlushThatWouldPassTheSizeLimitWritesNothing) {
  const std::string head = "[S]\r\nk=abcdefgh\r\n";
  std::string full = head;
  // One long comment line fills the file up to the limit; the 2 taken off leave room for its CRLF.
  full.append(kProfileFileSizeLimit - head.size() - 2, ';').append("\r\n");
  ASSERT_EQ(full.size(), kProfileFileSizeLimit);
  WriteFile("v.ini", full);
  const std::string refused = PathOf("v.ini") + " would be larger than a settings file may be (64 MiB); nothing was written";

  // Eight letters replace eight, so the file stays exactly at the limit and the flush is allowed.
  ASSERT_TRUE(Put("S", "k", "stuvwxyz", "v.ini"));
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini").substr(0, head.size()), "[S]\r\nk=stuvwxyz\r\n");

  // The new line "n=1" with its CRLF needs 5 bytes, and there are none left.
  ASSERT_TRUE(Put("S", "n", "1", "v.ini"));
  std::string before, after;
  // The preview refuses with the same message as the flush, so a caller learns of it before
  // anything is attempted.
  EXPECT_FALSE(PreviewPrivateProfileFlush(PathOf("v.ini").c_str(), before, after));
  EXPECT_EQ(std::string(GetProfileErrorText()), refused);
  EXPECT_FALSE(Flush("v.ini"));
  EXPECT_EQ(std::string(GetProfileErrorText()), refused);
  EXPECT_EQ(std::filesystem::file_size(PathOf("v.ini")), kProfileFileSizeLimit);
  EXPECT_TRUE(EntriesEndingWith(".profile-tmp").empty());

  // With the room it needs the pending write goes too.
  ASSERT_TRUE(Put("S", "k", "", "v.ini"));
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini").substr(0, 14), "[S]\r\nk=\r\nn=1\r\n");
  // Emptying k frees 8 bytes and the line for n takes 5, which leaves the file 3 below the limit.
  EXPECT_EQ(std::filesystem::file_size(PathOf("v.ini")), kProfileFileSizeLimit - 3);
}

// Settings files with a few control bytes in their values are text.
TEST_F(ProfileTest, AFileWithAStrayNulOrControlBytesInValuesStillOpens) {
  // A single NUL inside a value, a few control characters, and a run of seven NULs on a line. The
  // lengths are spelled out where a NUL would otherwise end the string early.
  for (const std::string& file : {std::string("[S]\r\nk=a\0b\r\n", 12), std::string("[S]\nk=\x1B[1m\f\t\x1A\n"),
                                  std::string("[S]\n") + std::string(7, '\0') + "\nk=v\n"}) {
    WriteFile("v.ini", file);
    std::string why;
    EXPECT_TRUE(CheckPrivateProfileFile(PathOf("v.ini").c_str(), why)) << why;
    ASSERT_TRUE(Put("S", "n", "1", "v.ini")) << GetProfileErrorText();
    ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
    // Apart from its last byte, the old content must stand unchanged at the start of the file,
    // with the control bytes where they were.
    EXPECT_TRUE(ReadFile("v.ini").starts_with(file.substr(0, file.size() - 1))) << ::testing::PrintToString(file);
  }
}

}  // namespace

namespace {

// Here each line keeps its own value, so K gives "one" and k gives "two", unlike the entries in
// the next test. A line with nothing before the '=' is listed under an empty key, and comment
// lines are left out.
TEST_F(ProfileTest, SectionLinesListEveryKeyedLineWithItsOwnValue) {
  static constexpr char kFile[] = "[AppTable]\n=x\nA\0B=1\n K = one \nk=two\n; not=this\n[Other]\nz=9\n";
  // The size less one drops the literal's closing NUL but keeps the one inside the key "A\0B".
  WriteFile("v.ini", std::string(kFile, sizeof kFile - 1));
  std::vector<std::pair<std::string, std::string>> lines;
  for (const TProfileEntry& line : GetPrivateProfileSectionLines("apptable", PathOf("v.ini").c_str()))
    lines.emplace_back(line.key, line.value);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"", "x"}, {std::string("A\0B", 3), "1"}, {"K", "one"}, {"k", "two"}};
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(GetPrivateProfileSectionLines("Absent", PathOf("v.ini").c_str()).empty());
}

// A key given twice is listed twice with the first line's value, the one
// every read gives, until that line is deleted and the next one is read.
TEST_F(ProfileTest, EntriesOfAKeyGivenTwiceHoldTheValueThatIsRead) {
  WriteFile("v.ini", "[S]\nK=first\nX=1\nk=second\nK=third\n");
  const std::string file = PathOf("v.ini");
  // Asks anew on each call, so the list shows every write at once, without a flush.
  const auto entries = [&] {
    std::vector<std::pair<std::string, std::string>> all;
    for (const TProfileEntry& entry : GetPrivateProfileEntries("S", file.c_str())) all.emplace_back(entry.key, entry.value);
    return all;
  };
  using Entries = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(entries(), (Entries{{"K", "first"}, {"X", "1"}, {"k", "first"}, {"K", "first"}}));
  // A null value deletes one line only, the first that matches, so "second" becomes the value that
  // is read.
  ASSERT_TRUE(WritePrivateProfileString("S", "K", nullptr, file.c_str()));
  EXPECT_EQ(entries(), (Entries{{"X", "1"}, {"k", "second"}, {"K", "second"}}));
  // The change goes into the first remaining line, k, and both entries show it. The line below
  // still holds "third" on its own, which comes to light when k is deleted.
  ASSERT_TRUE(WritePrivateProfileString("S", "K", "changed", file.c_str()));
  EXPECT_EQ(entries(), (Entries{{"X", "1"}, {"k", "changed"}, {"K", "changed"}}));
  ASSERT_TRUE(WritePrivateProfileString("S", "k", nullptr, file.c_str()));
  EXPECT_EQ(entries(), (Entries{{"X", "1"}, {"K", "third"}}));
}

}  // namespace

namespace {

// A key the section lacks goes beside the key it is placed near; one the
// section holds stays where it is.
TEST_F(ProfileTest, ANewKeyGoesBesideTheKeyItIsPlacedNear) {
  constexpr std::string_view kSection = "[T]\nA=1\n; about B\nB=2\nC=3\n\n[U]\nu=1\n";
  const struct {
    const char* what;
    // Key, value, the key to go beside (matched ignoring case, as "c" finds C), and whether to go
    // before it instead of after.
    TProfileWrite write;
    // A key placed before B goes between B and the comment above it. One placed after the last key
    // stays above the blank line that parts the sections, and so does one whose neighbour is
    // missing.
    const char* expected;
  } cases[] = {
      {"after the first key", {"N", "n", "A"}, "[T]\nA=1\nN=n\n; about B\nB=2\nC=3\n\n[U]\nu=1\n"},
      {"after the last key", {"N", "n", "c"}, "[T]\nA=1\n; about B\nB=2\nC=3\nN=n\n\n[U]\nu=1\n"},
      {"before the first key", {"N", "n", "A", true}, "[T]\nN=n\nA=1\n; about B\nB=2\nC=3\n\n[U]\nu=1\n"},
      {"before a key under a comment", {"N", "n", "B", true}, "[T]\nA=1\n; about B\nN=n\nB=2\nC=3\n\n[U]\nu=1\n"},
      {"near a key the section lacks", {"N", "n", "Z"}, "[T]\nA=1\n; about B\nB=2\nC=3\nN=n\n\n[U]\nu=1\n"},
      {"a key the section holds", {"b", "x", "A"}, "[T]\nA=1\n; about B\nB=x\nC=3\n\n[U]\nu=1\n"},
  };
  for (const auto& c : cases) {
    WriteFile("v.ini", kSection);
    ReloadPrivateProfile(PathOf("v.ini").c_str());
    // The function takes a run of writes, so the single one is wrapped in a span; the result
    // counts the one write.
    ASSERT_EQ(WritePrivateProfileStrings("T", std::span(&c.write, 1), PathOf("v.ini").c_str()), 1u) << c.what;
    ASSERT_TRUE(Flush("v.ini")) << c.what;
    EXPECT_EQ(ReadFile("v.ini"), c.expected) << c.what;
    // Placed among the lines, the key is read and listed like any other.
    EXPECT_EQ(Get("T", c.write.key, "v.ini"), c.write.value) << c.what;
  }
}

// A placed key that another program's file lacks still goes beside its
// neighbour when the flush merges the writes into that file, and the
// section's own new keys still go after its last one.
TEST_F(ProfileTest, APlacedKeyKeepsItsPlaceWhenMergedIntoAnotherProgramsFile) {
  WriteFile("v.ini", "[T]\nA=1\nB=2\n");
  ReloadPrivateProfile(PathOf("v.ini").c_str());
  // This read loads the first version into memory, so the file written below is a change the flush
  // has to merge with.
  ASSERT_EQ(Get("T", "A", "v.ini"), "1");
  const TProfileWrite placed[] = {{"N", "n", "A"}};
  ASSERT_EQ(WritePrivateProfileStrings("T", placed, PathOf("v.ini").c_str()), 1u);
  // A and B have changed places and C is new, so N can only land correctly if its neighbour is
  // looked up by name rather than by its old position.
  WriteFile("v.ini", "[T]\nB=2\nA=1\nC=theirs\n");
  // Z names no neighbour, so it goes after C, the last key in the other program's version of the
  // section.
  ASSERT_TRUE(Put("T", "Z", "z", "v.ini"));
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini"), "[T]\nB=2\nA=1\nN=n\nC=theirs\nZ=z\n");
}

}  // namespace
