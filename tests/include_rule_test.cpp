// Includes run one way: a source file includes headers of its own layer or
// of the layers below it, never of a layer above.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lower rank, lower layer; entry, report, store and filesel are peers.
const std::map<std::string, int> kLayerRank = {
    {"platform", 0}, {"screen", 1},  {"model", 2},       {"calc", 3},
    {"entry", 4},    {"report", 4},  {"store", 4},       {"filesel", 4},
    {"interchange", 5}, {"shell", 6}, {"batch", 7},
};

// With a data directory such as /src/tests/data the two parent_path() calls give /src; a trailing
// slash would use up the first call and leave /src/tests.
fs::path source_root() { return fs::path(QTX_TEST_DATA).parent_path().parent_path(); }

// Every `#include "dir/..."` of the file that reaches a layer above its own.
std::vector<std::string> upward_includes(const fs::path& file, int own_rank) {
    // Captures only the first directory of a quoted path. An include with no slash, or one in
    // angle brackets, doesn't match and so is not judged.
    static const std::regex include_line(R"re(^\s*#\s*include\s*"([^/"]+)/[^"]*")re");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::string line;
    // The count rises in the loop header, so lines passed over by continue are counted too and a
    // fault shows its real line in the file, from 1.
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include_line)) continue;
        auto target = kLayerRank.find(m[1].str());
        // A directory missing from kLayerRank counts as a fault, so a new layer has to be ranked
        // there before anything may include it. Equal ranks pass: this check does not separate
        // peers.
        if (target == kLayerRank.end() || target->second > own_rank)
            found.push_back(file.filename().string() + ":" + std::to_string(number) + ": " + line);
    }
    return found;
}

// The library headers (`#include <...>`) a file reaches, itself or through the
// headers of the tree under root that it includes.
std::set<std::string> reached_library_headers(const fs::path& file, const fs::path& root) {
    static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex angled(R"re(^\s*#\s*include\s*<([^>]+)>)re");
    std::set<std::string> found;
    // The starting file is marked as seen, so a header that leads back to it does not queue it
    // again.
    std::set<fs::path> seen{file};
    std::vector<fs::path> todo{file};
    while (!todo.empty()) {
        // Opened before pop_back(), which destroys the path that back() refers to.
        std::ifstream in(todo.back());
        todo.pop_back();
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, angled)) {
                found.insert(m[1].str());
            } else if (std::regex_search(line, m, quoted)) {
                // Quoted paths are resolved against root only, not against the including file's
                // directory; one that does not exist there is dropped. insert().second is true
                // only the first time, which ends include cycles.
                fs::path header = root / m[1].str();
                if (fs::exists(header) && seen.insert(header).second) todo.push_back(header);
            }
        }
    }
    return found;
}

// The libraries of platform's back ends: the PDF drawing, the print service, the terminal.
bool back_end_header(const std::string& header) {
    // Anchored at the start only: "cairo" also takes cairo-pdf.h and "ncurses" takes
    // ncursesw/curses.h, while the escaped dot keeps termios.h from matching term.h.
    static const std::regex back_end(R"re(^(cairo|cups/|n?curses|term\.h))re");
    return std::regex_search(header, back_end);
}

} // namespace

