// The file-replacing routine: temporaries never written through a planted
// link, the replaced file's permissions kept, read-only files and failed
// writes leaving the old file byte for byte, long names, links written
// through for project saves.
#include "quvex/output_file.hpp"
#include "test_project.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quvex {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const io::Durability kBoth[] = {io::Durability::swapped, io::Durability::flushed};

const char* nameOf(io::Durability d) {
    return d == io::Durability::swapped ? "swapped" : "flushed";
}

io::WriteOptions optionsFor(io::Durability d) {
    io::WriteOptions o;
    o.durability = d;
    return o;
}

mode_t permissions(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TemporaryName, CarriesSixtyFourBitsAndAShortSuffix) {
    EXPECT_EQ(io::temporaryName(0x0123456789abcdefULL), ".qx0123456789abcdef.part");
    EXPECT_EQ(io::temporaryName(0), ".qx0000000000000000.part");
    EXPECT_EQ(io::temporaryName(~0ULL), ".qxffffffffffffffff.part");
}

// A link planted at the name the routine draws first points at another
// user's file: the routine takes the next name and the other file is kept.
// With every name it would try planted, it refuses and keeps the target.
TEST(ReplaceFile, NeverWritesThroughALinkAtATemporaryName) {
    for (io::Durability d : kBoth) {
        const std::string dir = test::freshFolder(std::string("planted-") + nameOf(d));
        const std::string victim = dir + "/victim";
        const std::string target = dir + "/pile.qx6d";
        test::writeFile(victim, "someone else's\n");
        test::writeFile(target, "old\n");
        std::uint64_t next = 1000;
        io::WriteOptions options = optionsFor(d);
        options.randomBits = [&] { return next++; };
        fs::create_symlink(victim, dir + "/" + io::temporaryName(1000));
        EXPECT_EQ(io::writeFileAtomically(target, "new\n", options), "") << nameOf(d);
        EXPECT_EQ(test::readFile(target), "new\n") << nameOf(d);
        EXPECT_EQ(test::readFile(victim), "someone else's\n") << nameOf(d);
        EXPECT_TRUE(fs::is_symlink(dir + "/" + io::temporaryName(1000))) << nameOf(d);

        next = 5000;
        for (std::uint64_t bits = 5000; bits < 5100; ++bits)
            fs::create_symlink(victim, dir + "/" + io::temporaryName(bits));
        const std::string refused = io::writeFileAtomically(target, "newer\n", options);
        EXPECT_THAT(refused, HasSubstr("every name tried was taken")) << nameOf(d);
        EXPECT_EQ(test::readFile(target), "new\n") << nameOf(d);
        EXPECT_EQ(test::readFile(victim), "someone else's\n") << nameOf(d);
    }
}

// A private file stays private, a new file gets the usual permissions, a
// read-only file is refused with a message and left byte for byte.
TEST(ReplaceFile, KeepsPermissionsAndRefusesReadOnlyFiles) {
    for (io::Durability d : kBoth) {
        const std::string dir = test::freshFolder(std::string("modes-") + nameOf(d));
        const std::string secret = dir + "/secret.qx6d";
        test::writeFile(secret, "old\n");
        fs::permissions(secret, fs::perms(0600));
        EXPECT_EQ(io::writeFileAtomically(secret, "new\n", optionsFor(d)), "");
        EXPECT_EQ(permissions(secret), 0600u) << nameOf(d);
        EXPECT_EQ(test::readFile(secret), "new\n");

        const std::string frozen = dir + "/frozen.qx6d";
        test::writeFile(frozen, "kept\r\n\x01");
        fs::permissions(frozen, fs::perms(0444));
        const std::string refused = io::writeFileAtomically(frozen, "new\n", optionsFor(d));
        EXPECT_THAT(refused, HasSubstr(frozen)) << nameOf(d);
        EXPECT_THAT(refused, HasSubstr("read-only")) << nameOf(d);
        EXPECT_EQ(test::readFile(frozen), "kept\r\n\x01") << nameOf(d);
        EXPECT_EQ(permissions(frozen), 0444u) << nameOf(d);
        EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"frozen.qx6d", "secret.qx6d"}));
    }
}

