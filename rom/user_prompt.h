#pragma once
// What opening a ROM needs from the user: an error message with a single OK, and a question
// answered Yes or No. The window implements it; tests answer it themselves.

#include <string>

namespace vornik {

class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    virtual void show_message(const std::string& text) = 0;
    virtual bool ask_yes_no(const std::string& text) = 0;  // true for Yes
};

}  // namespace vornik
