#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mdbwriter::detail {

// The column type codes of a table definition.
enum class JetType : std::uint8_t {
    Boolean = 0x01,
    Integer = 0x03,
    Long = 0x04,
    Double = 0x07,
    DateTime = 0x08,
    Binary = 0x09,
    Text = 0x0A,
    Ole = 0x0B,
    Memo = 0x0C,
};

// Column flags as Access sets them.
inline constexpr std::uint8_t columnFixed = 0x01;
inline constexpr std::uint8_t columnUpdatable = 0x02;
inline constexpr std::uint8_t columnSystem = 0x10;

struct ColumnSpec {
    std::string name;
    JetType type;
    std::uint16_t length;       // in bytes (Text: characters, times 2 in Jet 4); 0 for memo and OLE
    std::uint8_t flags;         // without columnFixed, which follows from the type
    bool compressedText = false; // Jet 4: the column allows Access's compressed text form
};

struct ColumnLayout {
    ColumnSpec spec;
    std::uint16_t number;        // also the column's bit in a row's null bitmap
    bool fixed;
    std::uint16_t fixedOffset;   // fixed columns: where the value sits in the row's fixed area
    std::uint16_t variableIndex; // variable columns: their place in the offset table; fixed columns:
                                 // the number of variable columns before them, as Access writes it
};

// Where each column of a table is stored in a row.
class TableLayout {
public:
    TableLayout(std::vector<ColumnSpec> columns, bool system);

    const std::vector<ColumnLayout>& columns() const { return columns_; }
    std::uint16_t variableCount() const { return variableCount_; }
    std::size_t fixedAreaSize() const { return fixedAreaSize_; }
    bool system() const { return system_; }

private:
    std::vector<ColumnLayout> columns_;
    std::uint16_t variableCount_ = 0;
    std::size_t fixedAreaSize_ = 0;
    bool system_;
};

} // namespace mdbwriter::detail
