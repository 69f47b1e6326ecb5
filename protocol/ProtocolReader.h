#pragma once

#include "protocol/FieldLineReader.h"
#include "protocol/NamePool.h"
#include "protocol/PackedRecord.h"
#include "protocol/PlainLine.h"
#include "protocol/PlainRun.h"
#include "protocol/ProtocolRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelta {

class SideFileUpdate;

// The protocol in memory, for one job: read, put in time order, close an open run, drop status
// marks, write back. The records are kept packed, their names once in a pool; a ProtocolRecord is
// made only when one is asked for.
class ProtocolReader : public FieldLineReader
{
public:
    // errors receives one or two CR LF-ended lines per refused line. False only when the file
    // cannot be read; the records and errors are then empty.
    bool read(const std::string& path, std::string& errors);
    // The same over the whole text of a file already in memory.
    void readContent(std::string_view text, std::string& errors);
    // Lines written to the file after it was read: their records go to the end of the records
    // (unsorted) and their refused lines join those the next write() keeps; errors receives the
    // descriptions of the refused ones.
    void addContent(std::string_view text, std::string& errors);

    void sortByTime();
    // Whether compact() closes a last run that has no exit record with one of userName's.
    enum class OpenRun
    {
        Keep,
        Close
    };
    // False when an exit record had to be added to close the last run.
    bool compact(OpenRun openRun, const std::string& userName);
    // Replaces the file with the records. Lines the last read() refused go to the side file
    // rejectedPath(path) together with the replacement (see SideFileUpdate), so a rewrite never
    // destroys the only copy of a line and keeps each refused line there once; when they cannot be
    // made ready there, nothing is rewritten. errors is emptied and stays empty. A failure names its
    // file and reason in failedPath and failedError.
    bool write(const std::string& path, std::string& errors);
    const std::string& failedPath() const { return m_failedPath; }
    // The errno of the last write()'s failure; after a write() that succeeded but could not sync the
    // folder (folderSynced false), the reason of that.
    int failedError() const { return m_failedError; }
    bool folderSynced() const { return m_folderSynced; }
    void copyWithoutStatus(std::vector<ProtocolRecord>& list);
    void takeRecords(const std::vector<ProtocolRecord>& list);
    bool lastRecordBeforeToday() const;
    std::int64_t entryMinutes(size_t index) const;
    // The same with the present moment given, so a whole report credits open entries to one moment.
    std::int64_t entryMinutes(size_t index, std::int64_t now) const;

    size_t count() const { return m_records.size(); }
    ProtocolRecord record(size_t index) const;
    std::vector<ProtocolRecord> records() const;
    // The records as kept, and the names they refer to.
    const std::vector<PackedRecord>& packed() const { return m_records; }
    std::string_view name(std::uint32_t id) const { return m_names.name(id); }
    const NamePool& names() const { return m_names; }
    // The lines of the last read() that the rewrite would lose bytes of, trimmed, as they stood in
    // the file: the refused ones and the changed ones.
    const std::vector<std::string>& rejectedLines() const { return m_rejectedLines; }
    // How many of them were read as a record all the same (extra fields, a status or a stamp
    // written loosely, a quote out of place): the record is kept and so is the line.
    size_t changedLines() const { return m_changedLines; }

    static std::string rejectedPath(const std::string& protocolPath) { return protocolPath + ".rejected"; }

protected:
    void onBeginText(std::string_view text) override;
    void onFields(std::vector<std::string>& fields, const std::string& splitError) override;
    // A line holding a NUL byte is refused whole, so the rewrite keeps it in the side file.
    void onSpoiledLine(std::string_view line) override;
    size_t joinedLength(std::string_view text) const override;
    bool takeWholeLine(std::string_view line) override;
    size_t takeLines(std::string_view text, size_t position) override;

private:
    void add(const ProtocolRecord& record);
    bool saveRejectedLines(SideFileUpdate& side, const std::string& newFileIdentity);

    NamePool m_names;
    std::vector<PackedRecord> m_records;
    PlainLine m_plainLine;
    PlainRun m_plainRun;
    std::uint32_t m_nameHints[3] = {0, 0, 0};
    std::string m_errors;
    std::vector<std::string> m_rejectedLines;
    size_t m_changedLines = 0;
    std::string m_failedPath;
    int m_failedError = 0;
    bool m_folderSynced = true;
};

} // namespace zelta
