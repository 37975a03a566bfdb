/*
 * Recognises one fixed shape of selection by cutting the statement into tokens and comparing their
 * number and positions. Tokens remember whether they stood in brackets, so that a table called
 * [order] is not taken for the keyword. Whatever does not match, an unclosed bracket included,
 * ends in the same exception.
 */
#include "db/access/SourceSelection.h"

#include "db/DatabaseError.h"

#include <glib.h>

#include <vector>

namespace db::access {

namespace {

struct Token {
    std::string text;
    bool bracketed = false;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Words, "*" and ";" on their own, and bracketed names (without their brackets); none when
// a bracket is left open.
std::optional<std::vector<Token>> tokens(const std::string& statement)
{
    std::vector<Token> result;
    for (std::size_t at = 0; at < statement.size();) {
        const char c = statement[at];
        if (isBlank(c)) {
            ++at;
        } else if (c == '[') {
            // The first closing bracket ends the name, as there is no escape for one inside it. An
            // empty pair gives an empty name, which isName() refuses.
            const std::size_t close = statement.find(']', at + 1);
            if (close == std::string::npos)
                return std::nullopt;
            result.push_back({statement.substr(at + 1, close - at - 1), true});
            at = close + 1;
        } else if (c == '*' || c == ';') {
            result.push_back({std::string(1, c)});
            ++at;
        } else {
            // A word also ends at a bracket, star or semicolon, so "select*from[T]" gives four
            // tokens without a single blank.
            std::size_t end = at;
            while (end < statement.size() && !isBlank(statement[end]) && statement[end] != '[' &&
                   statement[end] != '*' && statement[end] != ';')
                ++end;
            result.push_back({statement.substr(at, end - at)});
            at = end;
        }
    }
    return result;
}

bool isKeyword(const Token& token, const char* keyword)
{
    return !token.bracketed && g_ascii_strcasecmp(token.text.c_str(), keyword) == 0;
}

bool isName(const Token& token)
{
    return token.bracketed ? !token.text.empty() : token.text != "*" && token.text != ";";
}

} // namespace

SourceSelection parseSourceSelection(const std::string& statement)
{
    // An open bracket becomes an empty list here, which fails the length tests below and reaches
    // the throw.
    std::vector<Token> t = tokens(statement).value_or(std::vector<Token>{});
    // Only one semicolon is dropped; a second one stays in the list and spoils the match.
    if (!t.empty() && isKeyword(t.back(), ";"))
        t.pop_back();
    const bool head =
        t.size() >= 4 && isKeyword(t[0], "select") && isKeyword(t[1], "*") && isKeyword(t[2], "from") && isName(t[3]);
    if (head && t.size() == 4)
        return {t[3].text, std::nullopt};
    // The count must be exact: a "desc" after the column would make eight tokens and is refused.
    if (head && t.size() == 7 && isKeyword(t[4], "order") && isKeyword(t[5], "by") && isName(t[6]))
        return {t[3].text, t[6].text};
    throw EDBEngineError("The Access driver runs only selections of the form "
                         "\"select * from [Table] order by column\", not: " +
                         statement);
}

} // namespace db::access
