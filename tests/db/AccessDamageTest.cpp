// Files that are not sound Access databases, each named as the old program's database:
// every one is refused with an engine error that names it, none is read as something else.
#include "AccessFixtures.h"
#include "AccessSource.h"
#include "ErrorText.h"

#include "tests/support/SqliteFile.h"
#include "tests/support/TempFolder.h"

#include "db/DatabaseError.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

using dbtest::SourceFormat;

namespace {

using Damage = std::function<void(std::string& bytes, std::size_t pageSize)>;

// Writes the low byte first, whatever the machine's byte order. 0x7FFFFF00 becomes 00 FF FF 7F,
// which as a usage map pointer means row 0 of page 0x7FFFFF. The four bytes must already exist;
// the string is not extended.
void put32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

// The new length is worked out only when the damage is applied, because the file size and page
// size differ between the formats.
Damage truncatedTo(std::function<std::size_t(std::size_t size, std::size_t pageSize)> length)
{
    return [length](std::string& bytes, std::size_t pageSize) { bytes.resize(length(bytes.size(), pageSize)); };
}

// Overwrites one page from the given offset to its end. Page 2 from offset 8 with pages of 2048
// bytes covers bytes 4104 to 6143. A start of 8 keeps the page's type byte, so the page still
// passes for a definition. The fixed seed gives the same bytes on every run.
Damage randomBytes(std::size_t page, std::size_t from, unsigned seed)
{
    return [=](std::string& bytes, std::size_t pageSize) {
        std::mt19937 random(seed);
        for (std::size_t at = page * pageSize + from; at < (page + 1) * pageSize; ++at)
            bytes[at] = static_cast<char>(random());
    };
}

// The page of the first table definition after the catalog's: the user table's.
std::size_t userTableDefinition(const std::string& bytes, std::size_t pageSize)
{
    // Page 2 holds the catalog's own definition, so the search starts after it. A first byte of
    // 0x02 marks a definition page.
    for (std::size_t page = 3; page < bytes.size() / pageSize; ++page) {
        if (bytes[page * pageSize] == 0x02)
            return page;
    }
    // Thrown rather than returned as a page number, so that no damage lands on a page chosen by
    // mistake.
    throw std::logic_error("no user table definition");
}

// Offsets in a table definition: the column count and the pointer to the usage map.
std::size_t rowCountOffset(std::size_t pageSize)
{
    // This offset is used on data pages, not in a definition: the row count is followed, two bytes
    // on, by a two-byte offset for each row. Pages of 2048 bytes mean Jet3 here, and any other
    // size Jet4.
    return pageSize == 2048 ? 8 : 12;
}
std::size_t columnCountOffset(std::size_t pageSize)
{
    return pageSize == 2048 ? 25 : 45;
}
std::size_t usageMapOffset(std::size_t pageSize)
{
    return pageSize == 2048 ? 35 : 55;
}

// Marks the last pages that the table's usage map can name as the table's: pages past the
// end of the file, as if it had been cut short after them.
void claimPagesPastTheEnd(std::string& bytes, std::size_t pageSize)
{
    const std::size_t definition = userTableDefinition(bytes, pageSize) * pageSize;
    // Goes through an unsigned byte: a plain char of 0x80 or more may be negative and would spoil
    // the shifted sums below.
    const auto byteAt = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    // The pointer is one byte for the row, then three bytes for the page, low byte first.
    const std::size_t pointer = definition + usageMapOffset(pageSize);
    const std::size_t mapPage = (byteAt(pointer + 1) | byteAt(pointer + 2) << 8 | byteAt(pointer + 3) << 16) * pageSize;
    const std::size_t row = byteAt(pointer);
    // Rows fill a page from its end downwards, so a row ends where the one before it starts, and
    // row 0 ends with the page. For row 1 in Jet4 the offset of row 0 is read at byte 12 + 2 = 14.
    // The mask drops the three high bits, which are flags and not part of the offset.
    const std::size_t end = row == 0 ? pageSize
                                     : (byteAt(mapPage + rowCountOffset(pageSize) + 2 * row) |
                                        byteAt(mapPage + rowCountOffset(pageSize) + 2 * row + 1) << 8) &
                                           0x1FFF;
    ASSERT_EQ(bytes[mapPage], 0x01) << "a data page holds the map";
    // The last byte of the map row stands for the eight highest pages it can name; setting all its
    // bits claims them all.
    bytes[mapPage + end - 1] = char(0xFF);
}

// Points the catalog's row of the user table at another definition page: the row's Id,
// the first fixed column, holds the page in its low three bytes (a table's high byte is 0,
// unlike the containers').
Damage catalogNamingDefinitionPage(std::uint32_t page)
{
    return [page](std::string& bytes, std::size_t pageSize) {
        const auto byteAt = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
        const std::size_t definition = userTableDefinition(bytes, pageSize);
        // A row begins with its column count, one byte in Jet3 and two in Jet4, and the Id follows
        // directly.
        const std::size_t columnCountSize = pageSize == 2048 ? 1 : 2;
        for (std::size_t start = 3 * pageSize; start < bytes.size(); start += pageSize) {
            // A data page carries the number of its table's definition page at offset 4; 2 means
            // that the rows belong to the catalog.
            const bool catalogData = byteAt(start) == 0x01 && byteAt(start + 4) == 2 && byteAt(start + 5) == 0;
            const std::size_t rows = catalogData ? byteAt(start + rowCountOffset(pageSize)) : 0;
            for (std::size_t row = 0; row < rows; ++row) {
                const std::size_t offset = start + rowCountOffset(pageSize) + 2 + 2 * row;
                const std::size_t id = start + ((byteAt(offset) | byteAt(offset + 1) << 8) & 0x1FFF) + columnCountSize;
                // All four bytes are compared, so a container whose low bytes happen to match is
                // passed over because of its high byte.
                const std::size_t value = byteAt(id) | byteAt(id + 1) << 8 | byteAt(id + 2) << 16 | byteAt(id + 3) << 24;
                if (value == definition) {
                    // The high byte stays 0, so the row still looks like a table's: 0xFFFFFF is
                    // stored as FF FF FF 00.
                    for (int i = 0; i < 3; ++i)
                        bytes[id + i] = static_cast<char>(page >> (8 * i));
                    return;
                }
            }
        }
        // Without this, a file left undamaged would go on to the read as if it had been changed.
        FAIL() << "the catalog has no row for the table";
    };
}

// Builds a sound file for each test in the format under test and keeps its bytes in memory. The
// tests damage copies of them and pass these to readFailure.
class DamagedSource : public ::testing::TestWithParam<SourceFormat> {
protected:
    DamagedSource()
    {
        mdbwriter::Table table{"Anagrafica Clienti", {{"Codice"}, {"Note", mdbwriter::ColumnType::Memo}}, {}};
        // The notes alone come to 400 * 300 = 120,000 characters, so the table fills many pages
        // and a cut at half the file takes away real content.
        for (int i = 0; i < 400; ++i)
            table.rows.push_back({std::string("C") + std::to_string(i), std::string(300, 'n')});
        const auto file = dbtest::writeSource(folder_.path(), dbtest::sourceDatabase(GetParam(), {table}), "sound.mdb");
        sound_ = dbtest::fileBytes(file);
        pageSize_ = GetParam().format == mdbwriter::Format::Jet3 ? 2048 : 4096;
    }

