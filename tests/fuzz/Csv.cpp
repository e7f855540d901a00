// Comma-separated tables from assets and server texts: every lookup on any text stays in bounds.

#include "tests/fuzz/FuzzTarget.h"

#include "module/util/CSV.h"

#include <cstring>

namespace fuzz {

std::vector<std::string> seeds()
{
    std::vector<std::string> found = assetContents("assets/values", ".csv");
    // Covers a comma inside quotes, an empty cell, a blank line and a short last row without a
    // line end.
    found.push_back("id,name,count\nA,\"quoted, cell\",3\nB,,-7\n\nC");
    return found;
}

void setUp() { silenceLogs(); }

} // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // parse takes a pointer without a length, so this copy supplies writable, zero-terminated
    // text. A zero byte inside the input ends the table there.
    std::string text(reinterpret_cast<const char*>(data), size);
    CSV table;
    if (!table.parse(text.data()))
        return 0;
    // Caps the work on wide or long tables: with the extra index at each end, at most 66 by 66
    // cells are visited.
    const int rows = static_cast<int>(std::min(table.rowCount(), 64u));
    const int columns = static_cast<int>(std::min(table.columnCount(), 64u));
    // Starts one before the first row and ends at the capped count, so lookups just outside small
    // tables run too.
    for (int row = -1; row <= rows; ++row) {
        for (int column = -1; column <= columns; ++column) {
            const char* cell = table.GetString(row, column);
            if (row >= 0 && row < rows && column >= 0 && column < columns)
                fuzz::check(cell != nullptr, "every cell inside the table has a text");
            int i;
            double d;
            long l;
            uint8_t b;
            table.Int(row, column, i);
            table.Double(row, column, d);
            table.Long(row, column, l);
            table.Byte(row, column, b);
            if (cell && *cell) {
                int foundRow = -1, foundColumn = -1;
                fuzz::check(table.FindPosByString(cell, foundRow, foundColumn), "a cell's text is found");
                // The same text may occur in several cells, so the position found may differ from
                // this one; only the text has to match.
                fuzz::check(std::strcmp(table.GetString(foundRow, foundColumn), cell) == 0, "found where it is");
                (void)table.GetString(row, cell);
                (void)table.GetString(cell, cell);
                (void)table[cell].GetString(cell);
            }
        }
    }
    return 0;
}