TEST(IncludeRule, NoFileIncludesALayerAboveItsOwn) {
    std::vector<std::string> faults;
    int files = 0;
    for (const auto& [dir, rank] : kLayerRank) {
        fs::path path = source_root() / dir;
        // The iterator below would throw on a missing directory. Skipping it means a wrong root
        // would yield no faults at all, which the count of files after the loop catches.
        if (!fs::is_directory(path)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(path)) {
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            ++files;
            // upward_includes gives the bare file name, so the directory relative to the root is
            // put in front to tell files of the same name apart.
            for (auto& f : upward_includes(entry.path(), rank))
                faults.push_back(fs::relative(entry.path().parent_path(), source_root()).string() +
                                 "/" + f);
        }
    }
    EXPECT_GT(files, 50); // the tree was found
    std::string all;
    for (auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(IncludeRule, TheCheckSeesAnUpwardInclude) {
    fs::path dir = fs::temp_directory_path() / "qtx_include_rule";
    fs::create_directories(dir);
    fs::path file = dir / "probe.cpp";
    {
        // The inner scope closes the stream, so the text is on disk before the checks read it.
        std::ofstream out(file);
        out << "#include <cstring>\n#include \"model/units.h\"\n  #  include \"entry/x.h\"\n"
               "#include \"shell/shell.h\"\n#include \"nowhere/y.h\"\n";
    }
    // From calc, rank 3: model (2) passes, entry (4) and shell (6) are above, and nowhere has no
    // rank, which makes three. The blanks around the second # test the pattern's tolerance.
    EXPECT_EQ(upward_includes(file, kLayerRank.at("calc")).size(), 3u);
    EXPECT_EQ(upward_includes(file, kLayerRank.at("entry")).size(), 2u);
    fs::remove_all(dir);
}

TEST(IncludeRule, TheCsvFormSitsBetweenThePeersAndTheShell) {
    const fs::path file = fs::temp_directory_path() / "qtx_include_rule_interchange.cpp";
    // The temporary stream is closed at the end of this statement, before the file is read.
    std::ofstream(file) << "#include \"entry/x.h\"\n#include \"interchange/app_row.h\"\n"
                           "#include \"shell/shell.h\"\n";
    // Rank 4 sees interchange (5) and shell (6) above it; rank 5 sees shell alone; rank 6 sees
    // none.
    EXPECT_EQ(upward_includes(file, kLayerRank.at("store")).size(), 2u);
    EXPECT_EQ(upward_includes(file, kLayerRank.at("interchange")).size(), 1u);
    EXPECT_EQ(upward_includes(file, kLayerRank.at("shell")).size(), 0u);
    fs::remove(file);
}

// The file formats stand on the model alone: no dialog, report or file dialog.
TEST(IncludeRule, StoreIncludesNoneOfItsPeers) {
    // These three share store's rank, so the layer check lets them pass. Only direct includes are
    // looked at here, not those reached through other headers.
    static const std::regex peer(R"re(^\s*#\s*include\s*"(entry|report|filesel)/)re");
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(source_root() / "store")) {
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, peer))
                faults.push_back(entry.path().filename().string() + ":" + std::to_string(number));
    }
    std::string all;
    for (auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

// platform/ keeps its back ends to itself: the layers above see plain items.
TEST(IncludeRule, NoBackEndLibraryAbovePlatform) {
    std::vector<std::string> faults;
    for (const auto& [dir, rank] : kLayerRank) {
        if (dir == "platform" || !fs::is_directory(source_root() / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(source_root() / dir)) {
            auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            // Headers are followed through the tree, so one back-end include in a platform header
            // faults each file above that reaches it. The message names that file, not the header
            // holding the include.
            for (const std::string& header : reached_library_headers(entry.path(), source_root()))
                if (back_end_header(header))
                    faults.push_back(dir + "/" + entry.path().filename().string() + ": <" + header + ">");
        }
    }
    std::string all;
    for (auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST(IncludeRule, TheCheckSeesABackEndThroughAHeader) {
    fs::path root = fs::temp_directory_path() / "qtx_include_rule_back_end";
    fs::create_directories(root / "platform");
    std::ofstream(root / "platform" / "pages.h") << "#include <string>\n#include <cairo.h>\n";
    std::ofstream(root / "platform" / "keys.h") << "#include <curses.h>\n";
    std::ofstream(root / "probe.cpp") << "#include \"platform/pages.h\"\n#include <cups/cups.h>\n";
    std::set<std::string> reached = reached_library_headers(root / "probe.cpp", root);
    // cairo.h comes through pages.h and cups/cups.h from the probe itself. keys.h is included by
    // nobody, so curses.h must be absent: the walk follows includes and does not scan the
    // directory.
    EXPECT_EQ(reached, (std::set<std::string>{"string", "cairo.h", "cups/cups.h"}));
    for (const char* h : {"cairo.h", "cairo-pdf.h", "cups/cups.h", "curses.h", "ncursesw/curses.h", "term.h"})
        EXPECT_TRUE(back_end_header(h)) << h;
    for (const char* h : {"string", "termios.h", "sys/stat.h"}) EXPECT_FALSE(back_end_header(h)) << h;
    fs::remove_all(root);
}
