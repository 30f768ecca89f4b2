/*
 * Builds failed results: one worded from an errno value, and one for EWOULDBLOCK that also sets
 * the locked flag.
 */
#include "rom/io_result.h"

#include <cerrno>
#include <system_error>

namespace vornik {

IoResult IoResult::failure(int error_number) {
    return {false, std::generic_category().message(error_number), error_number};
}

IoResult IoResult::held_by_another_writer() {
    IoResult result = failure(EWOULDBLOCK);
    result.locked = true;
    return result;
}

}  // namespace vornik
