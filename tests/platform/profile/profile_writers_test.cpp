// Several writers of one file at once: processes that take the lock lose
// nothing of each other, a killed holder blocks nobody, a writer that cannot
// get the lock says so and keeps its writes; a writer that takes no lock is
// merged with; what guards the file survives a save.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/profile/profile_file.h"
#include "platform/profile/profile_lock.h"
#include "profile_fixture.h"

namespace {

constexpr std::string_view kTail = "[Tail]\r\nend=here\r\n";

class ProfileWritersTest : public ProfileTest {
 protected:
  void TearDown() override {
    ProfileLockWait() = std::chrono::milliseconds(10'000);
    for (const pid_t child : children_) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    ProfileTest::TearDown();
  }

  // A child that holds the write lock of the file until it is killed.
  pid_t HoldLock(const std::string& path) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      TProfileWriteLock lock;
      std::string error;
      const char answer = lock.Acquire(path, std::chrono::milliseconds(1000), error) ? 'y' : 'n';
      (void)!::write(ready[1], &answer, 1);
      for (;;) ::pause();
    }
    char answer = 0;
    EXPECT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    ::close(ready[0]);
    ::close(ready[1]);
    children_.push_back(child);
    return child;
  }

  static void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }

  std::vector<pid_t> children_;
};

// Each writer adds its own keys, one flush a round, in a process of its own
// that starts with the file as it was; a reader of ours watches meanwhile.
TEST_F(ProfileWritersTest, TwoProcessesWritingAtOnceLoseNothingAndNeverLeaveATornFile) {
  constexpr int kRounds = 40;
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place (hard link)" : "by rename");
    WriteFile("v.ini", "[S]\r\nfirst=1\r\n" + std::string(kTail));
    std::filesystem::remove(PathOf("link.ini"));
    if (inPlace) std::filesystem::create_hard_link(PathOf("v.ini"), PathOf("link.ini"));
    const std::string path = PathOf("v.ini");
    std::vector<pid_t> writers;
    for (const char* who : {"a", "b"}) {
      const pid_t child = ::fork();
      if (child == 0) {
        ReloadPrivateProfile(path.c_str());
        bool ok = true;
        for (int round = 0; ok && round < kRounds; ++round) {
          const std::string key = std::string(who) + std::to_string(round);
          ok = WritePrivateProfileString("S", key.c_str(), "v", path.c_str()) &&
               WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str());
        }
        ::_exit(ok ? 0 : 1);
      }
      writers.push_back(child);
    }
    std::size_t torn = 0, reads = 0;
    for (bool running = true; running;) {
      std::string bytes, error;
      TProfileFileStamp stamp;
      ASSERT_TRUE(ReadProfileFile(path, bytes, stamp, error)) << error;
      ++reads;
      if (!bytes.starts_with("[S]\r\nfirst=1\r\n") || !bytes.ends_with(kTail)) ++torn;
      running = false;
      for (const pid_t writer : writers) running |= ::waitpid(writer, nullptr, WNOHANG) == 0;
    }
    EXPECT_EQ(torn, 0u) << "of " << reads << " reads";
    for (const pid_t writer : writers) {
      int status = 0;
      ::waitpid(writer, &status, 0);
    }
    ReloadPrivateProfile(path.c_str());
    for (const char* who : {"a", "b"})
      for (int round = 0; round < kRounds; ++round)
        EXPECT_EQ(Get("S", (who + std::to_string(round)).c_str(), "v.ini"), "v") << who << round;
    EXPECT_TRUE(ReadFile("v.ini").ends_with(kTail));
    if (inPlace) {
      EXPECT_EQ(ReadFile("link.ini"), ReadFile("v.ini")) << "the link stays";
    }
  }
}

