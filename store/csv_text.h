#pragma once
// CSV records (RFC 4180) written and read: the text form of applications.
// The reader takes what spreadsheets save too: a UTF-8 byte-order mark or
// none, "," or ";" between cells (whichever the header row uses), CR LF, LF
// or CR at the ends of lines. It holds one record at a time.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// The UTF-8 byte-order mark some spreadsheets need before the header to read
// the text as UTF-8.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// One record: cells quoted when they hold a comma, a quote, CR or LF,
// quotes doubled; CR LF at the end.
std::string csv_record(const std::vector<std::string>& cells);

class CsvReader {
public:
    // The longest record kept; a longer one is read to its end and reported.
    static constexpr std::size_t kRecordLimit = 1 << 20;
    static constexpr std::size_t kCellLimit = 1024;

    // Reads from the start of in (which stays the caller's).
    explicit CsvReader(std::FILE* in);

    // The next record that holds anything: its cells and the offset of its
    // first byte in the file. False at the end of the file (or a read error).
    bool next(std::vector<std::string>& cells, long& offset);
    // Reads the one record at offset (a value next gave).
    bool read_at(long offset, std::vector<std::string>& cells);

    // Why the last record is damaged, or empty: a quote left open at the end
    // of the file, a record over kRecordLimit.
    const std::string& damage() const { return damage_; }
    char separator() const { return sep_; }
    // The file starts as UTF-16 text does (its byte-order mark, or a NUL in
    // the first two bytes): no CSV of this program's.
    bool utf16() const { return utf16_; }
    // The line the last record started on, from 1.
    long line() const { return line_; }

private:
    bool read_record(std::vector<std::string>& cells);
    int get();

    std::FILE* in_;
    char sep_ = ',';
    bool utf16_ = false;
    long line_ = 0, next_line_ = 1;
    std::string damage_;
};
