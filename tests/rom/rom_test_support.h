#pragma once
// Shared pieces of the rom tests: a temporary folder, whole-file helpers, a prompt that
// answers as told, and a fresh bank on the heap.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rom/sprite_bank.h"
#include "rom/user_prompt.h"

namespace vornik::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

std::vector<std::uint8_t> read_whole_file(const std::string& path);
void write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

// Makes the file impossible to open for writing, also for root; false if this system cannot.
bool make_unwritable(const std::string& path);
void make_writable(const std::string& path);

int open_descriptor_count();

class FakePrompt : public UserPrompt {
public:
    explicit FakePrompt(bool answer = false) : answer_(answer) {}
    void show_message(const std::string& text) override { messages.push_back(text); }
    bool ask_yes_no(const std::string& text) override {
        questions.push_back(text);
        return answer_;
    }

    std::vector<std::string> messages;
    std::vector<std::string> questions;

private:
    bool answer_;
};

inline std::unique_ptr<SpriteBank> new_bank() { return std::make_unique<SpriteBank>(); }

}  // namespace vornik::test
