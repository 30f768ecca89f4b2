#pragma once
// Whole-file helpers, files no one may write, the count of open descriptors, and a fresh bank
// on the heap.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "rom/sprite_bank.h"

namespace vornik::test {

std::vector<std::uint8_t> read_whole_file(const std::string& path);
void write_whole_file(const std::string& path, const std::vector<std::uint8_t>& bytes);
// Another program's write into an existing file, through a stream of its own.
void write_bytes_at(const std::string& path, std::uint64_t offset, std::span<const std::uint8_t> bytes);

// Makes the file impossible to open for writing, also for root; false if this system cannot.
// On Windows (and wine, where root passes the read-only attribute) another program's handle
// that shares nothing holds it until make_writable.
bool make_unwritable(const std::string& path);
void make_writable(const std::string& path);

int open_descriptor_count();

// Sets the file's time of last change, to the nanosecond where the system keeps that.
void set_modified_time(const std::string& path, std::int64_t seconds, std::int64_t nanoseconds);

inline std::unique_ptr<SpriteBank> new_bank() { return std::make_unique<SpriteBank>(); }

}  // namespace vornik::test
