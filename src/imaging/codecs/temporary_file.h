// The temporary file a save writes before renaming it over the file it
// replaces: NAME.tmpNNNNNN beside it (NAME cut short where the whole would
// be longer than a file name can be).
//
// From just before it is created until it is renamed or removed, its path is
// kept where a signal handler can reach it, so a save cut short by a signal
// the program handles leaves nothing behind, even as the file is created. A
// save cut short by what no program can handle (SIGKILL, a power cut) leaves
// its temporary; the next save into the same folder removes the program's
// temporaries there that are older than a minute.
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
    bool renamed_ = false;
};

// From now on the signals of these numbers first remove every temporary of a save under
// way, then end the program as they would have. A signal the program was
// started with ignored (nohup) stays ignored. Call once, early.
void RemoveTemporariesOnSignals(std::initializer_list<int> numbers);

// Whether a file name is of a temporary's form: a name, ".tmp" and 1 to 6
// digits.
bool IsTemporaryName(std::string_view name);

// Removes the temporaries in `folder` that are regular files of this user
// last written over a minute ago.
void RemoveStaleTemporaries(const std::string& folder);

}  // namespace mq
