#pragma once

#include "protocol/FieldLineReader.h"
#include "protocol/NamePool.h"
#include "protocol/PackedRecord.h"
#include "protocol/PlainLine.h"
#include "protocol/PlainRun.h"
#include "protocol/ProtoRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// The protocol in memory, for one job: read, put in time order, close an open run, drop status
// marks, write back. The records are kept packed, their names once in a pool; a CProtoRecord is
// made only when one is asked for.
class CProtoReader : public CFieldLineReader
{
public:
    // errors receives one or two CR LF-ended lines per refused line. False only when the file
    // cannot be read; the records and errors are then empty.
    bool Read(const std::string& path, std::string& errors);
    // The same over the whole text of a file already in memory.
    void ReadContent(std::string_view text, std::string& errors);
    // Lines written to the file after it was read: their records go to the end of the records
    // (unsorted) and their refused lines join those the next Write keeps; errors receives the
    // descriptions of the refused ones.
    void AddContent(std::string_view text, std::string& errors);

    void SortByTime();
    // False when an exit record had to be added to close the last run.
    bool Compact(bool closeOpenRun, const std::string& userName);
    // Replaces the file with the records. Lines the last Read refused are first appended to the
    // side file RejectedPath(path), so a rewrite never destroys the only copy of a line; when
    // that fails, nothing is rewritten. errors is emptied and stays empty. A failure names its
    // file and reason in FailedPath and FailedError.
    bool Write(const std::string& path, std::string& errors);
    const std::string& FailedPath() const { return failedPath; }
    // The errno of the last Write's failure; after a Write that succeeded but could not sync the
    // folder (FolderSynced false), the reason of that.
    int FailedError() const { return failedError; }
    bool FolderSynced() const { return folderSynced; }
    void CopyWithoutStatus(std::vector<CProtoRecord>& list);
    void TakeRecords(const std::vector<CProtoRecord>& list);
    bool LastRecordBeforeToday() const;
    std::int64_t EntryMinutes(size_t index) const;
    // The same with the present moment given, so a whole report credits open entries to one moment.
    std::int64_t EntryMinutes(size_t index, std::int64_t now) const;

    size_t Count() const { return records.size(); }
    CProtoRecord Record(size_t index) const;
    std::vector<CProtoRecord> Records() const;
    // The records as kept, and the names they refer to.
    const std::vector<CPackedRecord>& Packed() const { return records; }
    std::string_view Name(std::uint32_t id) const { return names.Name(id); }
    const CNamePool& Names() const { return names; }
    // The refused lines of the last Read, trimmed, as they stood in the file.
    const std::vector<std::string>& RejectedLines() const { return rejectedLines; }

    static std::string RejectedPath(const std::string& protoPath) { return protoPath + ".rejected"; }

protected:
    void OnBeginText(std::string_view text) override;
    void OnFields(std::vector<std::string>& fields, const std::string& splitError) override;
    // A line holding a NUL byte is refused whole, so the rewrite keeps it in the side file.
    void OnSpoiledLine(std::string_view line) override;
    bool ContinuesLine(std::string_view line, std::string_view piece, std::string_view joined) const override;
    bool TakeWholeLine(std::string_view line) override;
    size_t TakeLines(std::string_view text, size_t position) override;

private:
    void Add(const CProtoRecord& record);
    bool SaveRejectedLines(const std::string& path);
    // True when text is one record as it stands; with nothingBeyond, one of exactly five fields.
    static bool ReadsAsRecord(std::string_view text, bool nothingBeyond);

    CNamePool names;
    std::vector<CPackedRecord> records;
    CPlainLine plainLine;
    CPlainRun plainRun;
    std::uint32_t nameHints[3] = {0, 0, 0};
    std::string errors;
    std::vector<std::string> rejectedLines;
    std::string failedPath;
    int failedError = 0;
    bool folderSynced = true;
};
