// What vornik-tool leaves behind when a file it writes cannot simply be written: a FIFO, a
// folder, a device or a symbolic link where the file goes, and a disk that fills up.

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "tests/support/files.h"
#include "tests/support/program_run.h"
#include "tests/support/sample_file.h"
#include "tests/support/temp_dir.h"
#include "tools/sample_image.h"

namespace vornik::test {
namespace {

namespace fs = std::filesystem;

using ToolRun = ProgramRun;

// The tool under a time limit, so that a run that would hang fails instead (status 124);
// `shell` runs first, in the same shell.
ToolRun run_tool(const std::string& arguments, const TempDir& dir, const std::string& shell = "") {
    return run_program(shell + "timeout -k 5 60 " VORNIK_TOOL, arguments, dir);
}

// What a folder holds, below it at any depth: each name with the file's bytes, or "<fifo>",
// "<folder>", "<link to TARGET>".
using Listing = std::map<std::string, std::string>;

std::string bytes_of(const std::string& path) {
    const auto bytes = read_whole_file(path);
    return {bytes.begin(), bytes.end()};
}

Listing listing(const fs::path& folder) {
    Listing names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink()) {
            names[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
        } else if (entry.is_fifo()) {
            names[name] = "<fifo>";
        } else if (entry.is_directory()) {
            names[name] = "<folder>";
        } else {
            names[name] = bytes_of(entry.path().string());
        }
    }
    return names;
}

// Names only, so that a failure does not print whole images.
testing::AssertionResult same_listing(const Listing& got, const Listing& want) {
    std::string wrong;
    for (const auto& [name, content] : want) {
        const auto found = got.find(name);
        if (found == got.end()) wrong += " missing " + name + ";";
        else if (found->second != content) wrong += " " + name + " differs;";
    }
    for (const auto& [name, content] : got) {
        if (!want.contains(name)) wrong += " unexpected " + name + ";";
    }
    if (wrong.empty()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong;
}

std::string png_name(int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.png", index);
    return name;
}

// A full disk: a 64 KiB file system of the test's own where the system lets us mount one,
// elsewhere a limit on the size of any file the tool writes.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& path) : path_(path) {
        fs::create_directory(path);
        mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount(path_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // What the tool's command line starts with; `bytes` is the largest file it may write
    // without the mount, which its messages must still fit in.
    std::string limit(int bytes) const {
        return mounted_ ? "" : "trap '' XFSZ; prlimit --fsize=" + std::to_string(bytes) + " ";
    }
    std::string full_reason() const { return mounted_ ? "No space left on device" : "File too large"; }

private:
    std::string path_;
    bool mounted_ = false;
};

class ToolWrites : public testing::Test {
protected:
    // Every sprite as export writes it from the sample, made once.
    static const Listing& exported() {
        static const Listing files = [] {
            const TempDir dir;
            const ToolRun run = run_tool("export " + sample_file() + " " + dir.file("out"), dir);
            EXPECT_EQ(run.status, 0) << run.err;
            return listing(dir.file("out"));
        }();
        return files;
    }

    static Listing exported_before(int count, const std::string& folder) {
        Listing files;
        for (int i = 0; i < count; ++i) files[folder + png_name(i)] = exported().at(png_name(i));
        return files;
    }

    TempDir dir_;
    const std::string victim_ = dir_.file("victim");  // outside the folder the tool writes in
    const std::string work_ = dir_.file("w");
    const std::string image_ = work_ + "/x.smc";
    const std::string out_ = work_ + "/out";
};

struct Case {
    const char* name;
    bool small_disk;
    int bytes;  // with a small disk that could not be mounted, the largest file allowed
    std::function<void(const std::string& work)> prepare;
    std::function<std::string(const std::string& work)> arguments;
    int status;
    std::string in_err;
    std::function<Listing(const ToolRun&)> expected;  // what the folder holds after the run
};

TEST_F(ToolWrites, OnlyWholeNewFilesOrWhatWasThereBefore) {
    const std::string sample = bytes_of(sample_file());
    const std::string victim = "outside the folder";
    const auto nothing = [](const std::string&) {};
    const auto fifo = [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); };
    const auto link_out = [this](const std::string& path) { ASSERT_EQ(::symlink(victim_.c_str(), path.c_str()), 0); };
    const auto sample_into = [](const std::string& work) { return "sample --force " + work + "/x.smc"; };
    const auto export_into = [](const std::string& work) { return "export " + sample_file() + " " + work + "/out"; };
    const Case cases[] = {
        {"sample onto a FIFO", false, 0, [&](const std::string& w) { fifo(w + "/x.smc"); }, sample_into, 2,
         "/x.smc: cannot be written: it is a FIFO, not a regular file",
         [](const ToolRun&) { return Listing{{"x.smc", "<fifo>"}}; }},
        {"sample onto a folder", false, 0, [](const std::string& w) { fs::create_directory(w + "/x.smc"); },
         sample_into, 2, "/x.smc: cannot be written: it is a folder, not a regular file",
         [](const ToolRun&) { return Listing{{"x.smc", "<folder>"}}; }},
        {"sample onto a device", false, 0, nothing, [](const std::string&) { return "sample --force /dev/null"; }, 2,
         "/dev/null: cannot be written: it is a device, not a regular file", [](const ToolRun&) { return Listing{}; }},
        {"sample over a link", false, 0, [&](const std::string& w) { link_out(w + "/x.smc"); }, sample_into, 0, "",
         [&](const ToolRun&) { return Listing{{"x.smc", sample}}; }},
        {"export onto a FIFO", false, 0,
         [&](const std::string& w) {
             fs::create_directory(w + "/out");
             fifo(w + "/out/0000.png");
         },
         export_into, 2, "/out/0000.png: cannot be written: it is a FIFO, not a regular file",
         [](const ToolRun&) { return Listing{{"out", "<folder>"}, {"out/0000.png", "<fifo>"}}; }},
        {"export over a link", false, 0,
         [&](const std::string& w) {
             fs::create_directory(w + "/out");
             link_out(w + "/out/0001.png");
         },
         export_into, 0, "",
         [](const ToolRun&) {
             Listing files = exported_before(kSampleSpriteCount, "out/");
             files["out"] = "<folder>";
             files["out/sprites.tsv"] = exported().at("sprites.tsv");
             return files;
         }},
        {"sample over a file on a full disk", true, 65536, [](const std::string& w) { write_whole_file(w + "/x.smc", {'o', 'l', 'd'}); },
         sample_into, 2, "/x.smc: cannot be written: ",
         [](const ToolRun&) { return Listing{{"x.smc", "old"}}; }},
        {"new sample on a full disk", true, 65536, nothing,
         [](const std::string& w) { return "sample " + w + "/x.smc"; }, 2, "/x.smc: cannot be written: ",
         [](const ToolRun&) { return Listing{}; }},
        {"export on a full disk", true, 160,
         [](const std::string& w) {
             fs::create_directory(w + "/out");
             write_whole_file(w + "/out/1143.png", {'o', 'l', 'd'});
         },
         export_into, 2, "/out/",
         [](const ToolRun& run) {
             // Every file before the one that failed is whole; that one and the rest are as before.
             const std::size_t at = run.err.find("/out/") + 5;
             const int failed = std::stoi(run.err.substr(at, 4));
             EXPECT_LT(failed, 1143);
             Listing files = exported_before(failed, "out/");
             files["out"] = "<folder>";
             files["out/1143.png"] = "old";
             return files;
         }},
    };
    exported();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        fs::remove_all(work_, ignored);
        write_whole_file(victim_, {victim.begin(), victim.end()});
        const SmallDisk* small = nullptr;
        std::optional<SmallDisk> mounted;
        if (c.small_disk) {
            small = &mounted.emplace(work_);
        } else {
            fs::create_directory(work_);
        }
        c.prepare(work_);
        const ToolRun run = run_tool(c.arguments(work_), dir_, small ? small->limit(c.bytes) : "");
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.in_err), std::string::npos) << run.err;
        if (small) {
            EXPECT_NE(run.err.find(small->full_reason()), std::string::npos) << run.err;
        }
        EXPECT_TRUE(same_listing(listing(work_), c.expected(run)));
        EXPECT_EQ(bytes_of(victim_), victim);
    }
}

