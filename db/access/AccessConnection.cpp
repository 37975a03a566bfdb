/*
 * Opens an Access file and answers selections from it, refusing everything that would write.
 * openConnection has the header and password checked before libmdb touches the file, then builds
 * the connection, which loads the table catalog once and keeps it. A select looks its table up in
 * that catalog, reads the whole table into memory, sorts it if asked and hands the rows to a
 * cursor.
 */
#include "db/access/AccessConnection.h"

#include "db/DatabaseError.h"
#include "db/access/CaseFold.h"
#include "db/access/Catalog.h"
#include "db/access/ClassicLocale.h"
#include "db/access/JetHeader.h"
#include "db/access/JetPassword.h"
#include "db/access/LongestText.h"
#include "db/access/Mdb.h"
#include "db/access/PageReader.h"
#include "db/access/RowSorter.h"
#include "db/access/SourceSelection.h"
#include "db/access/TableReader.h"
#include "db/rows/RowTableCursor.h"

namespace db::access {

namespace {

[[noreturn]] void refuseWriting()
{
    throw EDBEngineError("The Access database is opened read-only: it can only be read with selections");
}

MdbFile openReadOnly(const std::filesystem::path& file)
{
    // MDB_NOFLAGS: libmdb opens the file for reading only, whatever "OPEN MODE=" says.
    MdbFile mdb(mdb_open(file.c_str(), MDB_NOFLAGS));
    if (!mdb)
        throw EDBEngineError("Cannot open " + file.string() + ": libmdb cannot read it");
    // Must precede the first read: buffers given to libmdb are bindSize bytes long, 3 * 65536 + 5
    // = 196613.
    mdb_set_bind_size(mdb.get(), bindSize);
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    return mdb;
}

// The Access file, read through libmdb: only "select * from [Table] order by column",
// the whole table read and sorted when the selection opens.
class AccessConnection final : public Connection {
public:
    // The header has been read and checked, the password too.
    AccessConnection(const std::filesystem::path& file, const JetHeader& header)
        : mdb_(openReadOnly(file)), pages_(*mdb_, header.pageCount, file), tables_(readCatalog(*mdb_, pages_))
    {
    }

    std::unique_ptr<Cursor> select(const std::string& statement, const std::vector<Binding>& bindings) override
    {
        const ClassicLocale classicNumbers;
        if (!bindings.empty())
            throw EDBEngineError("The Access driver takes no parameters: " + statement);
        const SourceSelection selection = parseSourceSelection(statement);
        const CatalogTable* table = findTable(tables_, selection.table);
        if (!table)
            throw EDBEngineError("Table '" + selection.table + "' not found in " + pages_.file().string());
        TableReader reader(*mdb_, pages_, table->name, table->definitionPage);
        std::optional<std::size_t> orderColumn;
        // The column is looked up before readAll, so a wrong name fails without the cost of
        // loading the table.
        if (selection.orderBy) {
            orderColumn = findFolded(reader.columnNames(), *selection.orderBy);
            if (!orderColumn)
                throw EDBEngineError("Column '" + *selection.orderBy + "' not found in table '" + table->name + "'");
        }
        RowTable rows = reader.readAll();
        // Without an order by, the rows keep the order in which readAll delivered them.
        if (orderColumn)
            rows.reorder(sortedOrder(rows, *orderColumn));
        return std::make_unique<RowTableCursor>(reader.columnNames(), std::move(rows));
    }

    void execute(const std::string&, const std::vector<Binding>&) override { refuseWriting(); }
    void beginTransaction() override { refuseWriting(); }
    void commitTransaction() override { refuseWriting(); }
    void rollbackTransaction() override { refuseWriting(); }

private:
    // Declaration order matters: the page reader is built on the handle and the catalog is read
    // through both, so the handle must be initialised first and is closed last.
    MdbFile mdb_;
    PageReader pages_;
    std::vector<CatalogTable> tables_;
};

} // namespace

std::unique_ptr<Connection> openConnection(const vcl::TStrings& params)
{
    const std::string name = params.Values("DATABASE NAME");
    if (name.empty())
        throw EDBEngineError("No Access database given: the DATABASE NAME parameter is empty");
    const std::filesystem::path file(name);
    // Held across the constructor too, because readCatalog parses ids and types back from the text
    // libmdb prints for them.
    const ClassicLocale classicNumbers;
    const JetHeader header = readJetHeader(file);
    checkPassword(header, params.Values("PASSWORD"), file);
    return std::make_unique<AccessConnection>(file, header);
}

} // namespace db::access