    // Writes the bytes as PBriv3.mdb, opens the file and reads its table: the engine error
    // this raises, if any.
    std::string readFailure(const std::string& bytes)
    {
        const auto file = folder_.path() / "PBriv3.mdb";
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the file is opened. Each call replaces the file of the one before.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        // The read ends with select and fetches no row, so damage to the table's own pages has to
        // be reported by then too.
        const std::string message = dbtest::errorText<db::EDBEngineError>(
            [&] { dbtest::openAccess(file)->select("select * from [Anagrafica Clienti] order by Codice", {}); });
        // Checked here for all callers: the message must name the file, so a caller may ignore the
        // returned text.
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        return message;
    }

    testsupport::TempFolder folder_;
    std::string sound_;
    std::size_t pageSize_ = 0;
};

} // namespace

// Runs each test once per source format, with the format's name in the test name.
INSTANTIATE_TEST_SUITE_P(Formats, DamagedSource, ::testing::ValuesIn(dbtest::sourceFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the refusals: the same bytes, undamaged, give all 400 rows through the same
// query, so a refusal comes from the damage and not from the way the file was made.
TEST_P(DamagedSource, TheSoundFileReads)
{
    const auto file = folder_.path() / "PBriv3.mdb";
    std::ofstream(file, std::ios::binary) << sound_;
    auto cursor = dbtest::openAccess(file)->select("select * from [Anagrafica Clienti] order by Codice", {});
    int rows = 0;
    while (cursor->fetch())
        ++rows;
    EXPECT_EQ(rows, 400);
}

TEST_P(DamagedSource, IsRefusedWhateverTheDamage)
{
    struct Case {
        const char* what;
        Damage damage;
    };
    // Goes from the outside in: the file's length, its header, the catalog's definition on page 2,
    // then the user table's definition, pages and catalog row.
    const Case cases[] = {
        {"empty", truncatedTo([](std::size_t, std::size_t) { return 0; })},
        {"cut inside the magic", truncatedTo([](std::size_t, std::size_t) { return 10; })},
        {"cut inside the header page", truncatedTo([](std::size_t, std::size_t) { return 1000; })},
        {"cut before the catalog", truncatedTo([](std::size_t, std::size_t page) { return 2 * page; })},
        {"cut inside a page", truncatedTo([](std::size_t, std::size_t page) { return 3 * page + 123; })},
        {"cut to half its pages",
         truncatedTo([](std::size_t size, std::size_t page) { return size / page / 2 * page; })},
        {"last page missing", truncatedTo([](std::size_t size, std::size_t page) { return size - page; })},
        {"an Access 2007 version byte", [](std::string& bytes, std::size_t) { bytes[0x14] = 0x02; }},
        {"an unknown version byte", [](std::string& bytes, std::size_t) { bytes[0x14] = 0x17; }},
        {"another magic", [](std::string& bytes, std::size_t) { bytes.replace(4, 15, "Standard ACE DB"); }},
        {"the catalog page random", randomBytes(2, 0, 1)},
        {"the catalog definition random", randomBytes(2, 8, 2)},
        {"the catalog definition random again", randomBytes(2, 8, 3)},
        {"the catalog without columns",
         [](std::string& bytes, std::size_t page) {
             // The count takes two bytes in both formats, so both are cleared.
             bytes[2 * page + columnCountOffset(page)] = 0, bytes[2 * page + columnCountOffset(page) + 1] = 0;
         }},
        {"the catalog's columns past its page",
         [](std::string& bytes, std::size_t page) { bytes[2 * page + columnCountOffset(page)] = char(0xF0); }},
        {"the catalog's usage map past the end",
         [](std::string& bytes, std::size_t page) { put32(bytes, 2 * page + usageMapOffset(page), 0x7FFFFF00); }},
        {"the catalog's definition continuing into itself",
         [](std::string& bytes, std::size_t page) {
             // Offset 4 holds the number of the page where the definition continues, here page 2
             // itself. The column count of at least 240 asks for more than one page holds, which
             // leads the reader to follow that pointer round.
             put32(bytes, 2 * page + 4, 2);
             bytes[2 * page + columnCountOffset(page)] = char(0xF0);
         }},
        {"the table's definition random",
         [](std::string& bytes, std::size_t page) {
             // The page is looked up in the bytes, as its number may differ between formats.
             randomBytes(userTableDefinition(bytes, page), 8, 4)(bytes, page);
         }},
        {"the table's pages past the end of the file", claimPagesPastTheEnd},
        {"the catalog naming the header as the table's definition", catalogNamingDefinitionPage(0)},
        {"the catalog naming a definition past the end", catalogNamingDefinitionPage(0xFFFFFF)},
        {"the catalog naming the catalog's own usage map page", catalogNamingDefinitionPage(1)},
        {"the table's usage map on the header page",
         [](std::string& bytes, std::size_t page) {
             // The value 1 is stored as 01 00 00 00: row 1 of page 0, the header page.
             put32(bytes, userTableDefinition(bytes, page) * page + usageMapOffset(page), 0x00000001);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that damage does not add up from one case to the next.
        std::string bytes = sound_;
        c.damage(bytes, pageSize_);
        readFailure(bytes);
    }
}

TEST_P(DamagedSource, NamesWhatTheFileIsNot)
{
    // Holds finished bytes instead of a damage function, since the empty and text files are not
    // made from the sound one.
    struct Case {
        const char* what;
        std::string bytes;
        const char* said;
    };
    // The Access 2007 case changes only the byte at 0x14. The truncated one keeps five pages and
    // 17 bytes, 10,257 bytes in Jet3, so its length is no whole number of pages.
    const Case cases[] = {
        {"empty", "", "empty"},
        {"text", "Codice;Denominazione\nC1;Rossi\n", "not an Access"},
        {"an Access 2007 file", sound_.substr(0, 0x14) + '\x03' + sound_.substr(0x15), "Access 2007"},
        {"truncated", sound_.substr(0, 5 * pageSize_ + 17), "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string message = readFailure(c.bytes);
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
    }

    // A SQLite database given the old program's name.
    const auto sqlite = folder_.path() / "sqlite";
    std::filesystem::create_directory(sqlite);
    // The database object is a temporary, gone before the next statement reads the file's bytes.
    testsupport::SqliteFile(sqlite / "dati.sqlite").execute("create table clienti(codice text)");
    EXPECT_NE(readFailure(dbtest::fileBytes(sqlite / "dati.sqlite")).find("not an Access"), std::string::npos);
}
