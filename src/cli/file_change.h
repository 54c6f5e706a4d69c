#pragma once
// One change of a settings file, made so that a run that changes nothing
// writes nothing: the change is first made by the profile engine on a copy
// in a scratch directory, and the file itself is written only when the copy
// came out different. The copy also gives the exact difference for a dry run
// and for --json. Standard library and the profile part.
#include <functional>
#include <string>

struct vmChangeStep {
  int status = 0;   // an exit status; 0 when the step succeeded
  std::string why;  // UTF-8 reason when it did not
};

// Makes the change on the file the path names, in the profile's cached copy;
// the caller flushes.
using vmProfileChange = std::function<vmChangeStep(const char* path)>;

class vmFileChange {
 public:
  explicit vmFileChange(std::string path) : path_(std::move(path)) {}

  // Makes change on a copy of the file; nothing touches the file yet.
  vmChangeStep Try(const vmProfileChange& change);
  bool Changed() const { return before_ != after_; }
  // The lines Try changed, as a unified diff labelled with the path; empty
  // when nothing changed.
  std::string Diff() const;

  // What the real write would refuse before it begins: a file its user may
  // not write.
  vmChangeStep CheckWritable() const;
  // Makes change on the file itself and flushes it; on failure drops the
  // unflushed part, so the file is as it was.
  vmChangeStep Commit(const vmProfileChange& change) const;

 private:
  std::string path_;
  std::string before_, after_;
};
