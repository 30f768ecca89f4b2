/*
 * Accepts text made of 0 to 9 alone; empty text passes because all_of holds for no characters.
 */
#include "app/digits_validator.h"

#include <algorithm>

namespace vornik {

QValidator::State DigitsValidator::validate(QString& input, int&) const {
    const bool digits_only =
        std::all_of(input.begin(), input.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits_only ? Acceptable : Invalid;
}

}  // namespace vornik
