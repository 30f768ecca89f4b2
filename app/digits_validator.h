#pragma once
// Lets only the digits 0 to 9 into an edit box; an empty box is fine.

#include <QValidator>

namespace vornik {

class DigitsValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

}  // namespace vornik
