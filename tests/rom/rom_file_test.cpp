#include "rom/rom_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <numeric>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace vornik {
namespace {

class ByteStream : public ::testing::Test {
protected:
    void SetUp() override {
        original_.resize(200'000);
        std::iota(original_.begin(), original_.end(), std::uint8_t{1});
        test::write_whole_file(path_, original_);
        ASSERT_TRUE(file_.open(path_, RomFile::Access::read_write));
    }

    test::TempDir dir_;
    std::string path_ = dir_.file("image.smc");
    std::vector<std::uint8_t> original_;
    RomFile file_;
};

TEST_F(ByteStream, ReadsTheFileAndWhitePastItsEnd) {
    EXPECT_EQ(file_.read_byte(0), 1);
    EXPECT_EQ(file_.read_byte(199'999), original_[199'999]);
    EXPECT_EQ(file_.read_byte(200'000), 0xFF);
    EXPECT_EQ(file_.read_byte(0xFFFFFFFF), 0xFF);
    std::array<std::uint8_t, 4> straddling;
    EXPECT_TRUE(file_.read(199'998, straddling));
    EXPECT_EQ(straddling, (std::array<std::uint8_t, 4>{original_[199'998], original_[199'999], 0xFF, 0xFF}));
}

TEST_F(ByteStream, AWriteChangesExactlyTheBytesWritten) {
    std::vector<std::uint8_t> expected = original_;
    {
        BufferScope scope(file_);
        // Scattered, out of order, and across a block boundary.
        const std::uint32_t offsets[] = {65'535, 65'536, 17, 16, 131'000, 3, 65'534};
        for (std::uint32_t at : offsets) {
            file_.write_byte(at, 0xEE);
            expected[at] = 0xEE;
        }
        EXPECT_EQ(file_.read_byte(65'536), 0xEE) << "a pending write is seen at once";
        EXPECT_EQ(file_.read_byte(65'537), original_[65'537]);
    }
    EXPECT_EQ(test::read_whole_file(path_), expected) << "the end of the scope hands the bytes over";
    ASSERT_TRUE(file_.flush());
}

TEST_F(ByteStream, WritesPastTheEndExtendTheFile) {
    const std::array<std::uint8_t, 2> bytes = {7, 8};
    file_.write(200'000, bytes);
    ASSERT_TRUE(file_.sync());
    auto now = test::read_whole_file(path_);
    ASSERT_EQ(now.size(), 200'002u);
    EXPECT_EQ(now[200'001], 8);
}

// Bytes are kept only inside a scope; the next call sees what another program wrote.
TEST_F(ByteStream, ReadsThroughToTheFileBetweenScopes) {
    const int other = ::open(path_.c_str(), O_WRONLY);
    const std::uint8_t changed = 0x42;
    {
        BufferScope scope(file_);
        ASSERT_TRUE(file_.preload(0, 1000));
        ASSERT_EQ(::pwrite(other, &changed, 1, 500), 1);
        EXPECT_EQ(file_.read_byte(500), original_[500]) << "held for the rest of the scope";
    }
    EXPECT_EQ(file_.read_byte(500), 0x42);
    ::close(other);
}

// Closing or reopening inside a scope must not leave the stream holding bytes once the scope
// is over.
TEST_F(ByteStream, AFileReopenedInsideAScopeReadsThroughAfterIt) {
    {
        BufferScope scope(file_);
        file_.read_byte(0);
        ASSERT_TRUE(file_.open(path_, RomFile::Access::read_write));
        file_.write_byte(3, 0x99);
        EXPECT_EQ(test::read_whole_file(path_)[3], original_[3]) << "held for the rest of the scope";
    }
    EXPECT_EQ(test::read_whole_file(path_)[3], 0x99) << "the end of the scope hands the write over";
    EXPECT_EQ(file_.read_byte(500), original_[500]);
    const int other = ::open(path_.c_str(), O_WRONLY);
    const std::uint8_t changed = 0x42;
    ASSERT_EQ(::pwrite(other, &changed, 1, 500), 1);
    ::close(other);
    EXPECT_EQ(file_.read_byte(500), 0x42);
}

// A stream whose descriptor now leads to a full disk: every write fails, as on a pulled stick.
TEST_F(ByteStream, AFailedWriteIsReportedWithTheSystemsReason) {
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ASSERT_EQ(::dup2(full, file_.native_handle()), file_.native_handle());
    ::close(full);
    file_.write_byte(10, 0);
    IoResult result = file_.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "No space left on device");
    EXPECT_TRUE(file_.flush()) << "reported once";
}

TEST(RomFileOpen, RefusesWhatIsNotARegularFile) {
    test::TempDir dir;
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {dir.file(""), fifo, std::string("/dev/null"), dir.file("missing")}) {
        for (auto access : {RomFile::Access::read_only, RomFile::Access::read_write}) {
            SCOPED_TRACE(path);
            RomFile file;
            IoResult result = file.open(path, access);  // returns at once, also for the FIFO
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.reason.empty());
            EXPECT_FALSE(file.is_open());
        }
    }
}

TEST(RomFileOpen, MovingHandsOverTheFile) {
    test::TempDir dir;
    test::write_whole_file(dir.file("a"), {5});
    RomFile a;
    ASSERT_TRUE(a.open(dir.file("a"), RomFile::Access::read_only));
    RomFile b = std::move(a);
    EXPECT_FALSE(a.is_open());
    EXPECT_TRUE(b.is_open());
    EXPECT_EQ(b.read_byte(0), 5);
    EXPECT_EQ(a.read_byte(0), 0xFF);
}

}  // namespace
}  // namespace vornik
