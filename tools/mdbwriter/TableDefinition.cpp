/*
 * Builds a table definition as one byte stream and then cuts it into linked pages. The header, the
 * column descriptors and the column names are appended in that order, and the total length is
 * filled in last. The fields taken from TableContents have fixed widths, so the stream's size
 * depends only on the format and the layout. A caller can therefore build it with empty contents
 * to learn the page count, reserve the pages, and build it again with the real values for
 * writeTableDefinition.
 */
#include "tools/mdbwriter/TableDefinition.h"

#include <algorithm>

namespace mdbwriter::detail {
namespace {

constexpr std::size_t pageHeaderSize = 8;
constexpr std::uint8_t userTable = 0x4E;
constexpr std::uint8_t systemTable = 0x53;
// Access writes this number into every Jet 4 definition and column descriptor (Jackcess calls it
// the magic table number).
constexpr std::uint32_t jet4TableMagic = 1625;

// The fields from the table type on, the same in both formats.
void appendTableFields(const TableLayout& layout, const TableContents& contents, Bytes& out)
{
    const auto columns = static_cast<std::uint16_t>(layout.columns().size());
    append8(out, layout.system() ? systemTable : userTable);
    append16(out, columns); // the most columns a row holds
    append16(out, layout.variableCount());
    append16(out, columns);
    append32(out, 0); // logical indexes
    append32(out, 0); // physical indexes
    append32(out, contents.ownedPagesMap);
    append32(out, contents.freePagesMap);
}

void appendJet4Header(const TableLayout& layout, const TableContents& contents, Bytes& out)
{
    append32(out, 0); // the definition's length, set at the end
    append32(out, jet4TableMagic);
    append32(out, contents.rowCount);
    append32(out, 0); // next autonumber
    append8(out, 1);  // Access sets this for autonumbering to work
    // The stream stands at byte 25 here (8 bytes of page header, four 4-byte fields and one flag
    // byte); the zeros bring the table type to byte 40.
    out.resize(40, 0);
    appendTableFields(layout, contents, out);
}

void appendJet3Header(const TableLayout& layout, const TableContents& contents, Bytes& out)
{
    append32(out, 0); // the definition's length, set at the end
    append32(out, contents.rowCount);
    append32(out, 0); // next autonumber
    appendTableFields(layout, contents, out);
}

std::uint8_t flagsOf(const ColumnLayout& column)
{
    // The fixed bit comes from the layout, not from the spec: a fixed column whose spec has flags
    // 0x02 is written with 0x03.
    return static_cast<std::uint8_t>(column.spec.flags | (column.fixed ? columnFixed : 0));
}

void appendJet4Column(const JetFormat& format, const ColumnLayout& column, Bytes& out)
{
    append8(out, static_cast<std::uint8_t>(column.spec.type));
    append32(out, jet4TableMagic);
    append16(out, column.number);
    append16(out, column.variableIndex);
    append16(out, column.number);
    append16(out, format.sortOrder);
    append16(out, 0); // sort order version
    append8(out, flagsOf(column));
    append8(out, column.spec.compressedText ? 0x01 : 0x00);
    append32(out, 0);
    append16(out, column.fixed ? column.fixedOffset : 0);
    append16(out, column.spec.length);
}

void appendJet3Column(const JetFormat& format, const ColumnLayout& column, Bytes& out)
{
    append8(out, static_cast<std::uint8_t>(column.spec.type));
    append16(out, column.number);
    append16(out, column.variableIndex);
    append16(out, column.number);
    append16(out, 1); // as in every Access 97 column
    append16(out, format.sortOrder);
    append16(out, format.codePage);
    append8(out, flagsOf(column));
    append16(out, column.fixed ? column.fixedOffset : 0);
    append16(out, column.spec.length);
}

} // namespace

Bytes buildTableDefinition(const JetFormat& format, const TableLayout& layout, const TableContents& contents)
{
    Bytes out(pageHeaderSize, 0);
    if (format.isJet4())
        appendJet4Header(layout, contents, out);
    else
        appendJet3Header(layout, contents, out);

    for (const auto& column : layout.columns()) {
        if (format.isJet4())
            appendJet4Column(format, column, out);
        else
            appendJet3Column(format, column, out);
    }

    const TextEncoder names(format);
    Bytes name;
    for (const auto& column : layout.columns()) {
        name.clear();
        names.encode(column.spec.name, false, name);
        // The prefix counts stored bytes, not characters: a name of four ASCII letters gives 8 in
        // Jet 4 and 4 in Jet 3.
        if (format.isJet4())
            append16(out, static_cast<std::uint16_t>(name.size()));
        else
            append8(out, static_cast<std::uint8_t>(name.size()));
        appendBytes(out, name);
    }

    append16(out, 0xFFFF); // no long-value column usage maps follow
    // Replaces the zero that the header function left at byte 8. The total includes the page
    // header and the end mark, so this has to follow the last append.
    put32(&out[pageHeaderSize], static_cast<std::uint32_t>(out.size()));
    return out;
}

std::uint32_t tableDefinitionPageCount(const JetFormat& format, std::size_t definitionSize)
{
    if (definitionSize <= format.pageSize)
        return 1;
    // Rounds the rest up to whole continuation pages. With 4096-byte pages each continues with
    // 4088 bytes, so 4097 and 8184 bytes take two pages and 8185 bytes take three.
    const auto continuation = format.pageSize - pageHeaderSize;
    return static_cast<std::uint32_t>(1 + (definitionSize - format.pageSize + continuation - 1) / continuation);
}

void writeTableDefinition(PageFile& file, std::uint32_t firstPage, const Bytes& definition)
{
    const auto& format = file.format();
    const auto pages = tableDefinitionPageCount(format, definition.size());
    std::size_t from = 0;
    for (std::uint32_t i = 0; i < pages; ++i) {
        auto page = file.page(firstPage + i);
        // The stream brings its own 8 blank header bytes for the first page, so that copy starts
        // at 0; later pages leave room for the header.
        const auto start = i == 0 ? 0 : pageHeaderSize;
        const auto chunk = std::min(format.pageSize - start, definition.size() - from);
        std::copy_n(definition.begin() + static_cast<std::ptrdiff_t>(from), chunk, page.begin() + static_cast<std::ptrdiff_t>(start));
        from += chunk;
        // The header is written after the copy, which on the first page would put zeros over it.
        page[0] = 0x02;
        page[1] = 0x01;
        if (format.isJet4()) {
            const auto used = start + chunk;
            // Free space less another 8 bytes, held at 0 so the unsigned subtraction cannot wrap:
            // in a 4096-byte page, 1000 used bytes give 3088 and 4090 give 0.
            put16(&page[2], static_cast<std::uint16_t>(used + pageHeaderSize >= format.pageSize ? 0 : format.pageSize - used - pageHeaderSize));
        } else {
            page[2] = 'V';
            page[3] = 'C';
        }
        // Number of the next page in the chain; 0 marks the last one.
        put32(&page[4], i + 1 < pages ? firstPage + i + 1 : 0);
    }
}

} // namespace mdbwriter::detail
