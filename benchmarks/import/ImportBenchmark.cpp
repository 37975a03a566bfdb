// Times the customer and article imports on large source tables into a fresh target database
// with two warehouses and two price lists. Usage: import_benchmark [rows, default 200000]
#include "import/ArticleImport.h"
#include "import/ContactImport.h"
#include "tests/support/ImportComponents.h"
#include "tests/support/SourceFiles.h"
#include "tests/support/TargetDatabase.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

using testsupport::SourceRow;

namespace {

// Codes of one width, so that their order is the same whatever the collation.
std::string numbered(const char* prefix, int number)
{
    // Pads to seven digits: prefix "A" and 42 give "A0000042". The number may have at most seven
    // digits, since the subtraction is unsigned and would wrap at eight.
    std::string digits = std::to_string(number);
    return prefix + std::string(7 - digits.size(), '0') + digits;
}

// The row count does not steer the work; it only serves the printed rate. For example, 200000 rows
// in 4 seconds print as 50000 rows/s.
void timed(const char* what, int rows, const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%-22s %8d rows %8.2f s %10.0f rows/s\n", what, rows, seconds.count(), rows / seconds.count());
}

} // namespace

int main(int argc, char** argv)
{
    try {
        // Parsed inside the try, so an argument that is not a number ends in the handler below
        // with exit code 1.
        const int rows = argc > 1 ? std::stoi(argv[1]) : 200000;
        std::vector<SourceRow> articles;
        std::vector<SourceRow> customers;
        for (int i = 0; i < rows; ++i) {
            articles.push_back({numbered("A", i), "Articolo, n. " + std::to_string(i), "pz", "22"});
            // The columns all start with the same filler text, then the first is overwritten with
            // the code, such as "C0000003" for i = 3.
            SourceRow customer(testsupport::contactColumns().size(), "via dell'Orto, 1");
            customer[0] = numbered("C", i);
            customers.push_back(customer);
        }

        // Declared before the components, so it is destroyed after them, when they no longer use
        // the files in it.
        testsupport::TempFolder folder;
        std::filesystem::path sourceFile;
        // Each of the two tables has rows entries, hence the doubled count. The path is assigned
        // through the captured reference, and the components below need it.
        timed("writing the source", rows * 2, [&] {
            sourceFile = testsupport::writeSourceFile(
                folder.path(),
                {testsupport::textTable("Magazzino articoli", testsupport::articleColumns(), articles),
                 testsupport::textTable("Anagrafica Clienti", testsupport::contactColumns(), customers)});
        });
        const auto dataFolder = testsupport::makeTargetFolder(
            folder.path(), "INSERT INTO magazzini (id, nome) VALUES (1, 'Sede'), (2, 'Negozio');"
                           "INSERT INTO listini (id) VALUES (1), (2);");
        // Both the source file and the target folder must exist by now, as the components are
        // built from their paths.
        testsupport::ImportComponents components(sourceFile, dataFolder);

        timed("customers", rows,
              [&] { import::importContacts(import::contactKind(1), components.Query2, components.Query1); });
        // The repeat runs against the target as the first pass left it, so it times an import into
        // a filled table rather than an empty one.
        timed("customers, again", rows,
              [&] { import::importContacts(import::contactKind(1), components.Query2, components.Query1); });
        timed("articles", rows, [&] {
            import::importArticles(components.Query2, components.Query1, components.Query3, components.Database1);
        });
        timed("articles, again", rows, [&] {
            import::importArticles(components.Query2, components.Query1, components.Query3, components.Database1);
        });
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
