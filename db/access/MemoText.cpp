#include "db/access/MemoText.h"

#include "db/DatabaseError.h"
#include "db/access/LongestText.h"

#include <algorithm>
#include <vector>

namespace db::access {

namespace {

constexpr std::size_t memoHeaderSize = MDB_MEMO_OVERHEAD; // length and kind, then a row pointer
// The kinds, by the flags of the header's fourth byte: none for a chain of rows, each
// starting with the pointer to the next one.
constexpr std::uint8_t inlineMemo = 0x80;    // the text follows the header in the row
constexpr std::uint8_t singleRowMemo = 0x40; // the text is one whole row elsewhere

class MemoFailure {
public:
    MemoFailure(const PageReader& pages, const MdbColumn& column, const std::string& tableName)
        : where_("column '" + std::string(column.name) + "' of table '" + tableName + "'"), file_(pages.file().string())
    {
    }
    [[noreturn]] void damaged(const std::string& detail) const
    {
        throw EDBEngineError("A memo in " + where_ + " of " + file_ + " is damaged (" + detail + ")");
    }
    [[noreturn]] void tooLong() const
    {
        throw EDBEngineError("A memo in " + where_ + " is longer than " + std::to_string(longestTextCharacters) +
                             " characters");
    }

private:
    std::string where_;
    std::string file_;
};

std::vector<std::uint8_t> storedBytes(const PageReader& pages, std::span<const std::uint8_t> header,
                                      std::span<const std::uint8_t> inlineText, const MemoFailure& failure)
{
    const std::uint32_t length = read32(header, 0) & 0x00FFFFFF;
    const std::uint8_t kind = header[3];
    if (kind & inlineMemo)
        return {inlineText.begin(), inlineText.end()};
    if (kind & singleRowMemo) {
        auto row = pages.row(read32(header, 4));
        if (!row)
            failure.damaged("its row cannot be found");
        return std::move(*row);
    }
    if (kind != 0)
        failure.damaged("unknown kind " + std::to_string(kind));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length);
    for (std::uint32_t pointer = read32(header, 4); bytes.size() < length;) {
        const auto row = pages.row(pointer);
        // Each piece must add something, or a chain pointing back at itself would never end.
        if (!row || row->size() <= 4)
            failure.damaged("a piece of it cannot be found");
        const std::size_t take = std::min<std::size_t>(row->size() - 4, length - bytes.size());
        bytes.insert(bytes.end(), row->begin() + 4, row->begin() + 4 + static_cast<std::ptrdiff_t>(take));
        pointer = read32(*row, 0);
        if (pointer == 0 && bytes.size() < length)
            failure.damaged("it ends before its length");
    }
    return bytes;
}

} // namespace

std::string memoText(MdbHandle& mdb, const PageReader& pages, const MdbColumn& column, const std::string& tableName)
{
    const MemoFailure failure(pages, column, tableName);
    if (column.cur_value_len <= 0)
        return {}; // null
    if (static_cast<std::size_t>(column.cur_value_len) < memoHeaderSize)
        failure.damaged("its header is cut short");
    const std::span<const std::uint8_t> value(mdb.pg_buf + column.cur_value_start,
                                              static_cast<std::size_t>(column.cur_value_len));
    const std::vector<std::uint8_t> stored =
        storedBytes(pages, value.first(memoHeaderSize), value.subspan(memoHeaderSize), failure);
    if (stored.empty())
        return {};

    // Whatever the stored form, the UTF-8 text of a memo no longer than the longest text
    // fits in the buffer; one that fills it was cut.
    std::vector<char> text(bindSize);
    const int written =
        mdb_unicode2ascii(&mdb, reinterpret_cast<const char*>(stored.data()), stored.size(), text.data(), text.size());
    if (static_cast<std::size_t>(written) > longestTextBytes)
        failure.tooLong();
    return std::string(text.data(), static_cast<std::size_t>(written));
}

} // namespace db::access
