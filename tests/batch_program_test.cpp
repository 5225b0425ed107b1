// qtx-batch as a user runs it: command lines whose files collide, standard
// output that cannot be written, the ending signals, and the ways of a
// command-line tool (usage, version, exit status); qtx's own arguments.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "entry/model_config.h"
#include "model/dialog_tables.h"
#include "platform/files/atomic_file.h"
#include "qtx_version.h"
#include "store/app_file.h"
#include "tests/csv_support.h"
#include "tests/flow_entry.h"
#include "tests/shell_support.h"
#include "tests/store_support.h"
#include "tests/support.h"

namespace {

// The records of a CSV, each split into its fields (RFC 4180 quoting).
std::vector<std::vector<std::string>> parse_csv(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    // Set between an opening quote and its closing one; while it is set, commas and line ends are
    // plain text of the field.
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        char c = csv[i];
        if (quoted) {
            // A doubled quote inside a quoted field stands for one: the second is taken and
            // skipped with ++i. So the field "a""b" gives a"b, and a lone quote ends the quoting.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') field += csv[++i];
            else if (c == '"') quoted = false;
            else field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            // A record ends only at CR LF outside quotes. The last field has no comma after it, so
            // it is pushed here, before the row.
            row.push_back(field);
            rows.push_back(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Text after the last CR LF means the output was cut inside a record. The partial row is
    // replaced by a row of one field, which then fails the callers' checks of the row size against
    // the header.
    if (!row.empty() || !field.empty()) rows.push_back({"UNFINISHED RECORD"});
    return rows;
}

// The index of a named column. A name not in the header gives the header's size, one past the last
// field, so callers pass known names and check the row's size before they index with it.
std::size_t column(const std::string& name) {
    const auto& h = batch::csv_header();
    return static_cast<std::size_t>(std::find(h.begin(), h.end(), name) - h.begin());
}

// Each argument gets a leading blank and single quotes, so the shell passes it on as it stands. An
// argument must not hold a single quote itself, which would end the quoting early.
std::string quoted(const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& a : args) line += " '" + a + "'";
    return line;
}

std::map<std::string, std::vector<std::byte>> regular_files(const std::string& dir) {
    std::map<std::string, std::vector<std::byte>> files;
    for (const std::string& name : dir_names(dir)) {
        struct stat st;
        // lstat looks at the name itself, so links are left out even when they lead to a regular
        // file. Directories and FIFOs are left out too, and no read is tried on them.
        if (::lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files[name] = file_bytes(dir + "/" + name);
    }
    return files;
}

} // namespace

// The fixture runs the batch binary as a separate process on copies of one application file.
// Googletest makes a new object for each test, so each has its own directory and its own bytes in
// app.
class BatchProgram : public ProgramTest {
protected:
    TempDir dir;
    std::vector<std::byte> app; // an application file's bytes

    // Makes the application in this process: a flow entry is typed in and completed, the file is
    // written, its bytes are kept in app, and the file is removed. The directory is empty again
    // when a test starts, which the tests that compare its whole list of names count on.
    void SetUp() override {
        ProgramTest::SetUp();
        flow_test::Entry e = flow_test::hot_tap_water();
        flow_test::enter(e, io);
        flow_test::type_text(fc::PipeSize, "6");
        flow_test::type_text(fc::Schedule, "40");
        model_config(e.model); // the hot-tap model names every code: nothing is asked
        std::strcpy(supp_info_table[3].data, "FT-101");
        const std::string path = dir.file("written.app");
        ASSERT_EQ(app_file_write(path.c_str(), 1), 1);
        app = file_bytes(path);
        ::unlink(path.c_str());
        reset_program_state();
    }

    // Shared body of the two random-signal tests; to_group chooses whether the signal goes to the
    // driver alone or to its whole process group. It returns void because the ASSERT macros leave
    // a function with a plain return.
    void signalled_runs(bool to_group, int runs);

    // n copies of the application, NAME001.app on.
    std::vector<std::string> copies(const std::string& in, int n) {
        // Bare names, without the directory: the tests run the program from inside it, so these
        // are also the names in the first field of its rows.
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i) {
            char name[32];
            // Three digits with leading zeros make the order of the strings the order of the
            // numbers, f002 before f010. The shell's f*.app and the in-order check of the rows
            // depend on it, and it holds up to n = 999.
            std::snprintf(name, sizeof name, "f%03d.app", i);
            put_file(in + "/" + name, app);
            names.push_back(name);
        }
        return names;
    }
};

// Outputs that would replace an input of the run or be written by two files:
// those rows fail naming the other file, nothing is written for them, every
// input stays as it was, and the other files are done.
TEST_F(BatchProgram, CollidingNamesFailTheirRowsAndLeaveEveryInputAsItWas) {
    enum Kind { application, link, directory, fifo };
    // One entry to make in the case's directory. target is used for links only, and it may name
    // something that does not exist.
    struct File {
        const char* name;
        Kind kind;
        const char* target = nullptr; // of a link
    };
    // One command line with the directory it meets and what must come of it. rows follow the order
    // of the arguments and leave out the header.
    struct Case {
        const char* what;
        std::vector<File> files;
        std::vector<std::string> args;
        std::vector<std::array<std::string, 3>> rows; // file, status, error
        std::set<std::string> written;                 // new names in the directory
    };
    // The start of the message for a clash on a.pdf. The extension is replaced, so a.app and a.APP
    // both lead to a.pdf, and each row names the other file.
    const std::string of = "output a.pdf is also the output of ";
    // With --lst an input has two outputs, so one row can carry two reasons joined by a semicolon.
    // For a.lst and a.app both would write a.pdf and a.lst, and a.lst is itself an input. Where
    // only one side is at fault, as with c.pdf linking to the input b.app, the other file is still
    // done.
    const Case cases[] = {
        {"case variants",
         {{"a.app", application}, {"a.APP", application}},
         {"--force", "a.app", "a.APP"},
         {{"a.app", "failed", of + "a.APP"}, {"a.APP", "failed", of + "a.app"}},
         {}},
        {"the other files are still done",
         {{"a.app", application}, {"a.APP", application}, {"b.app", application}},
         {"a.app", "b.app", "a.APP"},
         {{"a.app", "failed", of + "a.APP"}, {"b.app", "done", ""}, {"a.APP", "failed", of + "a.app"}},
         {"b.pdf"}},
        {"an input named like another's output",
         {{"b.app", application}, {"b.pdf", application}},
         {"--force", "b.app", "b.pdf"},
         {{"b.app", "failed", "output b.pdf is also the input b.pdf"},
          {"b.pdf", "failed", "output b.pdf is also the input b.pdf"}},
         {}},
        {"--lst with a .lst input",
         {{"a.lst", application}, {"a.app", application}},
         {"--lst", "--force", "a.lst", "a.app"},
         {{"a.lst", "failed", of + "a.app; output a.lst is also the input a.lst"},
          {"a.app", "failed", "output a.pdf is also the output of a.lst; output a.lst is also the input a.lst"}},
         {}},
        {"a .lst input without --lst",
         {{"a.lst", application}},
         {"a.lst"},
         {{"a.lst", "done", ""}},
         {"a.pdf"}},
        {"the same file twice through a symbolic link",
         {{"a.app", application}, {"here", link, "."}},
         {"a.app", "here/a.app"},
         {{"a.app", "failed", of + "here/a.app"},
          {"here/a.app", "failed", "output here/a.pdf is also the output of a.app"}},
         {}},
        {"the same name twice",
         {{"a.app", application}},
         {"a.app", "./a.app"},
         {{"a.app", "failed", of + "./a.app"}, {"./a.app", "failed", "output ./a.pdf is also the output of a.app"}},
         {}},
        {"an output that links to an input",
         {{"b.app", application}, {"c.app", application}, {"c.pdf", link, "b.app"}},
         {"--force", "b.app", "c.app"},
         {{"b.app", "done", ""}, {"c.app", "failed", "output c.pdf is also the input b.app"}},
         {"b.pdf"}},
        {"a dangling link to another file's output",
         {{"da.app", application}, {"db.app", application}, {"da.pdf", link, "db.pdf"}},
         {"da.app", "db.app"},
         {{"da.app", "failed", "output da.pdf is also the output of db.app"},
          {"db.app", "failed", "output db.pdf is also the output of da.app"}},
         {}},
        {"a dangling link through a link and a linked directory",
         {{"da.app", application}, {"db.app", application}, {"here", link, "."},
          {"da.pdf", link, "hop"}, {"hop", link, "here/db.pdf"}},
         {"--force", "da.app", "db.app"},
         {{"da.app", "failed", "output da.pdf is also the output of db.app"},
          {"db.app", "failed", "output db.pdf is also the output of da.app"}},
         {}},
        {"no outputs, nothing collides",
         {{"a.app", application}, {"a.APP", application}},
         {"--no-pdf", "a.app", "a.APP"},
         {{"a.app", "done", ""}, {"a.APP", "done", ""}},
         {}},
        {"files that are not regular files",
         {{"d", directory}, {"f", fifo}},
         {"d", "f", "/dev/null"},
         {{"d", "failed", "not a regular file"},
          {"f", "failed", "not a regular file"},
          {"/dev/null", "failed", "not a regular file"}},
         {}},
        {"a file that is not there, and one that is there but cannot be read",
         {{"loop.app", link, "loop.app"}},
         {"gone.app", "loop.app"},
         {{"gone.app", "failed", "File not found. (No such file or directory)"},
          {"loop.app", "failed", "cannot be read (Too many levels of symbolic links)"}},
         {}},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so files of an earlier case can neither collide with this
        // one nor count as written by it.
        TempDir in;
        for (const File& f : c.files) {
            const std::string path = in.file(f.name);
            switch (f.kind) {
            case application: put_file(path, app); break;
            // symlink stores the target's text without looking it up. That allows the dangling
            // links, and loop.app, which points to itself.
            case link: ASSERT_EQ(::symlink(f.target, path.c_str()), 0) << c.what; break;
            case directory: ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << c.what; break;
            // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would
            // wait without end. The program has to tell its kind without that.
            case fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << c.what; break;
            }
        }
        const auto before = regular_files(in.path());
        // Every name, with the links, directories and FIFOs that regular_files leaves out;
        // otherwise these would look like new files after the run.
        const std::vector<std::string> names_before = dir_names(in.path());
        Ran r = shell(in.path(), std::string(QTX_BATCH_BINARY) + " -j 2" + quoted(c.args));
        std::vector<std::vector<std::string>> rows = parse_csv(r.out);
        // One row for each argument and one for the header. This has to stop the test when it
        // fails, since the loop below indexes rows by the expected count.
        ASSERT_EQ(rows.size(), c.rows.size() + 1) << c.what << "\n" << r.out << r.err;
        bool any_failed = false;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const std::vector<std::string>& row = rows[i + 1];
            ASSERT_EQ(row.size(), batch::csv_header().size()) << c.what;
            // The extra parentheses keep the commas of the array in one macro argument; the
            // preprocessor does not count angle brackets or braces as grouping.
            EXPECT_EQ((std::array<std::string, 3>{row[0], row[column("status")], row[column("error")]}),
                      c.rows[i])
                << c.what << " row " << i;
            any_failed = any_failed || c.rows[i][1] == "failed";
        }
        // One failed row is enough for exit status 1, even when the other files were done.
        EXPECT_EQ(exit_status(r.status), any_failed ? 1 : 0) << c.what;
        // The count sees what the comparison of names cannot: an existing link that was replaced
        // by a regular file keeps its name but adds one to the regular files.
        EXPECT_EQ(regular_files(in.path()).size(), before.size() + c.written.size()) << c.what;
        for (const auto& [name, bytes] : before)
            EXPECT_TRUE(file_bytes(in.file(name)) == bytes) << c.what << ": " << name << " changed";
        // The names that were not there before the run. A leftover temporary file would show up
        // here as well as an unexpected output.
        std::set<std::string> written;
        for (const std::string& name : dir_names(in.path()))
            if (std::find(names_before.begin(), names_before.end(), name) == names_before.end())
                written.insert(name);
        EXPECT_EQ(written, c.written) << c.what;
    }
}

