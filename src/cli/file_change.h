#pragma once
// One change of a settings file, made once, on the file itself: the change
// goes into the profile engine's cached copy, the engine's flush preview
// (PreviewPrivateProfileFlush, as Review Changes asks it) tells the bytes the
// flush would write, and only a change that gives other bytes is flushed. A
// dry run, a change that changes nothing and a failed one are dropped from
// the cache: nothing is written anywhere, and nothing is left behind by a run
// that is killed. Standard library and the profile part.
#include <functional>
#include <string>

struct vmChangeStep {
  int status = 0;   // an exit status; 0 when the step succeeded
  std::string why;  // the reason when it did not; file names in it are the system's bytes
};

// Makes the change in the profile's cached copy of the file the path names;
// the caller previews and flushes.
using vmProfileChange = std::function<vmChangeStep(const char* path)>;

struct vmChangeManner {
  bool dryRun = false;     // the change is only previewed
  bool keepTexts = false;  // the two versions are kept for Diff (and a dry run's After); else only whether they differ
  bool create = false;     // the file is missing and is made by the write, even with nothing else in it
};

class vmFileChange {
 public:
  vmFileChange(std::string path, vmChangeManner manner) : path_(std::move(path)), manner_(manner) {}

  // Makes change and previews the flush; flushes it unless this is a dry run
  // or the file would keep its bytes (and is not to be made). A write the
  // file refuses (a read-only file among them) fails here, dry run or not.
  // On failure the file is as it was and nothing of the change stays pending.
  vmChangeStep Make(const vmProfileChange& change);
  bool Changed() const { return changed_; }
  // The lines the change changes, as a unified diff labelled with the path,
  // in UTF-8 (the path as its bytes are); empty when nothing changed or the
  // texts were not kept.
  std::string Diff() const;
  // A dry run's text of the file after the change, in the file's code page
  // (the file as it is when nothing changes); empty when the texts were not
  // kept.
  const std::string& After() const { return after_; }

 private:
  vmChangeStep Preview();

  std::string path_;
  vmChangeManner manner_;
  bool changed_ = false;
  // The file as the flush reads it, and as it would write it.
  std::string before_, after_;
};