TEST_F(ProfileWritersTest, AKilledHolderOfTheLockBlocksNobody) {
  WriteFile("v.ini", "[S]\r\nk=1\r\n");
  Kill(HoldLock(PathOf("v.ini")));
  // A flush that waited for the dead holder would wait all of it; one that
  // did not takes a fraction, however busy the machine.
  ProfileLockWait() = std::chrono::milliseconds(20'000);
  ASSERT_TRUE(Put("S", "k", "2", "v.ini"));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(10'000));
  EXPECT_EQ(ReadFile("v.ini"), "[S]\r\nk=2\r\n");
}

// Also for a file that does not exist yet, whose lock is its directory's.
TEST_F(ProfileWritersTest, AWriterThatCannotGetTheLockFailsAndKeepsItsWrites) {
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "existing file" : "new file");
    const std::string name = exists ? "v.ini" : "new.ini";
    if (exists) WriteFile(name, "[S]\r\nk=1\r\n");
    const pid_t holder = HoldLock(PathOf(name));
    ProfileLockWait() = std::chrono::milliseconds(200);
    ASSERT_TRUE(Put("S", "k", "2", name));
    EXPECT_FALSE(Flush(name));
    EXPECT_EQ(std::string(GetProfileErrorText()), "another program is writing " + PathOf(name));
    EXPECT_EQ(std::filesystem::exists(PathOf(name)), exists);
    if (exists) {
      EXPECT_EQ(ReadFile(name), "[S]\r\nk=1\r\n");
    }
    EXPECT_EQ(Get("S", "k", name), "2") << "the write is still pending";

    Kill(holder);
    EXPECT_TRUE(Flush(name)) << GetProfileErrorText();
    EXPECT_EQ(ReadFile(name), "[S]\r\nk=2\r\n");
  }
}

// The merge: a key the program wrote as it loaded it keeps the other
// program's value, a key both changed gets the program's, lines the program
// never wrote are the other program's; the keys both changed are named.
TEST_F(ProfileWritersTest, WritesAreMergedIntoWhatAnotherProgramWroteSinceTheLoad) {
  WriteFile("v.ini", "[S]\r\nsame=1\r\nboth=1\r\nours=1\r\ngone=1\r\n");
  ReloadPrivateProfile(PathOf("v.ini").c_str());
  ASSERT_EQ(Get("S", "both", "v.ini"), "1");
  WriteFile("v.ini", "[S]\r\nsame=theirs\r\nboth=theirs\r\nours=1\r\nadded=theirs\r\n");
  EXPECT_TRUE(PrivateProfileChangedOnDisk(PathOf("v.ini").c_str()));
  ASSERT_TRUE(Put("S", "same", "1", "v.ini"));
  ASSERT_TRUE(Put("S", "both", "mine", "v.ini"));
  ASSERT_TRUE(Put("S", "ours", "mine", "v.ini"));
  ASSERT_TRUE(Put("S", "added", nullptr, "v.ini"));  // a key the program never saw
  const std::vector<TProfileKey> both = GetPrivateProfileConflicts(PathOf("v.ini").c_str());
  ASSERT_EQ(both.size(), 1u);
  EXPECT_EQ(both[0].section + "/" + both[0].key, "S/both");
  // A preview of the flush is that merge, and changes nothing of the state.
  const std::string theirs = ReadFile("v.ini");
  std::string before, after;
  ASSERT_TRUE(PreviewPrivateProfileFlush(PathOf("v.ini").c_str(), before, after)) << GetProfileErrorText();
  EXPECT_EQ(before, theirs);
  EXPECT_EQ(after, "[S]\r\nsame=theirs\r\nboth=mine\r\nours=mine\r\nadded=theirs\r\n");
  EXPECT_EQ(ReadFile("v.ini"), theirs) << "the preview wrote the file";
  EXPECT_TRUE(PrivateProfileChangedOnDisk(PathOf("v.ini").c_str()));
  EXPECT_EQ(GetPrivateProfileConflicts(PathOf("v.ini").c_str()).size(), 1u);
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini"), after);
  EXPECT_FALSE(PrivateProfileChangedOnDisk(PathOf("v.ini").c_str())) << "what was flushed is the program's view";
  const auto loaded = GetPrivateProfileLoadedBytes(PathOf("v.ini").c_str());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(*loaded, ReadFile("v.ini"));
}

// The state the program's writes leave is what a merge makes, also after an
// earlier merge turned one of them into no change: here the program deletes
// and rewrites a key that another program added while it worked, as a save
// of the application table does.
TEST_F(ProfileWritersTest, AMergeAfterAMergeKeepsWhatTheProgramsWritesLeft) {
  WriteFile("v.ini", "[T]\r\na=1\r\n");
  ReloadPrivateProfile(PathOf("v.ini").c_str());
  ASSERT_EQ(Get("T", "a", "v.ini"), "1");
  WriteFile("v.ini", "[T]\r\na=1\r\nx=1\r\n");
  ASSERT_TRUE(Put("T", "x", nullptr, "v.ini"));
  WriteFile("v.ini", "[T]\r\na=1\r\nx=1\r\ny=1\r\n");
  ASSERT_EQ(Get("T", "x", "v.ini"), "1") << "a key the program never saw is not its to delete";
  ASSERT_TRUE(Put("T", "x", "1", "v.ini"));
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini"), "[T]\r\na=1\r\nx=1\r\ny=1\r\n");
}

