/*
 * Checks RomFile as a plain run of bytes on disk: reads, writes, failures, opening and moving. The
 * fixture writes a patterned file and opens it for reading and writing; tests then compare what
 * the object returns with the pattern or with the file read separately. Reads past the end succeed
 * and give 0xFF, whereas writes there lengthen the file. The opening and moving tests use their
 * own folder and RomFile.
 */
#include "rom/rom_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <numeric>

#include "tests/support/file_faults.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace vornik {
namespace {

class ByteStream : public ::testing::Test {
protected:
    void SetUp() override {
        original_.resize(200'000);
        // The 8-bit counter wraps, so the byte at i is (i + 1) mod 256. The last one, at 199,999,
        // is 64 and cannot be mistaken for the 0xFF fill.
        std::iota(original_.begin(), original_.end(), std::uint8_t{1});
        test::write_whole_file(path_, original_);
        ASSERT_TRUE(file_.open(path_, RomFile::Access::read_write));
    }

    test::TempDir dir_;
    std::string path_ = dir_.file("image.smc");
    std::vector<std::uint8_t> original_;
    RomFile file_;
};

std::uint8_t byte_at(const RomFile& file, std::uint32_t offset) {
    // Starts at 0 so that a 0xFF result must have been put there by read(), which has to report
    // success past the end too.
    std::uint8_t byte = 0;
    EXPECT_TRUE(file.read(offset, std::span(&byte, 1)));
    return byte;
}

TEST_F(ByteStream, ReadsTheFileAndWhitePastItsEnd) {
    EXPECT_EQ(byte_at(file_, 0), 1);
    EXPECT_EQ(byte_at(file_, 199'999), original_[199'999]);
    EXPECT_EQ(byte_at(file_, 200'000), 0xFF);
    // The largest 32-bit offset: adding the length to it in 32 bits would wrap to 0, inside the
    // file.
    EXPECT_EQ(byte_at(file_, 0xFFFFFFFF), 0xFF);
    std::array<std::uint8_t, 4> straddling;
    EXPECT_TRUE(file_.read(199'998, straddling));
    EXPECT_EQ(straddling, (std::array<std::uint8_t, 4>{original_[199'998], original_[199'999], 0xFF, 0xFF}));
}

TEST_F(ByteStream, AWriteChangesExactlyTheBytesWrittenAndPastTheEndExtendsTheFile) {
    std::vector<std::uint8_t> expected = original_;
    const std::array<std::uint8_t, 3> bytes = {7, 8, 9};
    // The second write goes back before the first, and the third replaces the last byte and adds
    // two, making 200,002.
    for (const std::uint32_t at : {65'535u, 17u, 199'999u}) {
        ASSERT_TRUE(file_.write(at, bytes));
        // The max keeps a write inside the file from shortening the expected bytes.
        expected.resize(std::max<std::size_t>(expected.size(), at + bytes.size()));
        std::ranges::copy(bytes, expected.begin() + at);
    }
    EXPECT_EQ(test::read_whole_file(path_), expected);
    EXPECT_EQ(file_.size(), 200'002u);
}

// Nothing is kept between calls: the next read sees what another program wrote.
TEST_F(ByteStream, ReadsWhatAnotherProgramWrote) {
    const std::uint8_t changed = 0x42;
    test::write_bytes_at(path_, 500, std::span(&changed, 1));
    EXPECT_EQ(byte_at(file_, 500), 0x42);
}

#ifdef __linux__
// A stream whose descriptor now leads to a full disk: every write fails, as on a pulled stick.
TEST_F(ByteStream, AFailedWriteIsReportedWithTheSystemsReason) {
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    // dup2 puts /dev/full behind the same descriptor number, so file_ goes on using its handle
    // unaware. The duplicate stays valid after full is closed.
    ASSERT_EQ(::dup2(full, file_.native_handle()), file_.native_handle());
    ::close(full);
    const std::uint8_t zero = 0;
    IoResult result = file_.write(10, std::span(&zero, 1));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "No space left on device");
}
#else
// A full disk, as the file layer's writes meet it.
TEST_F(ByteStream, AFailedWriteIsReportedWithTheSystemsReason) {
    test::FaultyFileCalls calls;
    calls.fail_writes_to(path_, ENOSPC);
    const std::uint8_t zero = 0;
    IoResult result = file_.write(10, std::span(&zero, 1));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.reason, "No space left on device");
}
#endif

TEST(RomFileOpen, RefusesWhatIsNotARegularFile) {
    test::TempDir dir;
#ifdef _WIN32
    const std::string device = "NUL";
    // There is no mkfifo here, so the folder's path takes the FIFO's place in the list.
    const std::string fifo = dir.file("");
#else
    const std::string device = "/dev/null";
    const std::string fifo = dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
#endif
    for (const std::string& path : {dir.file(""), fifo, device, dir.file("missing")}) {
        // A plain blocking open of a FIFO for reading waits for a writer, and none ever comes
        // here, so read_only is the mode that could hang.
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
    EXPECT_EQ(byte_at(b, 0), 5);
    // Starts at 0 to show that a failed read on the emptied object still fills the buffer with
    // 0xFF.
    std::uint8_t byte = 0;
    EXPECT_FALSE(a.read(0, std::span(&byte, 1)));
    EXPECT_EQ(byte, 0xFF);
}

}  // namespace
}  // namespace vornik