// A link at an output path is replaced by a regular file of the usual mode, whatever it leads
// to, and what it leads to is left as it was.
TEST_F(ToolWrites, ALinkAtAnOutputBecomesARegularFileAndItsTargetStays) {
    const mode_t umask = ::umask(022);
    struct Target {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Target targets[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a 0600 file",
         [](const std::string& path) {
             write_whole_file(path, {'s', 'e', 'c', 'r', 'e', 't'});
             ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
         }},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        std::error_code ignored;
        fs::remove_all(work_, ignored);
        fs::remove(victim_, ignored);
        fs::create_directory(work_);
        target.make(victim_);
        struct stat victim_before {};
        ASSERT_EQ(::lstat(victim_.c_str(), &victim_before), 0);
        ASSERT_EQ(::symlink(victim_.c_str(), image_.c_str()), 0);
        const ToolRun run = run_tool("sample --force " + image_, dir_);
        EXPECT_EQ(run.status, 0) << run.err;
        struct stat st {};
        ASSERT_EQ(::lstat(image_.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        struct stat victim_after {};
        ASSERT_EQ(::lstat(victim_.c_str(), &victim_after), 0);
        EXPECT_EQ(victim_after.st_mode, victim_before.st_mode);
        EXPECT_EQ(victim_after.st_size, victim_before.st_size);
    }
    ::umask(umask);
}

}  // namespace
}  // namespace vornik::test
