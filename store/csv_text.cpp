/*
 * Writes a row of cells as one CSV record and reads records back from an open file. The reader's
 * constructor settles the separator and the start of the data; next then gives the rows in order
 * with their offsets, and read_at goes back to such an offset. Both rely on read_record, which
 * counts lines and leaves the reason in damage_ when a row cannot be taken as it stands.
 */
#include "store/csv_text.h"

#include <algorithm>

std::string csv_record(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += ',';
        const std::string& v = cells[i];
        if (v.find_first_of(",\"\r\n") == std::string::npos) {
            line += v;
            continue;
        }
        // A quote inside is doubled, so 3" pipe is written as "3"" pipe".
        line += '"';
        for (char c : v) {
            if (c == '"') line += '"';
            line += c;
        }
        line += '"';
    }
    return line + "\r\n";
}

CsvReader::CsvReader(std::FILE* in) : in_(in) {
    std::rewind(in_);
    unsigned char head[3] = {};
    std::size_t n = std::fread(head, 1, 3, in_);
    // A zero among the first two bytes is taken as UTF-16 without a mark, where the letter A is
    // stored as 41 00 or 00 41.
    utf16_ = n >= 2 && ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF) ||
                        head[0] == 0 || head[1] == 0);
    if (n < 3 || std::string_view(reinterpret_cast<const char*>(head), 3) != kUtf8Bom) std::rewind(in_);
    // The header row says which separator the file uses: the one it has more of
    // outside quotes (a spreadsheet set to ";" writes no "," in its header).
    long start = std::ftell(in_);
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (int c; (c = std::getc(in_)) != EOF;) {
        if (c == '"') quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r')) break;
        else if (!quoted && c == ',') ++commas;
        else if (!quoted && c == ';') ++semicolons;
    }
    // A tie, as in a header of one column, goes to the comma.
    sep_ = semicolons > commas ? ';' : ',';
    std::clearerr(in_);
    std::fseek(in_, start, SEEK_SET);
}

int CsvReader::get() { return std::getc(in_); }

bool CsvReader::next(std::vector<std::string>& cells, long& offset) {
    for (;;) {
        offset = std::ftell(in_);
        line_ = next_line_;
        if (!read_record(cells)) return false;
        bool any = std::any_of(cells.begin(), cells.end(), [](const std::string& c) {
            return c.find_first_not_of(" \t") != std::string::npos;
        });
        // A row of blank cells is passed over, but a damaged one is handed out so that its reason
        // is not lost.
        if (any || !damage_.empty()) return true;
    }
}

bool CsvReader::read_at(long offset, std::vector<std::string>& cells) {
    std::clearerr(in_);
    if (offset < 0 || std::fseek(in_, offset, SEEK_SET) != 0) return false;
    return read_record(cells);
}

// One record from the current position: false when the file has ended before it.
bool CsvReader::read_record(std::vector<std::string>& cells) {
    cells.assign(1, std::string());
    damage_.clear();
    std::size_t kept = 0;
    bool quoted = false, any = false;
    auto keep = [&](char c) {
        // The count covers the whole record; beyond the limit characters are dropped, but reading
        // goes on to the row's end so that the next call starts at a new row.
        if (++kept > kRecordLimit) {
            if (damage_.empty()) damage_ = "the row is longer than 1 MiB";
            return;
        }
        cells.back() += c;
    };
    for (;;) {
        int c = get();
        if (c == EOF) {
            if (quoted) damage_ = "a quoted cell is not closed before the end of the file";
            return any;
        }
        any = true;
        if (quoted) {
            if (c == '"') {
                int d = get();
                if (d == '"') {
                    keep('"');
                    continue;
                }
                quoted = false;
                if (d == EOF) return true;
                c = d; // what follows the closing quote is read as unquoted
            } else {
                if (c == '\n') ++next_line_;
                keep(static_cast<char>(c));
                continue;
            }
        }
        // A quote opens a quoted cell only at its start; in 3"x it is kept as text.
        if (c == '"' && cells.back().empty()) {
            quoted = true;
        } else if (c == sep_) {
            if (cells.size() >= kCellLimit) {
                if (damage_.empty()) damage_ = "the row has more than 1024 cells";
            } else {
                cells.emplace_back();
            }
        } else if (c == '\n' || c == '\r') {
            ++next_line_;
            if (c == '\r') {
                int d = get();
                // The byte after a lone CR belongs to the next row, so it is put back; CR LF
                // counts as one line end.
                if (d != '\n' && d != EOF) std::ungetc(d, in_);
            }
            return true;
        } else {
            keep(static_cast<char>(c));
        }
    }
}
