/*
 * Builds a workbook in a temporary file, reads it back and writes the bytes to the requested path
 * through AtomicFile. The caller's produce fills the sheet and write then finishes it. The
 * temporary file is removed on success and failure alike, and the target is not opened until the
 * workbook is complete and read. On failure the text names the path and the first step that went
 * wrong.
 */
#include "sheets/XlsxWorkbookMaker.h"

#include "platform/AtomicFile.h"
#include "platform/FileOps.h"
#include "sheets/XlsxSheet.h"

#include <xlsxwriter.h>

#include <filesystem>
#include <random>
#include <system_error>

namespace zelta {

namespace {

// A name no other process picks: libxlsxwriter opens it for writing without asking whether it
// exists.
std::filesystem::path temporaryPath(std::error_code& error)
{
    std::random_device random;
    const std::uint64_t number = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    // The name needs 6 + 16 + 5 characters and the terminator, 28 in all.
    char name[40];
    std::snprintf(name, sizeof name, "zelta-%016llx.xlsx", static_cast<unsigned long long>(number));
    return std::filesystem::temp_directory_path(error) / name;
}

} // namespace

bool XlsxWorkbookMaker::write(const std::string& path, const std::function<bool(TableSink&)>& produce,
                              std::string& failure)
{
    const std::string prefix = "Не удалось записать файл " + path + ": ";
    std::error_code pathError;
    const std::filesystem::path temporary = temporaryPath(pathError);
    if (pathError) {
        failure = prefix + pathError.message();
        return false;
    }
    lxw_workbook_options options{};
    // Rows go to disk as they are made, so a row cannot be changed once a later one has begun.
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(temporary.c_str(), &options);
    lxw_worksheet* worksheet = workbook != nullptr ? workbook_add_worksheet(workbook, "Отчет") : nullptr;
    if (worksheet == nullptr) {
        if (workbook != nullptr) {
            workbook_close(workbook);
        }
        std::filesystem::remove(temporary, pathError);
        failure = prefix + "не удалось начать книгу";
        return false;
    }
    XlsxSheet sheet(workbook, worksheet);
    const bool filled = produce(sheet) && sheet.finish();
    // Closing writes the file and frees the workbook, so it must run even when filling failed, and
    // before the file is read.
    const lxw_error closed = workbook_close(workbook);
    std::string content;
    const bool read = filled && closed == LXW_NO_ERROR && readWholeFile(temporary.string(), content);
    std::filesystem::remove(temporary, pathError);
    if (!filled) {
        failure = prefix + (sheet.failure().empty() ? std::string("отчет не составлен") : sheet.failure());
        return false;
    }
    if (closed != LXW_NO_ERROR || !read) {
        failure = prefix + (closed != LXW_NO_ERROR ? lxw_strerror(closed) : "книга не прочитана");
        return false;
    }
    AtomicFile file;
    if (!file.open(path) || !file.write(content) || !file.commit()) {
        failure = prefix + fileErrorText(file.error());
        file.discard();
        return false;
    }
    return true;
}

} // namespace zelta
