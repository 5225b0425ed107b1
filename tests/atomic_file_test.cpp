// The one writer of the programs: what it replaces, what it keeps, what it
// refuses, and that no temporary file outlives a write.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/atomic_file.h"
#include "tests/store_support.h"

namespace {

// A file that cannot be opened reads as an empty text, the same as an empty file.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The mode is set after the text is written and the stream closed, so the umask has no say in it
// and a read-only file can still be given its contents.
void put_text(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file type.
// Links are followed, so for a link this is the mode of its target.
mode_t mode_of(const std::string& path) {
    struct stat st{};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Uses lstat, which looks at the link itself; stat would report the target. A missing path counts
// as no link.
bool is_link(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// readlink adds no closing zero, so the length it returns sets the end of the text. A failure
// gives an empty text.
std::string link_text(const std::string& path) {
    char buf[4096];
    ssize_t n = ::readlink(path.c_str(), buf, sizeof buf);
    return n < 0 ? "" : std::string(buf, static_cast<std::size_t>(n));
}

// Names in dir that have the writer's temporary pattern.
std::vector<std::string> temporaries(const std::string& dir) {
    std::vector<std::string> out;
    for (const std::string& n : dir_names(dir))
        if (n.starts_with(platform::kTempFilePrefix)) out.push_back(n);
    return out;
}

// GoogleTest builds a new fixture for each test, so the tests can use the same file names without
// meeting each other's files.
class AtomicFileTest : public ::testing::Test {
protected:
    TempDir dir;
};

struct ModeCase {
    mode_t mode;
    bool written;
};

// A file with some write bit is replaced with its bits kept; one without any
// is read-only for every user, root included, and is left as it was.
TEST_F(AtomicFileTest, ExistingModesAreKeptAndReadOnlyFilesRefused) {
    const ModeCase cases[] = {
        {0600, true}, {0640, true}, {0755, true}, {0666, true}, {0200, true},
        {0444, false}, {0400, false}, {0000, false},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode 0" << std::oct << c.mode);
        std::string path = dir.file("plant.app");
        put_text(path, "old", c.mode);
        // Cleared so that the EACCES expected below cannot be left over from an earlier call.
        errno = 0;
        EXPECT_EQ(platform::write_file_atomic(path, std::string_view("new")), c.written);
        if (!c.written) {
            EXPECT_EQ(errno, EACCES);
        }
        EXPECT_EQ(read_text(path), c.written ? "new" : "old");
        EXPECT_EQ(mode_of(path), c.mode);
        // Whether the file was replaced or refused, it must be alone in the directory, so a
        // leftover temporary file fails here.
        EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{"plant.app"});
        // Removing a file needs write permission on its directory, not on the file, so this works
        // for the read-only modes too. The next case then starts from a new file.
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
}

TEST_F(AtomicFileTest, NewFileGetsTheUsualModeLessTheUmask) {
    // The expected mode is 0666 with the mask's bits taken away: 027 clears write for the group
    // and everything for others, which leaves 0640.
    const struct {
        mode_t mask, expected;
    } cases[] = {{022, 0644}, {077, 0600}, {0, 0666}, {027, 0640}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << c.mask);
        std::string path = dir.file("qtx.ini");
        mode_t saved = ::umask(c.mask);
        // The umask belongs to the whole process, so the result is kept and asserted only after
        // the old mask is back. A failed ASSERT returns at once and would leave the mask changed.
        bool ok = platform::write_file_atomic(path, std::string_view("setup"));
        ::umask(saved);
        ASSERT_TRUE(ok);
        EXPECT_EQ(mode_of(path), c.expected);
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
}

// However the link is spelled, its target is replaced and the link stays.
TEST_F(AtomicFileTest, SymbolicLinksAreFollowedToTheirTarget) {
    std::string jobs = dir.file("jobs");
    ASSERT_EQ(::mkdir(jobs.c_str(), 0755), 0);
    std::string real = jobs + "/real.app";
    struct Case {
        const char* what;
        std::string link, points_to;
    };
    const Case cases[] = {
        {"relative", dir.file("rel.app"), "jobs/real.app"},
        {"absolute", dir.file("abs.app"), real},
        {"through another link", dir.file("chain.app"), "rel.app"},
        {"relative from the link's own directory", jobs + "/same.app", "real.app"},
    };
    // A relative link is resolved from the directory that holds it, which is why same.app inside
    // jobs names real.app alone. chain.app takes two steps, through rel.app to the file.
    ASSERT_EQ(::symlink("jobs/real.app", dir.file("rel.app").c_str()), 0);
    ASSERT_EQ(::symlink(real.c_str(), dir.file("abs.app").c_str()), 0);
    ASSERT_EQ(::symlink("rel.app", dir.file("chain.app").c_str()), 0);
    ASSERT_EQ(::symlink("real.app", (jobs + "/same.app").c_str()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target starts each case with the old text and mode, and the new text names the case,
        // so a write left from the case before cannot pass for this one.
        put_text(real, "old", 0640);
        std::string text = std::string("new ") + c.what;
        ASSERT_TRUE(platform::write_file_atomic(c.link, std::string_view(text)));
        // A rename onto the link's own path would put a regular file in its place and leave the
        // target old; these checks tell the two outcomes apart.
        EXPECT_TRUE(is_link(c.link));
        EXPECT_EQ(link_text(c.link), c.points_to);
        EXPECT_EQ(read_text(real), text);
        EXPECT_EQ(mode_of(real), 0640u);
        // A temporary file could be made beside the link or beside the target, so both directories
        // are searched.
        EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{});
        EXPECT_EQ(temporaries(jobs), std::vector<std::string>{});
    }
}

TEST_F(AtomicFileTest, DanglingLinkMakesItsTarget) {
    std::string link = dir.file("sheet.pdf");
    ASSERT_EQ(::symlink("out/sheet-real.pdf", link.c_str()), 0);
    // The target's directory has to exist already; only the file itself is missing.
    ASSERT_EQ(::mkdir(dir.file("out").c_str(), 0755), 0);
    ASSERT_TRUE(platform::write_file_atomic(link, std::string_view("%PDF")));
    EXPECT_TRUE(is_link(link));
    EXPECT_EQ(read_text(dir.file("out/sheet-real.pdf")), "%PDF");
}

TEST_F(AtomicFileTest, LinkLoopIsRefused) {
    // A symbolic link can be made before its target exists, so the two can point at each other.
    // Following them never reaches a file, and the system's ELOOP is the error expected.
    ASSERT_EQ(::symlink("b", dir.file("a").c_str()), 0);
    ASSERT_EQ(::symlink("a", dir.file("b").c_str()), 0);
    errno = 0;
    EXPECT_FALSE(platform::write_file_atomic(dir.file("a"), std::string_view("x")));
    EXPECT_EQ(errno, ELOOP);
    std::vector<std::string> names = dir_names(dir.path());
    std::sort(names.begin(), names.end());
    // Both links remain and nothing was added, so the refusal left no temporary file.
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

// Only a regular file is ever replaced: a directory, a FIFO, a device or a
// socket stays what it was (a FIFO is never opened, so nothing blocks).
TEST_F(AtomicFileTest, WhatIsNoRegularFileIsRefused) {
    ASSERT_EQ(::mkdir(dir.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0666), 0);
    // Reaches a device through a link, so the type has to be judged after the link is followed.
    // The stat below follows it as well and sees the character device.
    ASSERT_EQ(::symlink("/dev/null", dir.file("null").c_str()), 0);
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string sock_path = dir.file("sock");
    // The address holds the path in a short fixed array. A longer path would be cut by snprintf,
    // and the socket would be bound under another name than the one tested.
    ASSERT_LT(sock_path.size(), sizeof addr.sun_path);
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", sock_path.c_str());
    // Binding is what makes the socket's entry in the directory, so it must come before the names
    // are recorded.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    const struct {
        std::string path;
        int error;
        mode_t type;
    } cases[] = {
        {dir.file("folder"), EISDIR, S_IFDIR},
        {dir.file("folder/"), EISDIR, S_IFDIR},
        {dir.file("pipe"), EINVAL, S_IFIFO},
        {dir.file("null"), EINVAL, S_IFCHR},
        {sock_path, EINVAL, S_IFSOCK},
    };
    const std::vector<std::string> names = dir_names(dir.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        errno = 0;
        EXPECT_FALSE(platform::write_file_atomic(c.path, std::string_view("sheet")));
        EXPECT_EQ(errno, c.error);
        struct stat st{};
        ASSERT_EQ(::stat(c.path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        EXPECT_EQ(dir_names(dir.path()), names);
        // The listing of the test's directory does not look inside folder, so a temporary file
        // made in there is searched for separately.
        EXPECT_EQ(temporaries(dir.file("folder")), std::vector<std::string>{});
    }
    ::close(sock);
}

TEST_F(AtomicFileTest, MissingDirectoryFailsAndMakesNothing) {
    errno = 0;
    EXPECT_FALSE(platform::write_file_atomic(dir.file("nowhere/plant.app"), std::string_view("x")));
    EXPECT_EQ(errno, ENOENT);
    // Neither the missing directory nor a temporary file may appear.
    EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{});
}

// As another user, the check is the system's: the owner's file of mode 0644
// is refused, a file open to all is written. As root, the old owner and group
// are given to the new file.
TEST_F(AtomicFileTest, OwnersAndOtherUsersFiles) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user and give files away";
    constexpr uid_t kNobody = 65534;
    // Lets the other user create and rename files in the directory, so the refusal of theirs.app
    // has to come from that file's own mode.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    std::string theirs = dir.file("theirs.app"), shared = dir.file("shared.app");
    put_text(theirs, "old", 0644);
    put_text(shared, "old", 0666);

    // Giving up root cannot be undone, so a child process does it and the parent stays root for
    // the second half of the test.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. A failed assertion in the child would not reach the parent's test result, so each
        // step has its own exit code, 10 to 13, and _exit skips the cleanup that belongs to the
        // parent.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(10);
        errno = 0;
        if (platform::write_file_atomic(theirs, std::string_view("new"))) ::_exit(11);
        if (errno != EACCES) ::_exit(12);
        if (!platform::write_file_atomic(shared, std::string_view("new"))) ::_exit(13);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The exit code means something only if the child ended by itself; one killed by a signal is
    // caught here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(read_text(theirs), "old");
    EXPECT_EQ(read_text(shared), "new");
    EXPECT_EQ(mode_of(shared), 0666u); // its owner is now the writer: giving it away is not allowed

    // Back in the parent, which is still root and so able to give the new file to the old one's
    // owner and group.
    std::string given = dir.file("given.app");
    put_text(given, "old", 0640);
    ASSERT_EQ(::chown(given.c_str(), kNobody, kNobody), 0);
    ASSERT_TRUE(platform::write_file_atomic(given, std::string_view("new")));
    struct stat st{};
    ASSERT_EQ(::stat(given.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(temporaries(dir.path()), std::vector<std::string>{});
}

// While a write is in flight its temporary file has the writer's pattern;
// what a signal handler discards is gone, and the write then fails whole.
TEST_F(AtomicFileTest, WriteInFlightIsDiscardedWhole) {
    std::string a = dir.file("a.app"), b = dir.file("b.pdf");
    put_text(a, "old a", 0644);
    platform::AtomicFile fa, fb;
    // Two writes are open at once, one over an existing file and one for a new name, since the
    // discard below takes no argument and must reach both.
    ASSERT_TRUE(fa.open(a));
    ASSERT_TRUE(fb.open(b));
    std::fputs("new a", fa.stream());
    std::fputs("new b", fb.stream());
    std::vector<std::string> temps = temporaries(dir.path());
    ASSERT_EQ(temps.size(), 2u);
    const std::string pid = std::to_string(::getpid()) + "-";
    for (const std::string& t : temps) {
        // The name is the prefix, the process number with a dash, and kTempFileSuffix more
        // characters. For process 4321 the middle part is "4321-", 5 characters.
        EXPECT_EQ(t.size(), platform::kTempFilePrefix.size() + pid.size() + platform::kTempFileSuffix) << t;
        EXPECT_EQ(t.substr(platform::kTempFilePrefix.size(), pid.size()), pid) << t;
    }

    platform::discard_write_in_flight();
    EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{"a.app"});
    // With its temporary file gone, a commit has to report failure and leave the target alone:
    // a.app keeps its old text and b.pdf never appears.
    EXPECT_FALSE(fa.commit());
    EXPECT_FALSE(fb.commit());
    EXPECT_EQ(read_text(a), "old a");
    EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{"a.app"});

    // The writer is whole again afterwards, and a finished write is out of reach.
    ASSERT_TRUE(platform::write_file_atomic(a, std::string_view("newer a")));
    platform::discard_write_in_flight();
    EXPECT_EQ(read_text(a), "newer a");
}

TEST_F(AtomicFileTest, DiscardedAndAbandonedWritesLeaveNothing) {
    std::string a = dir.file("a.app");
    put_text(a, "old", 0644);
    {
        platform::AtomicFile f;
        ASSERT_TRUE(f.open(a));
        std::fputs("half", f.stream());
        f.discard();
        EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{"a.app"});
        // After a discard the same object can be opened again. This second write is left open so
        // that the end of the block, where the object is destroyed, has to remove its temporary
        // file.
        ASSERT_TRUE(f.open(a));
        std::fputs("half again", f.stream());
    } // dropped without a commit
    EXPECT_EQ(dir_names(dir.path()), std::vector<std::string>{"a.app"});
    EXPECT_EQ(read_text(a), "old");
}

} // namespace
