#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dbtest {

// The message of the Error that the action raises; a test failure when it raises none.
template <class Error> std::string errorText(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.what();
    }
    ADD_FAILURE() << "the expected exception was not raised";
    return {};
}

} // namespace dbtest