// Standard output closed or full: nothing is done, the reason on standard
// error, exit status 1. A closed pipe still ends the program by SIGPIPE.
TEST_F(BatchProgram, AStandardOutputThatCannotBeWrittenEndsTheRunWithStatus1) {
    put_file(dir.file("a.app"), app);
    // A closed descriptor fails a write with EBADF and /dev/full fails it with ENOSPC; each
    // message ends with the system's text for its error.
    const struct {
        const char* redirect;
        const char* message;
    } cases[] = {
        {">&-", "qtx-batch: cannot write the CSV: Bad file descriptor\n"},
        {">/dev/full", "qtx-batch: cannot write the CSV: No space left on device\n"},
    };
    for (const auto& c : cases) {
        Ran r = shell(dir.path(), std::string(QTX_BATCH_BINARY) + " a.app " + c.redirect);
        EXPECT_EQ(exit_status(r.status), 1) << c.redirect;
        EXPECT_EQ(r.err, c.message) << c.redirect;
        // The command has no --no-pdf, so a file that had been done would have left a.pdf beside
        // a.app.
        EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{"a.app"}) << c.redirect;
    }
    copies(dir.path(), 40);
    // PIPESTATUS belongs to bash and gives the status of the first command of the pipe, where a
    // plain $? would give that of head. The single quotes keep the outer shell from expanding it.
    // head leaves after one byte, so a later write meets a pipe without a reader.
    Ran r = shell(dir.path(), "bash -c '" + std::string(QTX_BATCH_BINARY) +
                                  " --no-pdf f*.app | head -c 1 >/dev/null; echo ${PIPESTATUS[0]}'");
    // A shell reports death by a signal as 128 plus its number, here 128 + 13 = 141.
    EXPECT_EQ(r.out, std::to_string(128 + SIGPIPE) + "\n") << r.err;
}

