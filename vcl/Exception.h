#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

// The root of the program's own failures. Its message is what the exception box shows,
// so it must be a text the user can act on, in UTF-8.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A silent abort: unwinds the handler that raised it and is dropped without a message.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

} // namespace vcl