// A project file that is a symbolic link (into a shared folder, say) keeps
// its link; the file it names gets the text, with its permissions.
TEST(ReplaceFile, ProjectSaveWritesThroughASymbolicLink) {
    const std::string dir = test::freshFolder("through-link");
    fs::create_directory(dir + "/shared");
    const std::string real = dir + "/shared/pile.qx6d";
    test::writeFile(real, "old\n");
    fs::permissions(real, fs::perms(0640));
    fs::create_symlink("shared/pile.qx6d", dir + "/link.qx6d");
    fs::create_symlink("link.qx6d", dir + "/link2.qx6d");
    EXPECT_EQ(io::writeFileAtomically(dir + "/link2.qx6d", "new\n", optionsFor(io::Durability::flushed)),
              "");
    EXPECT_TRUE(fs::is_symlink(dir + "/link.qx6d"));
    EXPECT_TRUE(fs::is_symlink(dir + "/link2.qx6d"));
    EXPECT_EQ(test::readFile(real), "new\n");
    EXPECT_EQ(permissions(real), 0640u);
    EXPECT_EQ(namesIn(dir + "/shared"), std::vector<std::string>{"pile.qx6d"});
}

// A link someone else left in a shared folder is not followed: the save is
// refused and the file it names kept.
TEST(ReplaceFile, AProjectSaveNeverFollowsAnotherUsersLink) {
    const std::string dir = test::freshFolder("foreign-link");
    const std::string victim = dir + "/victim";
    test::writeFile(victim, "the user's own\n");
    const std::string link = dir + "/pile.cpt";
    fs::create_symlink(victim, link);
    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    if (::lchown(link.c_str(), other, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "only the superuser can give a link to another user";
    const std::string refused =
        io::writeFileAtomically(link, "cpt\n", optionsFor(io::Durability::flushed));
    EXPECT_THAT(refused, HasSubstr("is a symbolic link of another user"));
    EXPECT_EQ(test::readFile(victim), "the user's own\n");
    EXPECT_TRUE(fs::is_symlink(link));
}

// Names up to the file system's limit of 255 bytes are saved: the temporary
// name does not grow with the target's.
TEST(ReplaceFile, SavesANameOf240Bytes) {
    for (io::Durability d : kBoth) {
        const std::string dir = test::freshFolder(std::string("long-name-") + nameOf(d));
        const std::string target = dir + "/" + std::string(235, 'p') + ".qx6d";
        ASSERT_EQ(fs::path(target).filename().string().size(), 240u);
        EXPECT_EQ(io::writeFileAtomically(target, "first\n", optionsFor(d)), "") << nameOf(d);
        EXPECT_EQ(io::writeFileAtomically(target, "second\n", optionsFor(d)), "") << nameOf(d);
        EXPECT_EQ(test::readFile(target), "second\n");
    }
}

// A write cut short (the file size limit stands for a full disk) leaves the
// old file byte for byte and no temporary, and says why.
TEST(ReplaceFile, AFailedProjectSaveLeavesTheOldFile) {
    const std::string dir = test::freshFolder("full-disk");
    const std::string target = dir + "/pile.qx6d";
    const std::string old(3000, 'o');
    test::writeFile(target, old);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error =
        io::writeFileAtomically(target, std::string(10000, 'n'), optionsFor(io::Durability::flushed));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_THAT(error, HasSubstr("cannot write"));
    EXPECT_THAT(error, HasSubstr("File too large"));
    EXPECT_EQ(test::readFile(target), old);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"pile.qx6d"});
}

