#pragma once

#include <string>

namespace vcl {

// The text of the exception box: the message, with a period added when it ends in a character
// above "." (a letter, a digit, a colon...), so that it reads as a sentence.
inline std::string ExceptionBoxText(std::string message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        message += '.';
    return message;
}

} // namespace vcl
