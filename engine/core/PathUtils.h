#pragma once

#include "engine/core/Error.h"
#include "engine/core/Types.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Halvard {

// Paths inside the system use '\' as their only separator; only the platform
// layer turns them into native ones.

// A path is absolute when its second character is ':' (a drive) or when it
// begins with '\' (a folder imported from the system).
bool IsAbsolutePath(const std::string& path);

// An absolute path unchanged, any other below the program's own folder.
std::string MakeApplicationPath(const std::string& path);

// The part after the last '\' (the whole path when there is none).
std::string GetFileName(const std::string& path);
// The part before the last '\' (empty when there is none).
std::string GetFileFolder(const std::string& path);
// The part of the file name after its last '.' (empty when there is none); a
// dot in a folder name is no extension.
std::string GetFileExtension(const std::string& path);
// Replaces the extension, appends one when there is none; an empty extension
// removes the old one together with its dot.
void SetFileExtension(std::string& path, const std::string& extension);
// The extensions are equal after lower-casing.
bool HasFileExtension(const std::string& path, const std::string& extension);
// "data\" + path for a relative path; an absolute path unchanged.
std::string MakeDataPath(const std::string& path);
// Joins the two with one '\' and folds every "name\..\" away, by whole
// names: "a..b\..\c" gives "c"; with either of them empty the result is the
// path alone.
std::string CombinePath(const std::string& folder, const std::string& path);

// The path as the system names it to its user (a native path); an absolute
// one spelt as the disk spells the part of it that exists.
std::string MakeNativePath(const std::string& path);
// A native path, as the user writes it, in the system's form.
std::string MakeSystemPath(const std::string& nativePath);
// The path in double quotes, for the log's lines and the errors' texts that
// name a file: an absolute path, a place on disk, as the disk spells it, so
// that a user can copy it into a shell; a relative one, the data set's own
// name for a file, as the data's lists write it.
std::string QuotePath(const std::string& path);
// The native path as the user reads it: file names are UTF-8 on disk.
std::wstring MakeShownPath(const std::string& path);

// The user's application-data folder, empty when there is none.
std::string GetApplicationDataFolder();
// A file or a folder exists on disk (relative paths below the program's folder).
bool FileExistsOnDisk(const std::string& path);
// A regular file, through symbolic links, is on disk at the path.
bool IsRegularFileOnDisk(const std::string& path);
// The file at the end of the path's symbolic links on disk, in the system's
// form, there or not; for links in a loop, the file the path's own link
// names. Empty when the path is no link.
std::string GetLinkedFileOnDisk(const std::string& path);
// The log's line for a file that is there but cannot be opened, which is
// left as it is: for a symbolic link, the file it leads to is named too.
std::string DescribeUnopenedFile(const std::string& path);
// A folder on disk whose entries can be read; FindFilesOnDisk finds nothing
// in one that cannot, as in one that is empty.
bool CanListFolderOnDisk(const std::string& path);
// Creates every folder of the path but its last component, the file name.
// Failures are ignored; the open that follows reports them.
void CreateFolders(const std::string& path);
// Deletes a file or a folder with everything in it. An empty path, the
// filesystem root, the program's folder, the user's folders and their parents
// are refused. What is left, and why, as the error of a file that could not
// be deleted; none once nothing is left at the path.
std::optional<FileError> DeleteFolder(const std::string& path);
// Gives a file on disk a new name; with nothing touched, when something
// already has that name or the rename fails, the error of the file that
// could not be renamed. Never replaces a file.
std::optional<FileError> RenameFileOnDisk(const std::string& path, const std::string& newPath);
// Removes what saves that never finished left behind in a folder and below
// it: only the hidden temporary files that a file opened for writing makes
// beside its target, and only when that target is one of the saved files,
// paths below the folder whose file names may hold wildcards
// ("profiles\*.prf"). Call it only while no other program can be saving
// there (see FolderLock). Returns the number of files removed.
size_t RemoveLeftoverSaveFiles(const std::string& folder, const std::vector<std::string>& savedFiles);
// When the file on disk was last written, comparable only with other values
// of this function; -1 when there is no such file.
i64 GetFileWriteTime(const std::string& path);
// Adds a folder (absolute, or below the program's folder) that DeleteFolder
// must never remove, nor any folder holding it; the framework protects the
// user's folder this way.
void ProtectFolderFromDeletion(const std::string& path);
// Appends the files of a folder whose names match the mask, and those of its
// sub-folders whose own names match it. Names keep their case on disk: a
// relative folder yields the folder's text + '\' + name, the files of
// sub-folders come as absolute paths. Symbolic links to folders are not
// entered.
void FindFilesOnDisk(const std::string& folder, const std::string& mask, std::vector<std::string>& out);

// '*' stands for any run of characters, '?' for any one; letters compare
// without regard to case.
bool MatchesWildcard(const std::string& mask, const std::string& name);

// Byte-wise order and equality for sorting and de-duplicating file lists.
bool FileNameLess(const std::string& a, const std::string& b);
bool FileNameEqual(const std::string& a, const std::string& b);

} // namespace Halvard
