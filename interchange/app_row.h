#pragma once
// An application as a CSV row (the columns of app_columns.h) and back: the
// writer takes the tables and the results as the screens, the Quick Calc
// summary and the sheet show them; the reader types a row into the tables as
// the Fluid & Flow screen and the dialogs would.

#include <string>
#include <vector>

// Collects the text of every message box while it lives: the warnings of the
// steps that run meanwhile. Message boxes are still shown (or handed to the
// tap of a program without a keyboard).
class MessagesSeen {
public:
    MessagesSeen();
    ~MessagesSeen();
    MessagesSeen(const MessagesSeen&) = delete;
    MessagesSeen& operator=(const MessagesSeen&) = delete;
    // UTF-8, without the blanks around them, in order.
    const std::vector<std::string>& texts() const { return texts_; }
    void clear() { texts_.clear(); }

private:
    static void seen(const char* text, int mode);
    std::vector<std::string> texts_;
    MessagesSeen* outer_; // a collector that lives around this one sees them too
};

// The row of the application in the tables, after the flow calculation, the
// structural analysis, the ratings and build_flow_sheet. messages: those of the
// steps. The file column holds file; status and error are left empty.
std::vector<std::string> app_csv_row(const std::string& file,
                                     const std::vector<std::string>& messages);

// The warnings of the row: the messages, what the Quick Calc summary flags and
// the sheet's warnings and notes, each once, in that order.
std::vector<std::string> app_warnings(const std::vector<std::string>& messages);

// Where a row cannot be typed in: the column and why.
struct CellError {
    std::string column;
    std::string reason;
};

// Builds the application of a row from File > New (with the defaults New reads):
// the header names the columns of cells (by app_column_index, -1 for none).
// Empty cells and columns left out keep what New gives. Result, warnings,
// status and error cells are not read. False with the first bad cell in error;
// the tables then hold a partly built application.
bool app_from_row(const std::vector<int>& columns, const std::vector<std::string>& cells,
                  CellError& error);