// Another writer that takes no lock changes the file after the flush read it;
// the flush reads it again, and gives up loudly when it never holds still.
int changesLeft = 0;
std::string changedFile;
int SyncAndChangeTheFile(int fd) {
  if (changesLeft > 0) {
    --changesLeft;
    std::ofstream(changedFile, std::ios::binary | std::ios::app) << "other" << changesLeft << "=x\r\n";
  }
  return ::fsync(fd);
}

TEST_F(ProfileWritersTest, AWriterThatTakesNoLockIsMergedWithOrNamed) {
  changedFile = PathOf("v.ini");
  for (const int changes : {1, 100}) {
    WriteFile("v.ini", "[S]\r\nk=1\r\n");
    ReloadPrivateProfile(changedFile.c_str());
    ASSERT_TRUE(Put("S", "k", "2", "v.ini"));
    changesLeft = changes;
    ProfileFlushSteps().sync = SyncAndChangeTheFile;
    const bool flushed = Flush("v.ini");
    ResetProfileFlushSteps();
    if (changes == 1) {
      EXPECT_TRUE(flushed) << GetProfileErrorText();
      EXPECT_EQ(ReadFile("v.ini"), "[S]\r\nk=2\r\nother0=x\r\n");
    } else {
      EXPECT_FALSE(flushed);
      EXPECT_EQ(std::string(GetProfileErrorText()), "another program kept changing " + changedFile +
                                                        " while it was being written; nothing was written");
      EXPECT_EQ(ReadFile("v.ini").find("k=2"), std::string::npos);
    }
  }
}

// A program that takes no lock and rewrites the file in place, a few bytes
// at a time: it empties the file and writes chunk bytes every 50 ms, rounds
// times (forever when rounds is 0, round after round at the same pace, so
// that the file holds still only where the machine stops the writer for
// three times that). Returns once the writer has begun to rewrite the file.
pid_t StartSlowWriter(const std::string& path, const std::string& content, int rounds) {
  constexpr std::size_t kChunk = 40;
  const pid_t child = ::fork();
  if (child == 0) {
    for (int round = 0; rounds == 0 || round < rounds; ++round) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
      for (std::size_t at = 0; at < content.size(); at += kChunk) {
        (void)!::write(fd, content.data() + at, std::min(kChunk, content.size() - at));
        ::usleep(50'000);
      }
      ::close(fd);
    }
    ::_exit(0);
  }
  // Begun once the file is shorter than the content it rewrites.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (struct stat info {}; std::chrono::steady_clock::now() < until; std::this_thread::sleep_for(std::chrono::milliseconds(2)))
    if (::stat(path.c_str(), &info) == 0 && info.st_size < static_cast<off_t>(content.size())) break;
  return child;
}

std::string SlowWritersFile() {
  std::string file;
  for (const char* section : {"[A]\r\n", "[B]\r\n", "[C]\r\n"})
    file.append(section).append("one=value of a line\r\ntwo=value of another line\r\n");
  return file;
}

// A set while the file is being rewritten so must act on the whole file, not
// on the part written so far; a file that never holds still is a failure.
TEST_F(ProfileWritersTest, AFileBeingRewrittenInPlaceIsReadOnceItHoldsStill) {
  const std::string theirs = SlowWritersFile();
  WriteFile("v.ini", theirs);
  const pid_t writer = StartSlowWriter(PathOf("v.ini"), theirs, 1);
  children_.push_back(writer);
  ReloadPrivateProfile(PathOf("v.ini").c_str());
  ASSERT_TRUE(Put("A", "ours", "1", "v.ini"));
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini"), "[A]\r\none=value of a line\r\ntwo=value of another line\r\nours=1\r\n" +
                                   theirs.substr(theirs.find("[B]")));

  WriteFile("v.ini", theirs);
  children_.push_back(StartSlowWriter(PathOf("v.ini"), theirs, 0));
  ProfileStillWait() = std::chrono::milliseconds(800);
  ReloadPrivateProfile(PathOf("v.ini").c_str());
  ASSERT_TRUE(Put("A", "ours", "2", "v.ini"));
  EXPECT_FALSE(Flush("v.ini"));
  ProfileStillWait() = std::chrono::milliseconds(5'000);
  EXPECT_EQ(std::string(GetProfileErrorText()),
            "another program kept writing " + PathOf("v.ini") + " without a pause of 200 ms; nothing was written");
  EXPECT_EQ(ReadFile("v.ini").find("ours"), std::string::npos);
}

