# Writes OUT, the C++ source of original_groups(), from the group list IN (sprite-groups.tsv).
# Run as: cmake -DIN=... -DOUT=... -P original_groups.cmake
file(STRINGS "${IN}" rows REGEX "^[0-9]")

set(pointers "")
set(groups "")
set(first 0)
set(expected_id 0)
foreach(row IN LISTS rows)
  string(REPLACE "\t" ";" fields "${row}")
  list(LENGTH fields columns)
  if(NOT columns EQUAL 14)
    message(FATAL_ERROR "${IN}: ${columns} columns where 14 belong: ${row}")
  endif()
  list(GET fields 0 id)
  if(NOT id EQUAL expected_id)
    message(FATAL_ERROR "${IN}: id ${id} where ${expected_id} belongs")
  endif()
  list(GET fields 1 name)
  list(GET fields 2 header)
  list(GET fields 3 height)
  list(GET fields 4 width)
  list(GET fields 5 code)
  list(GET fields 6 attribute)
  list(SUBLIST fields 7 4 hitbox)
  list(GET fields 11 bank)
  list(GET fields 12 count)
  list(GET fields 13 words)
  string(REPLACE "," ";" words "${words}")
  list(LENGTH words word_count)
  if(NOT word_count EQUAL count)
    message(FATAL_ERROR "${IN}: group ${id} lists ${word_count} pointers and says ${count}")
  endif()
  list(TRANSFORM words PREPEND "0x")
  list(JOIN words ", " words)
  string(APPEND pointers "    ${words},\n")
  list(TRANSFORM hitbox PREPEND "0x")
  list(JOIN hitbox ", " hitbox)
  string(APPEND groups "    {${id}, \"${name}\", 0x${header}, ${height}, 0x${width}, ${code}, 0x${attribute}, {${hitbox}}, 0x${bank}, "
                       "{kPointers + ${first}, ${count}}},\n")
  math(EXPR first "${first} + ${count}")
  math(EXPR expected_id "${id} + 1")
endforeach()

file(WRITE "${OUT}" "// Written at build time from sprite-groups.tsv by original_groups.cmake.
#include \"rom/original_groups.h\"

namespace vornik {
namespace {

constexpr std::uint16_t kPointers[] = {
${pointers}};

constexpr OriginalGroup kGroups[] = {
${groups}};

static_assert(std::size(kGroups) == kOriginalGroupCount);

}  // namespace

std::span<const OriginalGroup> original_groups() { return kGroups; }

}  // namespace vornik
")
