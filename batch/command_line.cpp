/*
 * Turns argv into a CommandLine through a table whose entries pair an option's spelling and help
 * with the function that stores its value. Parsing walks the arguments once, looks each option up,
 * finds its value and hands that to the entry's function. The first error ends the walk and is
 * handed back as the usage_error action with its text; nothing is printed here. Rules that span
 * several options are checked after the walk, and only if the action is still run.
 */
#include "batch/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

namespace batch {

namespace {

constexpr unsigned kJobsMax = 256;

// Null when the value was taken, else what is wrong with it.
using Apply = const char* (*)(CommandLine&, std::string_view value);

// A non-null value makes the parser fetch an argument before calling apply; for a switch apply
// gets an empty view.
struct OptionSpec {
    char short_name;       // 0: long form only
    const char* long_name; // without "--"
    const char* value;     // the value's name, null for a switch
    const char* help;
    Apply apply;
};

// The end pointer must reach the end of the value, so "4x" is refused as well as "", "+4" and a
// number too large for unsigned. The count is stored only once every test has passed.
const char* set_jobs(CommandLine& c, std::string_view v) {
    unsigned n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The message below spells the limit out, so a changed kJobsMax stops the build until the text
    // is changed too.
    static_assert(kJobsMax == 256);
    if (ec != std::errc() || end != v.data() + v.size() || n < 1 || n > kJobsMax)
        return "a number of files from 1 to 256";
    c.workers.count = n;
    return nullptr;
}

// Usage lists the entries in this order. An option given twice overwrites its field: --dir a --dir
// b leaves b.
constexpr std::array kOptions{
    OptionSpec{'j', "jobs", "N", "N files at a time (default: the processors it may use)", set_jobs},
    OptionSpec{0, "from", "INDEX.csv", "each row as DIR/NAME.app, sized (-: standard input)",
               [](CommandLine& c, std::string_view v) -> const char* {
                   // An empty value must be refused: the checks that end the parsing take an empty
                   // index to mean that --from was not given.
                   c.index = v;
                   return v.empty() ? "a file name" : nullptr;
               }},
    OptionSpec{0, "dir", "DIR", "where --from writes (default: INDEX's, or . for -)",
               [](CommandLine& c, std::string_view v) -> const char* {
                   c.dir = v;
                   return v.empty() ? "a directory" : nullptr;
               }},
    OptionSpec{0, "review", "FILE.pdf", "one PDF of the run: counts, chart, rows by severity",
               [](CommandLine& c, std::string_view v) -> const char* {
                   c.options.review = v;
                   return v.empty() ? "a file name" : nullptr;
               }},
    OptionSpec{0, "compare", "OLD.csv", "each row's changes since OLD.csv, in a changed cell",
               [](CommandLine& c, std::string_view v) -> const char* {
                   c.options.compare = v;
                   return v.empty() ? "a file name" : nullptr;
               }},
    OptionSpec{0, "no-pdf", nullptr, "no NAME.pdf",
               [](CommandLine& c, std::string_view) -> const char* {
                   c.options.pdf = false;
                   return nullptr;
               }},
    OptionSpec{0, "lst", nullptr, "NAME.lst too, the print file",
               [](CommandLine& c, std::string_view) -> const char* {
                   c.options.lst = true;
                   return nullptr;
               }},
    OptionSpec{0, "force", nullptr, "replace outputs that exist",
               [](CommandLine& c, std::string_view) -> const char* {
                   c.options.force = true;
                   return nullptr;
               }},
    OptionSpec{0, "bom", nullptr, "a UTF-8 byte-order mark before the CSV",
               [](CommandLine& c, std::string_view) -> const char* {
                   c.options.bom = true;
                   return nullptr;
               }},
    OptionSpec{'h', "help", nullptr, "this text, on standard output",
               [](CommandLine& c, std::string_view) -> const char* {
                   // Parsing goes on after this, so an unknown option later in the line still
                   // turns the run into a usage error.
                   c.action = CommandLine::Action::help;
                   return nullptr;
               }},
    OptionSpec{0, "version", nullptr, "the version",
               [](CommandLine& c, std::string_view) -> const char* {
                   // Help wins over version whichever comes first.
                   if (c.action != CommandLine::Action::help) c.action = CommandLine::Action::version;
                   return nullptr;
               }},
};

const OptionSpec* find_short(char c) {
    for (const OptionSpec& o : kOptions)
        if (o.short_name && o.short_name == c) return &o;
    return nullptr;
}

const OptionSpec* find_long(std::string_view name) {
    // Only the whole name matches: --forc is unknown, not short for --force.
    for (const OptionSpec& o : kOptions)
        if (name == o.long_name) return &o;
    return nullptr;
}

std::string spelled(const OptionSpec& o) {
    // Four blanks take the place of "-j, ", so the long names line up in the usage text.
    std::string s = o.short_name ? std::string("-") + o.short_name + ", " : "    ";
    s += std::string("--") + o.long_name;
    if (o.value) s += std::string(" ") + o.value;
    return s;
}

// Outside text on the terminal without its control characters.
std::string shown(std::string_view text) {
    std::string s(text);
    // Compared as unsigned because char may be signed: the bytes of UTF-8 text from 0x80 up would
    // be negative and turn into '?'.
    for (char& ch : s)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
    return s;
}

// Returns false in every case, so that applied can record an error and report it in one statement.
bool failed(CommandLine& c, std::string error) {
    c.action = CommandLine::Action::usage_error;
    c.error = std::move(error);
    return false;
}

bool applied(CommandLine& c, const OptionSpec& o, std::string_view value) {
    const char* wrong = o.apply(c, value);
    if (!wrong) return true;
    // The long name is used even for the short form: -j0 gives --jobs wants a number of files from
    // 1 to 256, not "0".
    return failed(c, std::string("--") + o.long_name + " wants " + wrong + ", not \"" +
                         shown(value) + "\"");
}

} // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
    CommandLine c;
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // A lone "-" and an empty argument count as files. Files may stand between options.
        if (options_end || a.size() < 2 || a[0] != '-') {
            c.files.emplace_back(a);
            continue;
        }
        if (a == "--") {
            options_end = true;
            continue;
        }
        if (a[1] == '-') { // --name or --name=value
            const std::size_t eq = a.find('=');
            // For --jobs=4 eq is 6, so the name is the 4 characters from 2 on. Only the first '='
            // splits: --from=a=b.csv has the value a=b.csv.
            const std::string_view name = a.substr(2, eq == std::string_view::npos ? a.npos : eq - 2);
            const OptionSpec* o = find_long(name);
            if (!o) {
                failed(c, "unknown option " + shown(a.substr(0, eq)));
                return c;
            }
            if (!o->value && eq != std::string_view::npos) {
                failed(c, "--" + shown(name) + " takes no value");
                return c;
            }
            std::string_view value;
            if (o->value) {
                // --dir= leaves the value empty for apply to refuse, while a plain --dir takes the
                // next argument whatever it looks like, even --lst.
                if (eq != std::string_view::npos) value = a.substr(eq + 1);
                else if (i + 1 < argc) value = argv[++i];
                else {
                    failed(c, "--" + std::string(name) + " needs " + o->value);
                    return c;
                }
            }
            if (!applied(c, *o, value)) return c;
            continue;
        }
        // -x, a cluster of them (-hj4), or -jN / -j N
        for (std::size_t k = 1; k < a.size(); ++k) {
            const OptionSpec* o = find_short(a[k]);
            if (!o) {
                failed(c, "unknown option -" + shown(a.substr(k, 1)));
                return c;
            }
            if (!o->value) {
                if (!applied(c, *o, {})) return c;
                continue;
            }
            // The rest of the cluster is the value: -hj4 sets help, then gives j "4", while -j4h
            // gives it "4h", which is refused.
            std::string_view value = a.substr(k + 1);
            if (value.empty()) {
                if (i + 1 >= argc) {
                    failed(c, std::string("-") + a[k] + " needs " + o->value);
                    return c;
                }
                value = argv[++i];
            }
            if (!applied(c, *o, value)) return c;
            break;
        }
    }
    // Help and version need no files, so they leave before the checks below.
    if (c.action != CommandLine::Action::run) return c;
    // At most one message is set: --dir without --from is named before the lack of files.
    if (!c.index.empty() && !c.files.empty()) failed(c, "--from takes no files");
    else if (c.index.empty() && !c.dir.empty()) failed(c, "--dir goes with --from");
    else if (c.index.empty() && c.files.empty()) failed(c, "no files");
    return c;
}

std::string usage() {
    std::string text =
        "usage: qtx-batch [OPTION]... [--] FILE...\n"
        "       qtx-batch --from INDEX.csv [--dir DIR] [OPTION]...\n"
        "Writes NAME.pdf (the sheet and the flow curve) beside each application file\n"
        "and one CSV row of results per file on standard output.\n";
    // One column for the help texts, two blanks past the longest spelling.
    std::size_t column = 0;
    // The 4 is the two blanks of indent plus the two of the gap: the longest spelling has 21
    // characters, so the help starts after 25.
    for (const OptionSpec& o : kOptions) column = std::max(column, spelled(o).size() + 4);
    for (const OptionSpec& o : kOptions) {
        std::string line = "  " + spelled(o);
        line.resize(column, ' ');
        text += line + o.help + "\n";
    }
    return text;
}

} // namespace batch