// SIGTERM, SIGINT and SIGHUP at random moments of a run of a few hundred
// files: the rows printed are whole, in order and done, a line says how many
// files were not done, no temporary file is left, and the exit status is 128
// + the signal. To the process group (Ctrl+C), the workers get the signal
// from the terminal as well as from the driver: a file so ended is not done,
// never failed.
void BatchProgram::signalled_runs(bool to_group, int runs) {
    const std::vector<std::string> names = copies(dir.path(), 300);
    // Fixed seeds, one for each way of signalling, so a repeated test draws the same delays again.
    std::mt19937 random(to_group ? 20270101 : 20261225);
    std::uniform_int_distribution<int> delay_us(0, 50000); // well inside the run
    int ended_by_signal = 0;
    for (int run = 0; run < runs; ++run) {
        // The three signals take turns: 12 runs give each of them 4, 30 runs give each 10.
        const int sig = std::array{SIGTERM, SIGINT, SIGHUP}[run % 3];
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        // Standard error goes to a file, so only one pipe has to be drained while the program
        // runs.
        const std::string err = dir.file("stderr.txt");
        pid_t pid = ::fork();
        if (pid == 0) {
            // A group of its own, with the child's pid as its number, lets kill(-pid) reach the
            // driver and its workers but not the test. It is set before exec, and the signal is
            // sent only after output has come, so the group exists by then.
            if (to_group) ::setpgid(0, 0);
            ::chdir(dir.path().c_str());
            ::dup2(out[1], 1);
            // Each run uses the same file again; O_TRUNC drops the message of the run before,
            // which would spoil the exact comparison below.
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(e, 2);
            // PDFs of earlier runs stay in the directory, so without --force their files would not
            // be done again.
            std::vector<const char*> argv{QTX_BATCH_BINARY, "--force", "-j", "8"};
            for (const std::string& n : names) argv.push_back(n.c_str());
            argv.push_back(nullptr);
            ::execv(QTX_BATCH_BINARY, const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(out[1]);
        // The signal comes a random time after the first row.
        std::string csv;
        char chunk[65536];
        bool signalled = false;
        // The loop reads on after the signal, to the end of the pipe. That end comes only when all
        // writing ends are closed, which is why the parent has closed its own copy of out[1].
        for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) {
            csv.append(chunk, static_cast<std::size_t>(n));
            // Two line ends are the header and the first row, so at least one file is done before
            // the signal is sent.
            if (!signalled && std::count(csv.begin(), csv.end(), '\n') >= 2) {
                ::usleep(static_cast<useconds_t>(delay_us(random)));
                ::kill(to_group ? -pid : pid, sig);
                signalled = true;
            }
        }
        ::close(out[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        std::vector<std::vector<std::string>> rows = parse_csv(csv);
        ASSERT_FALSE(rows.empty());
        for (std::size_t i = 1; i < rows.size(); ++i) {
            // A record cut off by the signal shows here, as parse_csv turns it into a row of one
            // field.
            ASSERT_EQ(rows[i].size(), batch::csv_header().size()) << "run " << run << " row " << i;
            EXPECT_EQ(rows[i][column("status")], "done") << rows[i][column("error")];
            // Row 0 is the header, so the first pair of files to compare is rows 1 and 2.
            if (i > 1) {
                EXPECT_LT(rows[i - 1][0], rows[i][0]); // in order
            }
        }
        const std::string said = slurp(err);
        // The run may be over before the signal has any effect; then it must be complete, 300 rows
        // and the header.
        if (exit_status(status) == 0) {
            EXPECT_EQ(rows.size(), names.size() + 1) << "run " << run;
        } else {
            ++ended_by_signal;
            EXPECT_EQ(exit_status(status), 128 + sig) << "run " << run << ": " << said;
            // rows counts the header, hence the + 1: with 120 records, 119 files were done and 300
            // + 1 - 120 = 181 were not. The 300 in the text has to match the number of copies made
            // above.
            EXPECT_EQ(said, "qtx-batch: " + std::to_string(names.size() + 1 - rows.size()) + " of 300 files not done (" +
                                strsignal(sig) + ")\n");
        }
        // Finished PDFs are expected here; only names with the prefix of temporary files are
        // wrong.
        for (const std::string& name : dir_names(dir.path()))
            EXPECT_FALSE(name.starts_with(platform::kTempFilePrefix)) << name;
    }
    // Runs that finished first prove nothing about signals, so more than half must have been ended
    // by one: at least 7 of 12, or 16 of 30.
    EXPECT_GT(ended_by_signal, runs / 2);
}

TEST_F(BatchProgram, AnEndingSignalLeavesWholeRowsAndNoTemporaryFile) { signalled_runs(false, 12); }
TEST_F(BatchProgram, AnEndingSignalToTheProcessGroupLeavesNoFailedRow) { signalled_runs(true, 30); }

// A reader that has stopped reading (a FIFO it holds open): the rows fill the
// pipe, the driver waits on it, and an ending signal still ends the run as
// the signal says, the rows in the pipe whole.
TEST_F(BatchProgram, AnEndingSignalEndsARunWhoseReaderStoppedReading) {
    const std::vector<std::string> names = copies(dir.path(), 300);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        const std::string fifo = dir.file("out.fifo"), err = dir.file("stderr.txt");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // With O_NONBLOCK the open returns at once though no writer exists yet, and the child's
        // open for writing then finds a reader. It also lets the last read loop end instead of
        // waiting.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::chdir(dir.path().c_str());
            ::dup2(::open(fifo.c_str(), O_WRONLY), 1);
            ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
            // Without PDFs nothing is left behind that the next signal's run would refuse to
            // replace, so --force is not needed.
            std::vector<const char*> argv{QTX_BATCH_BINARY, "--no-pdf", "-j", "4"};
            for (const std::string& n : names) argv.push_back(n.c_str());
            argv.push_back(nullptr);
            ::execv(QTX_BATCH_BINARY, const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        // The pipe is full when what it holds stops growing.
        int held = -1, before = -2;
        // Ends when two readings in a row are equal and above zero. Readings of 0, 0, 40000,
        // 65536, 65536 stop at the last one; the equal zeros only mean that no row has come yet.
        // 200 tries of 50 ms limit the wait to about 10 s.
        for (int tries = 0; tries < 200 && (held != before || held <= 0); ++tries) {
            before = held;
            ::usleep(50000);
            ::ioctl(reader, FIONREAD, &held);
        }
        ASSERT_GT(held, 0) << strsignal(sig);
        ::kill(pid, sig);
        int status = 0;
        // Polls for the end for about 5 s rather than blocking, so a driver stuck on the full pipe
        // fails the test and does not hang it.
        for (int tries = 0; tries < 100 && ::waitpid(pid, &status, WNOHANG) == 0; ++tries) ::usleep(50000);
        // If the loop has already reaped the child, this call returns -1, not 0, and the branch is
        // skipped. Zero means the child is still running.
        if (::waitpid(pid, &status, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ADD_FAILURE() << strsignal(sig) << ": the run did not end";
        }
        std::string csv;
        char chunk[65536];
        // What was written stays in the pipe after the writer has ended, as long as the reader is
        // open, so the rows can be collected now.
        for (ssize_t n; (n = ::read(reader, chunk, sizeof chunk)) > 0;) csv.append(chunk, static_cast<std::size_t>(n));
        ::close(reader);
        ::unlink(fifo.c_str());
        const std::vector<std::vector<std::string>> rows = parse_csv(csv);
        ASSERT_GT(rows.size(), 1u) << strsignal(sig);
        for (std::size_t i = 1; i < rows.size(); ++i) {
            ASSERT_EQ(rows[i].size(), batch::csv_header().size()) << strsignal(sig) << " row " << i;
            // Each row must be the file at the same place in the list: the rows that came are an
            // unbroken start of it, without gaps.
            EXPECT_EQ(rows[i][0], names[i - 1]) << strsignal(sig);
            EXPECT_EQ(rows[i][column("status")], "done") << strsignal(sig);
        }
        EXPECT_EQ(exit_status(status), 128 + sig) << strsignal(sig) << ": " << slurp(err);
        EXPECT_EQ(slurp(err), "qtx-batch: " + std::to_string(names.size() + 1 - rows.size()) +
                                  " of 300 files not done (" + strsignal(sig) + ")\n");
    }
}

// A hangup ignored when the run starts (nohup) stays ignored, in the workers
// too: the hangup goes to the whole process group once rows come.
TEST_F(BatchProgram, AnIgnoredHangupStaysIgnored) {
    copies(dir.path(), 300);
    // set -m puts the background job in a process group of its own, so the kill to -$pid reaches
    // the driver and its workers but not the script. The empty trap comes first because an ignored
    // signal stays ignored across exec. The until loop also ends if the program does, and wait
    // hands its exit status on.
    const std::string script = "set -m; trap '' HUP; " + std::string(QTX_BATCH_BINARY) +
                               " -j 4 f*.app >out.csv & pid=$!; "
                               "until grep -q done out.csv || ! kill -0 $pid; do sleep 0.01; done; "
                               "kill -HUP -- -$pid && wait $pid";
    std::vector<std::byte> bytes(script.size());
    std::memcpy(bytes.data(), script.data(), script.size());
    put_file(dir.file("hup.sh"), bytes);
    Ran r = shell(dir.path(), "bash hup.sh");
    EXPECT_EQ(exit_status(r.status), 0) << r.err;
    // All 300 rows and the header: the hangup cost no file.
    EXPECT_EQ(parse_csv(slurp(dir.file("out.csv"))).size(), 301u) << r.err;
}

// With the CSV on the terminal of the progress line, every row starts a line
// of its own: the progress line is cleared before rows and drawn again after.
TEST_F(BatchProgram, RowsOnTheTerminalOfTheProgressLineStartTheirLines) {
    copies(dir.path(), 6);
    // script runs the command on a pseudo-terminal, so rows and progress line share one terminal
    // and their order can be seen in one stream.
    Ran r = shell(dir.path(),
                  "script -qec '" + std::string(QTX_BATCH_BINARY) + " --no-pdf -j 2 f*.app' /dev/null");
    int rows = 0;
    // With six copies each name starts with f00, so every hit is the start of a row's first field.
    for (std::size_t at = r.out.find("f00"); at != std::string::npos; at = r.out.find("f00", at + 1)) {
        ++rows;
        // Before a row comes either a line end or the four bytes that clear the progress line:
        // carriage return, then the sequence that erases to the end of the line. The header comes
        // first, so there is text before each hit to look back on.
        const bool line_start =
            r.out.compare(at - 1, 1, "\n") == 0 || r.out.compare(at - 4, 4, "\r\x1b[K") == 0;
        EXPECT_TRUE(line_start) << r.out.substr(at - 20, 30);
    }
    EXPECT_EQ(rows, 6) << r.out;
}

// The ways of a command-line tool: help and version on standard output, a
// usage error on standard error with status 2, "--" before a file named like
// an option. qtx answers the same two questions without a terminal.
TEST_F(BatchProgram, HelpVersionAndUsageErrors) {
    const std::string batch = QTX_BATCH_BINARY, qtx = QTX_BINARY;
    const std::string batch_usage = "usage: qtx-batch [OPTION]... [--] FILE...\n";
    const std::string qtx_usage = "usage: qtx [--help | --version]\n";
    // out_start and err_start are only the beginnings of what is expected; an empty one matches
    // any text. The case with "--" shows -h taken as a file: it gets a row, and the status is 1
    // for a failed file, not 2 for usage.
    const struct {
        std::string command;
        int status;
        std::string out_start, err_start;
    } cases[] = {
        {batch + " -h", 0, batch_usage, ""},
        {batch + " --help", 0, batch_usage, ""},
        {batch + " --version", 0, std::string("qtx-batch ") + qtx::kVersion + "\n", ""},
        {batch + " --help a.app", 0, batch_usage, ""},
        {batch, 2, "", "qtx-batch: no files\n" + batch_usage},
        {batch + " --lst", 2, "", "qtx-batch: no files\n" + batch_usage},
        {batch + " --bogus a.app", 2, "", "qtx-batch: unknown option --bogus\n" + batch_usage},
        {batch + " -x a.app", 2, "", "qtx-batch: unknown option -x\n" + batch_usage},
        {batch + " -j 0 a.app", 2, "", "qtx-batch: --jobs wants a number of files from 1 to 256, not \"0\"\n"},
        {batch + " --jobs=many a.app", 2, "", "qtx-batch: --jobs wants a number of files from 1 to 256, not \"many\"\n"},
        {batch + " a.app -j", 2, "", "qtx-batch: -j needs N\n"},
        {batch + " --force=yes a.app", 2, "", "qtx-batch: --force takes no value\n"},
        {batch + " --no-pdf -- -h", 1, batch::csv_record(batch::csv_header()) + "-h,", ""},
        {qtx + " --help", 0, qtx_usage, ""},
        {qtx + " --version", 0, std::string("qtx ") + qtx::kVersion + "\n", ""},
        {qtx + " -h", 2, "", "qtx: no arguments expected\n" + qtx_usage},
        {qtx + " plant.app", 2, "", "qtx: no arguments expected\n" + qtx_usage},
    };
    for (const auto& c : cases) {
        // No terminal and no TERM: the answers never need one.
        Ran r = shell(dir.path(), "env -u TERM " + c.command + " </dev/null");
        EXPECT_EQ(exit_status(r.status), c.status) << c.command << "\n" << r.err;
        EXPECT_EQ(r.out.substr(0, c.out_start.size()), c.out_start) << c.command;
        EXPECT_EQ(r.err.substr(0, c.err_start.size()), c.err_start) << c.command;
        EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << c.command;
        // The comparison of beginnings says nothing when out_start is empty, so usage errors are
        // checked here to print nothing on standard output.
        if (c.out_start.empty() && c.status == 2) {
            EXPECT_EQ(r.out, "") << c.command;
        }
    }
    // Every option is on a line of its own in the usage.
    const std::string usage = shell(dir.path(), batch + " --help").out;
    // The blank at the end of each text makes the whole option match, not the beginning of a
    // longer one.
    for (const char* option : {"-j, --jobs N ", "--review FILE.pdf ", "--no-pdf ", "--lst ", "--force ", "-h, --help ", "--version "}) {
        int lines = 0;
        // Goes line by line. It relies on the usage ending in a line end: then end + 1 is
        // usage.size() and the loop stops.
        for (std::size_t at = 0, end; at < usage.size(); at = end + 1) {
            end = usage.find('\n', at);
            // The comparison adds 0 or 1, so an option named twice in one line still counts as one
            // line.
            lines += usage.substr(at, end - at).find(option) != std::string::npos;
        }
        EXPECT_EQ(lines, 1) << option << "\n" << usage;
    }
    // It reads in a terminal of 80 columns, the texts of the options in one column.
    std::size_t text_column = std::string::npos;
    for (std::size_t at = 0, end; at < usage.size(); at = end + 1) {
        end = usage.find('\n', at);
        const std::string line = usage.substr(at, end - at);
        EXPECT_LE(line.size(), 80u) << line;
        if (!line.starts_with("  ")) continue;
        // The option's names end at the first double blank after the dash; single blanks, as in
        // "-j, --jobs N", belong to them. For "  --lst    text" the dash is at 2, the double blank
        // at 7 and the text at 11.
        std::size_t text = line.find_first_not_of(' ', line.find("  ", line.find('-')));
        // The first option line sets the column that the later ones are held to.
        if (text_column == std::string::npos) text_column = text;
        EXPECT_EQ(text, text_column) << line;
    }
}

// The review of an index whose tags each land in one severity class (one in
// two): the table in the order of the classes, the counts, every tag once;
// the review is an output of the run, never one of its inputs.
TEST_F(BatchProgram, TheReviewSortsAnIndexBySeverityAndCountsItsWarnings) {
    const std::string head =
        "tag,model,pipe_size,schedule,fluid,fluid_name,goal,flow_unit,flow_max,flow_nom,flow_min,pres_unit,"
        "pres_kind,pres_max,pres_nom,pres_min,temp_unit,temp_max,temp_nom,temp_min,density_unit,density_max,"
        "density_nom,density_min,z_max,z_nom,z_min,dp_range,dp_accuracy,k_uncertainty,density_uncertainty\n";
    // flows and conditions each fill several cells: flows the three rates, conditions the three
    // pressures, the temperature unit and the three temperatures. The cells must follow the order
    // of head; the three z cells stay empty for water.
    auto water = [](const std::string& tag, const std::string& size, const std::string& flows,
                    const std::string& conditions, const std::string& range) {
        return tag + ",QA01-05-H-T1," + size + ",SCH 40,Liquid,Water,DP from Mass flow,lbm/hr," + flows +
               ",PSI,Gauge," + conditions + ",lbm/ft^3,62.3,62.3,62.3,,,," + range + ",0.1,1.0,0.5\n";
    };
    auto gas = [](const std::string& tag, const std::string& range) {
        return tag + ",QA01-10-H-T2,8,SCH 40,Gas,Natural Gas,DP from Act Vol flow,ACFM,1500,1000,500,PSI,Gauge,"
                     "150,100,50,\u00b0F,100,80,60,S.G. ideal,0.65,0.65,0.65,0.98,0.985,0.99," +
               range + ",0.075,1.5,1.0\n";
    };
    const std::string normal = "100,100,100,\u00b0F,60,60,60";
    // The rows are in neither the order of severity nor its reverse, so a table left unsorted
    // fails. Each differs from a plain row in what its tag is about: TAG-SAT has a range of 10
    // instead of 30, TAG-LOW a tenth of the flows, TAG-HOT 2000 PSI at 1200 degrees, TAG-FAIL a
    // pipe size that is no number.
    const std::string index =
        head + water("TAG-NONE-W", "6", "400000,300000,250000", normal, "30") +
        water("TAG-LOW", "6", "40000,30000,25000", normal, "30") + gas("TAG-RES", "20") +
        water("TAG-FAIL", "abc", "400000,300000,250000", normal, "30") +
        water("TAG-SAT", "6", "400000,300000,250000", normal, "10") +
        water("TAG-HOT", "6", "400000,300000,250000", "2000,2000,2000,\u00b0F,1200,1200,1200", "30") +
        gas("TAG-TWO", "5") + water("TAG-OVER", "6", "2000000,1500000,1000000", normal, "100000");
    csv_test::put_text_file(dir.file("plant.csv"), index);
    const std::string batch = QTX_BATCH_BINARY;
    Ran r = shell(dir.path(), batch + " --from plant.csv --no-pdf --review review.pdf > sized.csv");
    ASSERT_EQ(exit_status(r.status), 1) << r.err; // the failed row
    // -layout keeps the cells of a table row on one text line, which the searches for a tag at the
    // start of a line need; the last dash sends the text to standard output.
    std::string text = shell(dir.path(), "pdftotext -layout review.pdf -").out;
    // Blanks as one, so the test reads words, not the columns' widths.
    text = std::regex_replace(text, std::regex("[ ]+"), " ");
    EXPECT_NE(text.find("Review of plant.csv"), std::string::npos) << text;
    EXPECT_NE(text.find("Rows: 8 done: 7 failed: 1 skipped: 0"), std::string::npos) << text;
    // These add up to 8 though only 7 rows were done, because a row with two warnings is counted
    // under both.
    EXPECT_NE(text.find("over allowable 1, ratings 1, resonance 3, DP > range 2, low DP 1"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Page 1 of 2"), std::string::npos);
    const std::size_t table = text.find("Rows by severity");
    ASSERT_NE(table, std::string::npos);
    const std::vector<std::string> order{"TAG-FAIL", "TAG-OVER", "TAG-HOT", "TAG-RES", "TAG-TWO",
                                         "TAG-SAT", "TAG-LOW", "TAG-NONE-W"};
    std::size_t at = table;
    for (const std::string& tag : order) {
        // The line end before and the blank after the tag let only a first cell of a table row
        // match. The search starts at the table, as the tags also appear before it.
        const std::size_t here = text.find("\n" + tag + " ", table);
        ASSERT_NE(here, std::string::npos) << tag << "\n" << text;
        // at holds the place of the tag before, so each tag must stand further down than the last.
        EXPECT_GT(here, at) << tag;
        EXPECT_EQ(text.find("\n" + tag + " ", here + 1), std::string::npos) << tag << " twice";
        // Searches backwards from the table's heading, so it finds only a mention above the table.
        EXPECT_NE(text.rfind(tag, table), std::string::npos) << tag << " has no bar";
        at = here;
    }
    EXPECT_NE(text.find("TAG-TWO ./TAG-TWO.app"), std::string::npos);
    EXPECT_NE(text.find("resonance, DP > range"), std::string::npos);

    // The review is the run's output: not over an input, not over a file there without --force.
    for (const auto& [args, why] : std::vector<std::pair<std::string, std::string>>{
             {"--from plant.csv --no-pdf --review plant.csv", "--review: plant.csv is also the input plant.csv"},
             {"--from plant.csv --no-pdf --review review.pdf", "--review: review.pdf exists (--force replaces it)"}}) {
        // Read again for each command, so the check after it covers that command alone. The second
        // command depends on review.pdf from the run above being there.
        const std::vector<std::byte> before = file_bytes(dir.file("plant.csv"));
        Ran refused = shell(dir.path(), batch + " " + args);
        EXPECT_EQ(exit_status(refused.status), 2) << args;
        EXPECT_EQ(refused.err, "qtx-batch: " + why + "\n") << args;
        // Not even the CSV header is printed: the refusal comes before any output.
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(file_bytes(dir.file("plant.csv")), before);
    }
}
