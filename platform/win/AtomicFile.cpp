#include "platform/AtomicFile.h"

#include "platform/FileOps.h"
#include "platform/win/Handle.h"
#include "platform/win/SystemError.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

namespace zelta {

namespace {

constexpr size_t flushSize = 1 << 16;
const wchar_t* const tempPrefix = L".zelta-";

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return ".";
    }
    return path.substr(0, slash + (slash == 0 || path[slash - 1] == ':' ? 1 : 0));
}

std::string joined(const std::string& folder, const std::string& name)
{
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "\\") + name;
}

// The file a link points to; the path itself for anything else.
std::string finalPath(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return path;
    }
    const HANDLE file =
        ::CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    wchar_t resolved[32768];
    const DWORD length = ::GetFinalPathNameByHandleW(file, resolved, 32768, 0);
    ::CloseHandle(file);
    if (length == 0 || length >= 32768) {
        return path;
    }
    std::wstring text(resolved, length);
    if (text.rfind(L"\\\\?\\", 0) == 0 && text.size() > 6 && text[5] == L':') {
        text.erase(0, 4);
    }
    return narrow(text);
}

// A rewrite keeps its temporary file open without sharing from its creation until it has renamed
// or removed it, so a temporary of ours that can be deleted was left by a run that was killed.
void removeDeadTemporaries(const std::string& folder)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(widen(joined(folder, ".zelta-*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            std::wstring(found.cFileName).rfind(tempPrefix, 0) == 0) {
            ::DeleteFileW(widen(joined(folder, narrow(found.cFileName))).c_str());
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A new file of our own in the folder; its name is made of the process, the time and a counter.
HANDLE createTemporary(const std::string& folder, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ".zelta-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(::GetTickCount()) + "-" + std::to_string(counter++);
        path = joined(folder, name);
        const HANDLE file = ::CreateFileW(widen(path).c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            if (file == INVALID_HANDLE_VALUE) {
                setErrnoFromLastError();
            }
            return file;
        }
    }
    errno = EEXIST;
    return INVALID_HANDLE_VALUE;
}

// FILE_RENAME_INFO ends in the new name, so it is built in a buffer of its own size.
bool renameOpenFile(HANDLE file, const std::string& target)
{
    const std::wstring name = widen(target);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + (name.size() + 1) * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    std::copy(name.begin(), name.end(), info->FileName);
    return ::SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != 0;
}

} // namespace

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail()
{
    m_error = errno;
    discard();
    return false;
}

bool AtomicFile::open(const std::string& path)
{
    return open(path, std::string());
}

// A file made here inherits the folder's access rights, as the model beside it did; there are no
// owner or permission bits to copy.
bool AtomicFile::open(const std::string& path, const std::string&)
{
    discard();
    m_targetPath = finalPath(path);
    m_failed = false;
    m_folderSynced = true;
    m_error = 0;

    WIN32_FILE_ATTRIBUTE_DATA original{};
    const bool exists =
        ::GetFileAttributesExW(widen(m_targetPath).c_str(), GetFileExInfoStandard, &original) != 0;
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        setErrnoFromLastError();
        return fail();
    }
    if (exists && (original.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = errNotRegularFile;
        return fail();
    }
    if (exists && (original.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
        errno = errReadOnlyFile;
        return fail();
    }
    // Hold the writers' lock of the original while replacing it, so an append in flight finishes
    // first and one that comes later sees the new file.
    if (exists) {
        const HANDLE lock = ::CreateFileW(widen(m_targetPath).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (lock == INVALID_HANDLE_VALUE) {
            setErrnoFromLastError();
            return fail();
        }
        m_targetLockFd = handleSlot(lock);
        if (::GetFileType(lock) != FILE_TYPE_DISK) {
            errno = errNotRegularFile;
            return fail();
        }
        if (!lockForWriting(lock)) {
            errno = EAGAIN;
            return fail();
        }
    }
    const std::string folder = folderOf(m_targetPath);
    removeDeadTemporaries(folder);
    m_fd = handleSlot(createTemporary(folder, m_tempPath));
    if (m_fd < 0) {
        m_tempPath.clear();
        return fail();
    }
    return true;
}

bool AtomicFile::write(std::string_view bytes)
{
    if (m_fd < 0 || m_failed) {
        return false;
    }
    m_buffer.append(bytes);
    if (m_buffer.size() >= flushSize) {
        return flush();
    }
    return true;
}

bool AtomicFile::flush()
{
    const char* data = m_buffer.data();
    size_t size = m_buffer.size();
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(slotHandle(m_fd), data, chunk, &written, nullptr) || written == 0) {
            m_error = errnoFromWindows(::GetLastError());
            m_failed = true;
            return false;
        }
        data += written;
        size -= written;
    }
    m_buffer.clear();
    return true;
}

// The rename replaces the original in one step within its folder, which NTFS does atomically;
// flushing the renamed file afterwards puts its new name on the disk too. ReplaceFileW is not used: it is
// several steps (with a backup name in between) that can fail half-way, and it carries the original's
// security settings over, which a temporary file created in the same folder inherits anyway.
bool AtomicFile::commit()
{
    if (m_fd < 0 || m_failed) {
        discard();
        return false;
    }
    if (!flush() || !::FlushFileBuffers(slotHandle(m_fd))) {
        if (!m_failed) {
            m_error = errnoFromWindows(::GetLastError());
        }
        discard();
        return false;
    }
    // A file cannot be renamed over while a handle of ours holds it. Appenders open the file
    // without FILE_SHARE_DELETE, so one that comes between here and the rename makes the rename
    // fail instead of losing its line.
    if (m_targetLockFd >= 0) {
        ::CloseHandle(slotHandle(m_targetLockFd));
        m_targetLockFd = -1;
    }
    // Renamed through its own handle, still open without sharing: closed first, it could be
    // taken for the temporary of a killed run and deleted by another rewrite in the same folder.
    if (!renameOpenFile(slotHandle(m_fd), m_targetPath)) {
        setErrnoFromLastError();
        return fail();
    }
    m_tempPath.clear();
    m_folderSynced = ::FlushFileBuffers(slotHandle(m_fd)) != 0;
    if (!m_folderSynced) {
        m_error = errnoFromWindows(::GetLastError());
    }
    discard();
    return true;
}

std::string AtomicFile::identity() const
{
    return m_fd < 0 ? std::string() : handleIdentity(slotHandle(m_fd));
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::CloseHandle(slotHandle(m_fd));
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::DeleteFileW(widen(m_tempPath).c_str());
        m_tempPath.clear();
    }
    if (m_targetLockFd >= 0) {
        ::CloseHandle(slotHandle(m_targetLockFd));
        m_targetLockFd = -1;
    }
    m_buffer.clear();
    m_buffer.shrink_to_fit();
}

bool AtomicFile::replace(const std::string& path, std::string_view contents)
{
    AtomicFile file;
    return file.open(path) && file.write(contents) && file.commit();
}

} // namespace zelta
