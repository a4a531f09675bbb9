#pragma once

#include "engine/core/Error.h"
#include "engine/core/SaveKeeper.h"
#include "engine/core/Types.h"
#include "framework/persistence/FileServices.h"
#include "framework/persistence/SaveTrouble.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Halvard {
class FileBinary;
}

namespace GameFramework {

// The magic word and version of one save format, and the oldest version
// its reader still takes (0: the current one only).
struct SaveFormat {
    std::string magic;
    Halvard::u32 version = 0;
    Halvard::u32 oldestVersion = 0;
};

// One save format's files, read and written through the versioned file.
// Every save is whole or not at all: a failed write leaves the old file, and
// each call opens a file of its own, so nothing half written is ever left
// behind for a later call to finish.
//
// A file that is there but cannot be opened (no right to read it, a folder in
// its place) is not a damaged file: it is left as it is, where it is, with its
// bytes, and this object writes nothing over it for the rest of its life.
// So is a damaged file that cannot be set aside. Every failure goes to the
// log and to the services' trouble, which tells the player; every save goes
// through the services' saves, which make a failed one again at later saves,
// with the body called anew, for as long as this object lives. Main thread.
class SaveFile {
public:
    using Body = std::function<void(Halvard::FileBinary&)>;
    // Told that a save, made now or later, reached the disk.
    using Written = std::function<void()>;
    // Reads the body of a file of that version.
    using ReadBody = std::function<void(Halvard::FileBinary&, Halvard::u32 version)>;

    SaveFile(FileServices services, SaveFormat format);
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile();

    // Writes the header and the body. Never throws: a FileError goes to the
    // log as one error line with the system's reason, so that lost progress
    // does not go unseen, and to the trouble with the file's name and its
    // fault; false then. A file left as it is is not written (false, with an error
    // line naming why). With a file `after`, the save does not reach the
    // disk before the save of that one (SaveQueue::MakeSaveAfter). The
    // call written, when given, is told each time the file reaches the disk.
    bool Write(const std::string& path, const Body& writeBody, const std::string& after = std::string(),
               const Written& written = nullptr);
    // Deletes the file by the call given, after its saves still to make,
    // through the services' saves as a save is: it waits while they wait
    // for the lock, is made again at later saves while it fails (told and
    // logged), and is never made once another copy of the game may keep the
    // file. Outlives this object, so the call must hold all it uses.
    void Delete(const std::string& path, Halvard::SaveKeeper::Save remove);
    // Checks the header and reads the body; throws FileError when the file is
    // missing, foreign, of a version the format does not read, or short. A
    // file that exists but cannot be opened is left as it is first, and the error
    // says so.
    void Read(const std::string& path, const ReadBody& readBody);
    // Called before an unreadable file is replaced: sets it aside and logs
    // one warning with the reason and where the file is kept. Nothing when
    // there is no such file; for a file left as it is only the reason is logged. A
    // file that cannot be set aside is left as it is, with the reason in the log.
    void KeepBadFile(const std::string& path, const Halvard::Error& reason);
    // Moves the file out of the way of every reader and writer, to the first
    // free name of path + ".bad", ".bad2", ".bad3"... (the file's name cut
    // where the kept name would be longer than a file system takes), so that
    // no file kept earlier is replaced. Returns that name; empty when the
    // file could not be moved, and it then stays where it is: the failure
    // given why, else an error line says it.
    std::string SetAside(const std::string& path, std::optional<Halvard::FileError>* failure = nullptr) const;
    // The end of a log line that says where a file set aside is kept.
    static std::string KeptAs(const std::string& keptPath);
    bool Exists(const std::string& path) const;
    // The file is there but cannot be opened: no right to read it, a folder
    // in its place, a symbolic link that leads to no file.
    bool IsUnopenable(const std::string& path) const;
    // A save of the file failed or waits, and is still to make.
    bool IsSaveToMake(const std::string& path) const;
    // Nothing is written over the file in this object's life.
    bool IsLeftAsItIs(const std::string& path) const;
    // Leaves a file as it is for a reason of the caller's (an error line's
    // end: why the file is kept as it is), whoever tells the player of it.
    void LeaveAsItIs(const std::string& path, const std::string& reason);

    Halvard::MessageManager* GetMessageManager() const { return services_.messages; }
    const SaveFormat& GetFormat() const { return format_; }

private:
    struct LeftFile {
        std::string path;
        std::string reason;
    };

    bool CanOpen(const std::string& path) const;
    std::optional<Halvard::FileError> WriteNow(const std::string& path, const Body& writeBody) const;
    const LeftFile* FindLeftAsItIs(const std::string& path) const;
    void ReportTrouble(SaveTrouble::Kind kind, const std::string& path) const;
    std::string MakeKeptPath(const std::string& path, Halvard::u32 number) const;

    FileServices services_;
    SaveFormat format_;
    std::vector<LeftFile> leftAsItIs_;
    // The files whose saves went through the services' saves (SaveQueue),
    // which may call them again.
    std::vector<std::string> saved_;
};

} // namespace GameFramework
