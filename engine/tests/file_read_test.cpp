// Whole-file reads: only regular files are read; pipes, devices and folders
// are refused at once (a pipe without a writer must not hold the reader), and
// a link another user placed in a shared folder is not followed.
#include "test_project.hpp"

#include <quvex/engine.hpp>
#include <quvex/file_read.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quvex {
namespace {

using ::testing::HasSubstr;
using Failure = io::BoundedRead::Failure;
namespace fs = std::filesystem;

// The read on a thread of its own, so that a read that blocks fails the test
// after two seconds instead of hanging it (the thread is left behind then).
io::BoundedRead readWithin2s(const std::string& path, std::size_t limit) {
    auto pending = std::make_shared<std::packaged_task<io::BoundedRead()>>(
        [path, limit] { return io::readFileBounded(path, limit); });
    auto result = pending->get_future();
    std::thread([pending] { (*pending)(); }).detach();
    if (result.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
        ADD_FAILURE() << "the read of " << path << " did not return";
        return {};
    }
    return result.get();
}

TEST(FileRead, OnlyRegularFilesAreRead) {
    const std::string dir = test::freshFolder("file-read");
    struct Case {
        const char* what;
        std::function<std::string()> setUp; // gives the path to read
        Failure failure;
        const char* message;
    };
    const Case cases[] = {
        {"a regular file", [&] { test::writeFile(dir + "/a.qx6d", "abc\n"); return dir + "/a.qx6d"; },
         Failure::None, ""},
        {"a named pipe without writer",
         [&] { ::mkfifo((dir + "/p.cpt").c_str(), 0644); return dir + "/p.cpt"; }, Failure::NotRegular,
         "is not a regular file (a named pipe)"},
        {"a device", [] { return std::string("/dev/zero"); }, Failure::NotRegular,
         "is not a regular file (a device)"},
        {"a folder", [&] { fs::create_directory(dir + "/f.qx6d"); return dir + "/f.qx6d"; },
         Failure::NotRegular, "is not a regular file (a folder)"},
        {"a missing file", [&] { return dir + "/none.qx6d"; }, Failure::CannotOpen,
         "cannot be opened: No such file or directory"},
        {"a file over the limit", [&] { test::writeFile(dir + "/big", std::string(11, 'x')); return dir + "/big"; },
         Failure::TooLarge, "is larger than"},
    };
    for (const Case& c : cases) {
        const std::string path = c.setUp();
        const io::BoundedRead read = readWithin2s(path, 10);
        EXPECT_EQ(read.failure, c.failure) << c.what;
        EXPECT_THAT(io::describeReadFailure(read, 10), HasSubstr(c.message)) << c.what;
        if (c.failure == Failure::None) {
            EXPECT_EQ(read.text, "abc\n");
        } else {
            EXPECT_EQ(read.text, "") << c.what;
        }
    }
}

// A run whose CPT file is a named pipe stops with a message naming the file
// instead of waiting for a writer.
TEST(FileRead, ARunRefusesAPipeAsItsCptFile) {
    const std::string dir = test::freshFolder("file-read-run");
    const std::string cpt = dir + "/pile.cpt";
    ASSERT_EQ(::mkfifo(cpt.c_str(), 0644), 0);
    test::writeFile(dir + "/pile.qx6d", "not needed: the data file is read after the check\n");
    auto run = std::async(std::launch::async, [&] {
        RunRequest request;
        request.files = {dir + "/pile.qx6d", dir + "/pile.qx6o", dir + "/pile.qx6p", cpt};
        std::ostringstream console;
        return runAnalysis(request, console).status;
    });
    ASSERT_EQ(run.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the run hangs on the pipe";
    EXPECT_NE(run.get(), 0);
}

// In a folder others may write to, a link owned by a third user is not
// followed; the reader's own links are. Needs the right to give a link away.
TEST(FileRead, ALinkAnotherUserPlacedInASharedFolderIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
    const std::string dir = test::freshFolder("file-read-shared");
    ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
    test::writeFile(dir + "/real.qx6d", "mine\n");
    fs::create_symlink(dir + "/real.qx6d", dir + "/own.qx6d");
    fs::create_symlink(dir + "/real.qx6d", dir + "/foreign.qx6d");
    ASSERT_EQ(::lchown((dir + "/foreign.qx6d").c_str(), 65534, 65534), 0);
    EXPECT_EQ(io::readFileBounded(dir + "/own.qx6d", 100).text, "mine\n");
    const io::BoundedRead foreign = io::readFileBounded(dir + "/foreign.qx6d", 100);
    EXPECT_EQ(foreign.failure, Failure::ForeignLink);
    EXPECT_EQ(foreign.text, "");
}

} // namespace
} // namespace quvex