// A folder the user may not write to: the save is refused with the reason
// and the old file kept. The superuser writes into any folder, so under it
// the save is made by a child process that has become the user "nobody".
TEST(ReplaceFile, AReadOnlyFolderKeepsTheOldFile) {
    const std::string dir = test::freshFolder("read-only-folder");
    const std::string target = dir + "/pile.qx6d";
    test::writeFile(target, "old\n");
    fs::permissions(dir, fs::perms(0555));
    fs::permissions(target, fs::perms(0666));
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        const std::string error =
            io::writeFileAtomically(target, "new\n", optionsFor(io::Durability::flushed));
        (void)!::write(pipeEnds[1], error.data(), error.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string error;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        error.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::permissions(dir, fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not drop its rights";
    EXPECT_THAT(error, HasSubstr("Permission denied"));
    EXPECT_THAT(error, HasSubstr(target));
    EXPECT_EQ(test::readFile(target), "old\n");
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"pile.qx6d"});
}

} // namespace
} // namespace quvex

namespace quvex {
namespace {

// The summary of a run in "lnk/p.qx6d" while lnk names a safe folder; the data
// file "data/p.qx6d" is guarded. Whether the folder link is swapped to the data
// folder before the write begins or while the temporary is written, the data
// file is kept: refused by identity in the first case, the text landing in the
// folder opened at the start in the second. No temporary is left anywhere.
TEST(ReplaceFile, AFolderLinkSwappedDuringTheWriteNeverReplacesAGuardedFile) {
    for (io::Durability d : kBoth) {
        for (const bool swapFirst : {true, false}) {
            const std::string dir =
                test::freshFolder(std::string("swapped-folder-") + nameOf(d) + (swapFirst ? "-first" : "-late"));
            fs::create_directory(dir + "/safe");
            fs::create_directory(dir + "/data");
            const std::string data = dir + "/data/p.qx6d";
            test::writeFile(data, "data\n");
            fs::create_directory_symlink(dir + "/safe", dir + "/lnk");
            const auto swapLink = [&] {
                fs::remove(dir + "/lnk");
                fs::create_directory_symlink(dir + "/data", dir + "/lnk");
            };
            io::WriteOptions options = optionsFor(d);
            options.guarded = {data};
            if (swapFirst) swapLink();
            else options.beforeRename = swapLink;
            const std::string error = io::writeFileAtomically(dir + "/lnk/p.qx6d", "summary\n", options);
            const std::string what = std::string(nameOf(d)) + (swapFirst ? " first" : " late");
            EXPECT_EQ(test::readFile(data), "data\n") << what;
            if (swapFirst) {
                EXPECT_THAT(error, HasSubstr("it is the same file as " + data)) << what;
            } else {
                EXPECT_EQ(error, "") << what;
                EXPECT_EQ(test::readFile(dir + "/safe/p.qx6d"), "summary\n") << what;
            }
            EXPECT_EQ(namesIn(dir + "/data"), std::vector<std::string>{"p.qx6d"}) << what;
            for (const std::string& name : namesIn(dir + "/safe"))
                EXPECT_THAT(name, ::testing::Not(HasSubstr(".part"))) << what;
        }
    }
}

// A companion that is a link to the project file (y.cpt -> y.qx6d), or a
// target replaced by such a link while its temporary is written, is refused
// and the project file kept byte for byte; the temporary is removed.
TEST(ReplaceFile, ACompanionThatIsTheProjectFileIsRefused) {
    for (io::Durability d : kBoth) {
        for (const bool late : {false, true}) {
            const std::string dir =
                test::freshFolder(std::string("companion-link-") + nameOf(d) + (late ? "-late" : ""));
            const std::string project = dir + "/y.qx6d";
            const std::string companion = dir + "/y.cpt";
            test::writeFile(project, "project\n");
            io::WriteOptions options = optionsFor(d);
            options.guarded = {project};
            if (late) {
                test::writeFile(companion, "old cpt\n");
                options.beforeRename = [&] {
                    fs::remove(companion);
                    fs::create_symlink("y.qx6d", companion);
                };
            } else {
                fs::create_symlink("y.qx6d", companion);
            }
            const std::string error = io::writeFileAtomically(companion, "cpt text\n", options);
            EXPECT_THAT(error, HasSubstr("same file as " + project)) << nameOf(d) << late;
            EXPECT_EQ(test::readFile(project), "project\n") << nameOf(d) << late;
            EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"y.cpt", "y.qx6d"})) << nameOf(d) << late;
        }
    }
}

} // namespace
} // namespace quvex
