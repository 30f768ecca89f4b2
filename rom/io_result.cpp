#include "rom/io_result.h"

#include <system_error>

namespace vornik {

IoResult IoResult::failure(int error_number) {
    return {false, std::system_category().message(error_number), error_number};
}

}  // namespace vornik
