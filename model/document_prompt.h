#pragma once
// What the sprite document asks of the user besides the messages and the yes-or-no question
// of opening: whether to save unsaved sprites before they would be dropped.

#include "rom/user_prompt.h"

namespace vornik {

enum class SaveAnswer { save, discard, cancel };

class DocumentPrompt : public UserPrompt {
public:
    virtual SaveAnswer ask_save_changes() = 0;
};

}  // namespace vornik
