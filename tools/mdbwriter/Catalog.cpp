/*
 * Describes the columns of MSysObjects and writes its rows. writeCatalogRows first lists the fixed
 * system entries, then the user tables, and turns each into cells, an encoded row and a stored row
 * on the data pages. The cells are filled by position, so the layout passed in must have the
 * column order of catalogLayout.
 */
#include "tools/mdbwriter/Catalog.h"

#include "tools/mdbwriter/Bytes.h"
#include "tools/mdbwriter/RowEncoder.h"
#include "tools/mdbwriter/TextEncoder.h"

#include <array>

namespace mdbwriter::detail {
namespace {

constexpr std::uint8_t catalogColumn = columnUpdatable | columnSystem;
constexpr std::uint8_t ownerColumn = catalogColumn | 0x20; // as Access flags MSysObjects.Owner

// Object ids and types as Access files have them.
constexpr std::uint32_t rootContainer = 0x0F000000;
constexpr std::uint32_t tablesContainer = 0x0F000001;
constexpr std::uint32_t databasesContainer = 0x0F000002;
constexpr std::uint32_t relationshipsContainer = 0x0F000003;
constexpr std::uint16_t tableObject = 1;
constexpr std::uint16_t containerObject = 3;
constexpr std::uint32_t systemObject = 0x80000000;

// Indexes into the cells of a row, so the order must match the columns in catalogLayout. Only the
// first eight columns are named; ColumnCount covers all 17, because encodeRow gets a cell for the
// unnamed ones too.
enum CatalogColumn { Id, ParentId, Name, Type, DateCreate, DateUpdate, Owner, Flags, ColumnCount = 17 };

struct CatalogRow {
    // A reference, not a copy: the string must outlive the row, and a temporary here would dangle.
    const std::string& name;
    std::uint32_t id;
    std::uint32_t parentId;
    std::uint16_t type;
    std::uint32_t flags;
};

} // namespace

TableLayout catalogLayout(const JetFormat& format)
{
    // Column sizes count bytes, not characters: 255 characters take 510 bytes in Jet 4's two-byte
    // text and 255 in Jet 3's single-byte text.
    const auto text = static_cast<std::uint16_t>(format.isJet4() ? 510 : 255);
    return TableLayout(
        {
            {"Id", JetType::Long, 4, catalogColumn},
            {"ParentId", JetType::Long, 4, catalogColumn},
            {"Name", JetType::Text, text, catalogColumn},
            {"Type", JetType::Integer, 2, catalogColumn},
            {"DateCreate", JetType::DateTime, 8, catalogColumn},
            {"DateUpdate", JetType::DateTime, 8, catalogColumn},
            {"Owner", JetType::Binary, 255, ownerColumn},
            {"Flags", JetType::Long, 4, catalogColumn},
            {"Database", JetType::Memo, 0, catalogColumn},
            {"Connect", JetType::Memo, 0, catalogColumn},
            {"ForeignName", JetType::Text, text, catalogColumn},
            {"RmtInfoShort", JetType::Binary, 255, catalogColumn},
            {"RmtInfoLong", JetType::Ole, 0, catalogColumn},
            {"Lv", JetType::Ole, 0, catalogColumn},
            {"LvProp", JetType::Ole, 0, catalogColumn},
            {"LvModule", JetType::Ole, 0, catalogColumn},
            {"LvExtra", JetType::Ole, 0, catalogColumn},
        },
        true);
}

std::uint32_t writeCatalogRows(DataPageWriter& pages, const TableLayout& layout, const std::vector<UserTableEntry>& tables, double created)
{
    const auto& format = pages.format();
    // These are named variables rather than literals in the list below because CatalogRow only
    // refers to its name.
    const std::string tablesName = "Tables", databasesName = "Databases", relationshipsName = "Relationships", catalogName = catalogTableName;
    std::vector<CatalogRow> rows{
        {tablesName, tablesContainer, rootContainer, containerObject, systemObject},
        {databasesName, databasesContainer, rootContainer, containerObject, systemObject},
        {relationshipsName, relationshipsContainer, rootContainer, containerObject, systemObject},
        {catalogName, catalogDefinitionPage, tablesContainer, tableObject, systemObject},
    };
    // A table's id is the page of its definition: a table defined on page 9 gets id 9, just as
    // MSysObjects gets 2. User tables carry no system flag.
    for (const auto& table : tables)
        rows.push_back({table.name, table.definitionPage, tablesContainer, tableObject, 0});

    const TextEncoder encoder(format);
    Bytes id(4), parentId(4), type(2), date(8), flags(4), name, row;
    putDouble(date.data(), created);
    // Owner and the nine columns from Database onwards are not assigned in the loop, so they keep
    // this value-initialized state in every row.
    std::array<Cell, ColumnCount> cells{};
    for (const auto& entry : rows) {
        put32(id.data(), entry.id);
        put32(parentId.data(), entry.parentId);
        put16(type.data(), entry.type);
        put32(flags.data(), entry.flags);
        name.clear();
        encoder.encode(entry.name, false, name);
        // The cells are set only after the name is encoded, since growing that buffer can move its
        // storage and would invalidate a view taken earlier.
        cells[Id] = {true, id};
        cells[ParentId] = {true, parentId};
        cells[Name] = {true, name};
        cells[Type] = {true, type};
        cells[DateCreate] = {true, date};
        cells[DateUpdate] = {true, date};
        cells[Flags] = {true, flags};
        encodeRow(format, layout, cells, row);
        pages.add(row);
    }
    // Four fixed entries plus one per user table: two user tables give 6.
    return static_cast<std::uint32_t>(rows.size());
}

} // namespace mdbwriter::detail