// Steps of a flush that stop once, in the first call, until the parent
// process lets them go on: the flush waits there holding its lock.
int pausedSignal = -1, goOn = -1;
void PauseOnce() {
  static bool paused = false;
  if (paused) return;
  paused = true;
  const char here = 'p';
  char answer = 0;
  (void)!::write(pausedSignal, &here, 1);
  (void)!::read(goOn, &answer, 1);
}
int SyncPausingOnce(int fd) {
  PauseOnce();
  return ::fsync(fd);
}
int RenamePausingOnce(const char* from, const char* to) {
  PauseOnce();
  return ::rename(from, to);
}

struct PausedWriter {
  pid_t pid = -1;
  int paused = -1;
  int goOn = -1;

  void WaitUntilPaused() const {
    char here = 0;
    EXPECT_EQ(::read(paused, &here, 1), 1);
  }
  void Release() const {
    const char go = 'g';
    EXPECT_EQ(::write(goOn, &go, 1), 1);
  }
  bool Succeeded() const {
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(paused);
    ::close(goOn);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
};

// A process of its own that sets key and flushes, stopping in the first call
// of the step that install puts in place.
PausedWriter StartPausedWriter(const std::string& path, const char* key, void (*install)(TProfileFlushSteps&)) {
  int toParent[2], toChild[2];
  EXPECT_EQ(::pipe(toParent), 0);
  EXPECT_EQ(::pipe(toChild), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    pausedSignal = toParent[1];
    goOn = toChild[0];
    ReloadPrivateProfile(path.c_str());
    install(ProfileFlushSteps());
    const bool ok = WritePrivateProfileString("S", key, "1", path.c_str()) &&
                    WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str());
    ::_exit(ok ? 0 : 1);
  }
  ::close(toParent[1]);
  ::close(toChild[0]);
  return {child, toParent[0], toChild[1]};
}

// Another program renames a file of its own over the name while writer a
// holds the lock of the old file; b locks the new one and stops right before
// its rename. a, finding the file replaced, must lock again (and wait for b)
// rather than go on under the lock of a file the name no longer leads to.
TEST_F(ProfileWritersTest, AFileRenamedOverTheNameWhileAWriterHoldsItsLockIsLockedAgain) {
  WriteFile("v.ini", "[S]\r\nfirst=1\r\n");
  const std::string path = PathOf("v.ini");
  const PausedWriter a = StartPausedWriter(path, "a", [](TProfileFlushSteps& s) { s.sync = SyncPausingOnce; });
  a.WaitUntilPaused();
  WriteFile("outside.tmp", "[S]\r\nfirst=1\r\noutside=1\r\n");
  ASSERT_EQ(::rename(PathOf("outside.tmp").c_str(), path.c_str()), 0);
  const PausedWriter b = StartPausedWriter(path, "b", [](TProfileFlushSteps& s) { s.rename = RenamePausingOnce; });
  b.WaitUntilPaused();
  a.Release();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  b.Release();
  EXPECT_TRUE(b.Succeeded());
  EXPECT_TRUE(a.Succeeded());
  EXPECT_EQ(ReadFile("v.ini"), "[S]\r\nfirst=1\r\noutside=1\r\nb=1\r\na=1\r\n");
}

