#pragma once
// One change of a settings file, made so that a run that changes nothing
// writes nothing: the change is first made by the profile engine on a copy
// in a scratch directory, and the file itself is written only when the copy
// came out different. The copy also gives the exact difference for a dry run
// and for --json. Standard library and the profile part.
#include <functional>
#include <memory>
#include <string>

struct vmChangeStep {
  int status = 0;   // an exit status; 0 when the step succeeded
  std::string why;  // the reason when it did not; file names in it are the system's bytes
};

// Makes the change on the file the path names, in the profile's cached copy;
// the caller flushes.
using vmProfileChange = std::function<vmChangeStep(const char* path)>;

class vmFileChange {
 public:
  // keepTexts: the two versions are kept for Diff; otherwise only whether
  // they differ, so that a large file costs no more copies than the change
  // needs.
  vmFileChange(std::string path, bool keepTexts) : path_(std::move(path)), keepTexts_(keepTexts) {}

  // Makes change on a copy of the file; nothing touches the file yet.
  vmChangeStep Try(const vmProfileChange& change);
  bool Changed() const { return changed_; }
  // The lines Try changed, as a unified diff labelled with the path, in
  // UTF-8 (the path as its bytes are); empty when nothing changed or the
  // texts were not kept.
  std::string Diff() const;

  // What the real write would refuse before it begins: a file its user may
  // not write.
  vmChangeStep CheckWritable() const;
  // Makes change on the file itself and flushes it; on failure drops the
  // unflushed part, so the file is as it was.
  vmChangeStep Commit(const vmProfileChange& change) const;

 private:
  std::string path_;
  bool keepTexts_ = false;
  bool changed_ = false;
  // The copy as the profile engine read it and as it flushed it: its own
  // bytes, shared.
  std::shared_ptr<const std::string> before_, after_;
};
