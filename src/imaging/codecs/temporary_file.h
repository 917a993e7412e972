// The temporary file a save writes before renaming it over the file it
// replaces: the hidden .NAME.marbeloquint-PID-XXXXXX beside it, PID the
// saving process (NAME cut short where the whole would be longer than a file
// name can be). The saving process holds a lock on it until it is renamed or
// removed.
//
// From just before it is created until it is renamed or removed, its path is
// kept where a signal handler can reach it, so a save cut short by a signal
// the program handles leaves nothing behind, even as the file is created. A
// save cut short by what no program can handle (SIGKILL, a power cut) leaves
// its temporary; the next save into the same folder removes it once its
// process no longer runs and nobody holds its lock. Files of any other name
// are never touched.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace mq {

class TemporaryFile {
public:
    // Removes the stale temporaries of the folder, then creates a new
    // temporary beside `path`, empty, and hands its descriptor to `fd` (the
    // caller closes it); when none can be created, fd is -1 and error() says
    // why.
    TemporaryFile(const std::string& path, int& fd);
    // Removes the temporary unless it was renamed.
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Renames the temporary over `path` and takes the rename to disk (the
    // folder is flushed). Returns 0, or the errno of the step that failed.
    int renameOver(const std::string& path);

    // The errno for which no temporary could be created; 0 when one was.
    int error() const { return error_; }

private:
    std::string name_;
    int error_ = 0;
    int slot_ = -1;  // where a signal handler finds the name; -1: nowhere
    int lock_ = -1;  // holds the temporary's lock while it is under way
    bool renamed_ = false;
};

// From now on the signals of these numbers first remove every temporary of a save under
// way, then end the program as they would have. A signal the program was
// started with ignored (nohup) stays ignored. Call once, early.
void RemoveTemporariesOnSignals(std::initializer_list<int> numbers);

// The process id in a file name of a temporary's form (".", a name,
// ".marbeloquint-", the id, "-" and six letters or digits); 0 for any other
// name.
long TemporaryMaker(std::string_view name);
inline bool IsTemporaryName(std::string_view name) { return TemporaryMaker(name) > 0; }

// Removes the temporaries in `folder` that are regular files of this user
// whose process no longer runs and whose lock nobody holds.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace mq