// A tool that takes a POSIX record lock of the whole file (Python's
// fcntl.lockf, as crudini does) and the program's writers exclude each other.
class ProfileRecordLockTest : public ProfileWritersTest {
 protected:
  // Starts a command and waits for the first line it prints.
  pid_t StartTool(const std::vector<std::string>& words, bool waitForLine) {
    int output[2];
    EXPECT_EQ(::pipe(output), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::dup2(output[1], 1);
      ::close(output[0]);
      std::vector<char*> argv;
      for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(output[1]);
    if (waitForLine) {
      char c = 0;
      while (::read(output[0], &c, 1) == 1 && c != '\n') {
      }
    }
    ::close(output[0]);
    children_.push_back(child);
    return child;
  }
  pid_t HoldWithLockf(const std::string& path) {
    return StartTool({"python3", "-c",
                      "import fcntl, sys, time\n"
                      "f = open(sys.argv[1], 'r+')\n"
                      "fcntl.lockf(f, fcntl.LOCK_EX)\n"
                      "print('locked', flush=True)\n"
                      "time.sleep(600)\n",
                      path},
                     true);
  }
};

TEST_F(ProfileRecordLockTest, ALockfHolderMakesTheFlushWaitAndTheWaitHookMayGiveUp) {
  if (std::system("python3 -c 'import fcntl' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
  WriteFile("v.ini", "[S]\r\nk=1\r\n");
  ASSERT_TRUE(Put("S", "k", "2", "v.ini"));  // read before: a read waits for such a lock too
  const pid_t holder = HoldWithLockf(PathOf("v.ini"));

  std::vector<std::string> told;
  SetPrivateProfileWaitHook([&](const char* path) {
    told.push_back(path);
    return told.size() < 3;
  });
  EXPECT_FALSE(Flush("v.ini"));
  SetPrivateProfileWaitHook({});
  EXPECT_EQ(told, std::vector<std::string>(3, PathOf("v.ini")));
  EXPECT_EQ(std::string(GetProfileErrorText()), "the wait for another program to finish writing " + PathOf("v.ini") +
                                                    " was given up; nothing was written");
  ProfileLockWait() = std::chrono::milliseconds(200);
  EXPECT_FALSE(Flush("v.ini"));
  EXPECT_EQ(std::string(GetProfileErrorText()), "another program is writing " + PathOf("v.ini"));
  EXPECT_EQ(ReadFile("v.ini"), "[S]\r\nk=1\r\n");
  EXPECT_EQ(Get("S", "k", "v.ini"), "2") << "the write is still pending";

  Kill(holder);
  EXPECT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  EXPECT_EQ(ReadFile("v.ini"), "[S]\r\nk=2\r\n");
}

TEST_F(ProfileRecordLockTest, CrudiniWaitsWhileAWriterHoldsTheFile) {
  if (std::system("crudini --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no crudini";
  WriteFile("v.ini", "[S]\nk = 1\n");
  const pid_t holder = HoldLock(PathOf("v.ini"));
  const pid_t crudini = StartTool({"crudini", "--set", PathOf("v.ini"), "S", "k", "3"}, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  EXPECT_EQ(::waitpid(crudini, nullptr, WNOHANG), 0) << "crudini did not wait";
  EXPECT_EQ(ReadFile("v.ini"), "[S]\nk = 1\n");
  Kill(holder);
  int status = -1;
  ASSERT_EQ(::waitpid(crudini, &status, 0), crudini);
  std::erase(children_, crudini);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadFile("v.ini"), "[S]\nk = 3\n");
}

std::optional<std::string> Attribute(const std::string& path, const char* name) {
  char value[512];
  const ssize_t size = ::getxattr(path.c_str(), name, value, sizeof value);
  if (size < 0) return std::nullopt;
  return std::string(value, static_cast<std::size_t>(size));
}

TEST_F(ProfileWritersTest, TheAccessListAndTheAttributesSurviveASave) {
  WriteFile("v.ini", "[S]\r\nk=1\r\n");
  ASSERT_EQ(::chmod(PathOf("v.ini").c_str(), 0640), 0);
  const std::string quoted = "'" + PathOf("v.ini") + "'";
  if (std::system(("setfacl -m u:nobody:rw " + quoted + " 2>/dev/null").c_str()) != 0 ||
      ::setxattr(PathOf("v.ini").c_str(), "user.note", "kept", 4, 0) != 0)
    GTEST_SKIP() << "this file system keeps no access lists or user attributes";
  const std::optional<std::string> acl = Attribute(PathOf("v.ini"), "system.posix_acl_access");
  ASSERT_TRUE(acl);
  const struct stat before = StatOf("v.ini");

  ASSERT_TRUE(Put("S", "k", "2", "v.ini"));
  ASSERT_TRUE(Flush("v.ini")) << GetProfileErrorText();
  const struct stat after = StatOf("v.ini");
  EXPECT_NE(after.st_ino, before.st_ino) << "written by rename";
  EXPECT_EQ(Attribute(PathOf("v.ini"), "system.posix_acl_access"), acl);
  EXPECT_EQ(Attribute(PathOf("v.ini"), "user.note"), "kept");
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777) << "the group gains nothing";

  // nobody may write the file by its access list alone, and a save by nobody
  // (in place: the file is not nobody's) keeps the list too.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  std::string whyNot;
  const std::optional<std::string> asNobody = RunAsNobody(
      [&] {
        ReloadPrivateProfile(PathOf("v.ini").c_str());
        if (!Put("S", "k", "3", "v.ini") || !Flush("v.ini")) return std::string(GetProfileErrorText());
        return std::string();
      },
      whyNot);
  if (!asNobody) GTEST_SKIP() << whyNot;
  EXPECT_EQ(*asNobody, "");
  EXPECT_EQ(ReadFile("v.ini"), "[S]\r\nk=3\r\n");
  EXPECT_EQ(Attribute(PathOf("v.ini"), "system.posix_acl_access"), acl);
  EXPECT_EQ(StatOf("v.ini").st_mode & 07777, before.st_mode & 07777);
}

}  // namespace
