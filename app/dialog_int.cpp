/*
 * Reads the digits into a wider type, so that a number too large for an int is noticed before it
 * is converted.
 */
#include "app/dialog_int.h"

#include <limits>

namespace vornik {

int read_dialog_int(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    bool any_digit = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        any_digit = true;
        // One above the maximum passes, as a minus sign may still make it the smallest int;
        // without one, the later check refuses it.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return 0;
    }
    if (!any_digit) return 0;
    if (negative) value = -value;
    if (value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(value);
}

}  // namespace vornik
