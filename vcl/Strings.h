#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

// An ordered list of text lines, such as a database's "NAME=value" parameter lines.
// The owner may veto a change before it happens: OnChanging runs first and may throw.
class TStrings {
public:
    std::function<void()> OnChanging;

    void Clear()
    {
        changing();
        lines_.clear();
    }
    void Add(const std::string& line)
    {
        changing();
        lines_.push_back(line);
    }

    std::size_t Count() const { return lines_.size(); }
    const std::string& operator[](std::size_t index) const { return lines_.at(index); }
    const std::vector<std::string>& Lines() const { return lines_; }

    // The value of the first "name=value" line whose name matches exactly; empty when none.
    std::string Values(const std::string& name) const
    {
        for (const auto& line : lines_) {
            if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 && line[name.size()] == '=')
                return line.substr(name.size() + 1);
        }
        return {};
    }

private:
    void changing()
    {
        if (OnChanging)
            OnChanging();
    }

    std::vector<std::string> lines_;
};

} // namespace vcl
