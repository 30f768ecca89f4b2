#pragma once
// What opening a ROM needs from the user: an error message with a single OK, a question
// answered Yes or No, and a word about the image just opened that needs no answer. The window
// implements it; tests answer it themselves.

#include <string>

namespace vornik {

class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    virtual void show_message(const std::string& text) = 0;
    virtual bool ask_yes_no(const std::string& text) = 0;  // true for Yes
    // Shown like a message unless the user's side tells the two apart.
    virtual void tell(const std::string& text) { show_message(text); }
};

}  // namespace vornik
