/*
 * Cuts a text into zero-terminated cells inside its own buffer and looks them up by position, key
 * or column name. Load and parse both clear the table, set the buffer and call parseBuffer, which
 * scans twice: first to count rows and cells, then to cut and fill the pointers by those counts.
 * Lookups go through cell(), which checks the bounds, and searches by text compare cells one after
 * another. Cell pointers lead into the buffer, so those of a loaded file end with the next Load,
 * parse or Clear.
 */
#include "module/util/CSV.h"

#include "engine/platform/FileUtils.h"
#include "module/util/QVLog.h"

#include <cstdlib>
#include <cstring>

namespace {

bool endsRow(char ch)
{
    return ch == '\n' || ch == '\r' || ch == ';';
}

// Static storage, so this answer stays valid whatever happens to the table.
const char kEmpty[] = "";

} // namespace

const char* CSV::TableLine::GetString(const char* columnName) const
{
    return _table->GetString(_row, columnName);
}

CSV::CSV() = default;

CSV::~CSV()
{
    Clear();
}

bool CSV::Load(const std::string& fileName)
{
    Clear();
    bool found = false;
    std::string content = engine::FileUtils::instance().getStringFromFile(fileName, &found);
    if (!found || content.empty() || content[0] == '\0') {
        qv::log("CSV table %s is missing or empty", fileName.c_str());
        return false;
    }
    _fileName = fileName;
    _ownedText = std::move(content); // std::string keeps a terminating zero after the bytes
    _text = _ownedText.data();
    _ownsBuffer = true;
    parseBuffer();
    return true;
}

bool CSV::parse(char* text)
{
    Clear();
    if (!text || text[0] == '\0')
        return false;
    _text = text;
    _ownsBuffer = false;
    parseBuffer();
    return true;
}

void CSV::Clear()
{
    // Swapping with a fresh string gives the memory back, which clear() need not do. With a
    // caller's buffer there is nothing here to free.
    if (_ownsBuffer)
        std::string().swap(_ownedText);
    _text = nullptr;
    _ownsBuffer = true;
    _cells.clear();
    _rowStarts.clear();
    _lines.clear();
    _nullLine = TableLine(this, -1);
    _rowCount = 0;
    _columnCount = 0;
    _separator = ',';
    // Load and parse pass through here, so a header row must be set after them, not before.
    _headerRow = 0;
    _keyColumn = 0;
}

void CSV::parseBuffer()
{
    // Must run first: it changes no text, but the sizes below and the bounds checks of the cutting
    // scan rest on its counts.
    scan(false);
    _cells.assign(_rowStarts.back(), nullptr);
    _lines.clear();
    _lines.reserve(_rowCount);
    // The index in _lines equals the row. operator[] hands out references to these entries, so
    // they last only until the next Clear.
    for (unsigned int row = 0; row < _rowCount; ++row)
        _lines.emplace_back(this, static_cast<int>(row));
    scan(true);
}

/// The state of one scan. `write` trails `read`, so cutting in place is safe.
struct CSV::Scan {
    CSV& table;
    const bool cut;
    /// The text ends at its first zero byte.
    const size_t end;
    size_t read = 0;
    size_t write = 0;
    // cellStart is a position on the write side and nextCellStart one on the read side. They drift
    // apart once quotes are dropped or a pair of break characters is skipped.
    size_t cellStart = 0;
    size_t nextCellStart = 0;
    unsigned int row = 0;
    unsigned int column = 0;
    bool quoted = false;
    bool stopped = false;
    unsigned int widest = 0;
    unsigned int cells = 0;

    void copy(char ch)
    {
        if (cut)
            table._text[write++] = ch;
    }

    void endCell()
    {
        if (cut) {
            const auto& starts = table._rowStarts;
            // The row is checked first, because starts[row + 1] exists only for counted rows. A
            // row is not counted when the text ends right after a separator: "a\nb," counts one
            // row, so b arrives here as row 1 and ends the scan.
            if (row >= table._rowCount || column >= starts[row + 1] - starts[row]) {
                stopped = true; // only the unfinished last row of a text ending in a separator
                return;
            }
            // Takes the place of the separator or break just read, or of the text's own final zero
            // after the last cell, so it never overwrites unread text.
            table._text[write++] = '\0';
            table._cells[starts[row] + column] = table._text + cellStart;
            cellStart = write;
        }
        ++column;
    }

    void endRow()
    {
        if (column > widest)
            widest = column;
        cells += column;
        // Rows of 3 and 2 cells give the starts 0, 3, 5. The last entry is the total that sizes
        // _cells.
        if (!cut)
            table._rowStarts.push_back(cells);
        ++row;
        column = 0;
    }

    /// Inside quotes a doubled quote is one quote character and a single one closes the quotes.
    void quotedChar(char ch)
    {
        if (ch != '"') {
            // Separators, line breaks and semicolons are plain text inside quotes.
            copy(ch);
            ++read;
        } else if (read + 1 < end && table._text[read + 1] == '"') {
            copy('"');
            read += 2;
        } else {
            quoted = false;
            ++read;
        }
    }

    /// A row ends at a line break (a pair of break characters counts once) or a semicolon.
    void breakRow()
    {
        endCell();
        if (stopped)
            return;
        endRow();
        ++read;
        // Any two break characters count as a pair, not just "\r\n", so "a\n\nb" has two rows,
        // while a third break would add a row with one empty cell.
        if (read < end && endsRow(table._text[read]))
            ++read;
        nextCellStart = read;
    }

    void run()
    {
        while (read < end && !stopped) {
            const char ch = table._text[read];
            if (quoted) {
                quotedChar(ch);
            } else if (ch == '"') {
                // Quotes may open in the middle of a cell and are not copied themselves: ab"c,d"e
                // reads as abc,de.
                quoted = true;
                ++read;
            } else if (ch == table._separator) {
                endCell();
                nextCellStart = ++read;
            } else if (endsRow(ch)) {
                breakRow();
            } else {
                copy(ch);
                ++read;
            }
        }
        // A last row without a line break.
        if (!stopped && nextCellStart != end) {
            endCell();
            if (!stopped)
                endRow();
        }
    }
};

void CSV::scan(bool cut)
{
    if (!cut)
        _rowStarts.assign(1, 0);
    // The length is measured before this pass cuts anything, and the counting pass writes nothing,
    // so both passes see the same end.
    Scan pass{*this, cut, std::strlen(_text)};
    pass.run();
    if (!cut) {
        _rowCount = pass.row;
        _columnCount = pass.widest;
        // Only logged; the text up to the end still becomes the last cell.
        if (pass.quoted)
            qv::log("a CSV table ends inside a quoted cell: cut off?");
    }
}

const char* CSV::cell(int row, int column) const
{
    if (row < 0 || column < 0 || static_cast<unsigned int>(row) >= _rowCount)
        return nullptr;
    // _rowStarts has one entry more than there are rows, so the last row has an end too.
    const unsigned int length = _rowStarts[row + 1] - _rowStarts[row];
    return static_cast<unsigned int>(column) < length ? _cells[_rowStarts[row] + column] : nullptr;
}

const char* CSV::GetString(int row, int column) const
{
    // Columns are measured against the widest row here. In a table 5 wide, column 4 of a row with
    // 2 cells gives an empty string and column 5 gives null.
    if (row < 0 || column < 0 || static_cast<unsigned int>(row) >= _rowCount
        || static_cast<unsigned int>(column) >= _columnCount)
        return nullptr;
    const char* text = cell(row, column);
    return text ? text : kEmpty;
}

int CSV::columnNamed(const char* columnName) const
{
    if (!columnName || _headerRow >= _rowCount)
        return -1;
    // A header row shorter than the widest row gives null cells, which are skipped. Of two equal
    // names the first wins.
    for (unsigned int column = 0; column < _columnCount; ++column) {
        const char* header = cell(static_cast<int>(_headerRow), static_cast<int>(column));
        if (header && std::strcmp(header, columnName) == 0)
            return static_cast<int>(column);
    }
    return -1;
}

const char* CSV::GetString(int row, const char* columnName) const
{
    // An unknown column arrives as -1, which cell() answers with null.
    const char* text = cell(row, columnNamed(columnName));
    return text ? text : kEmpty;
}

const CSV::TableLine& CSV::operator[](const char* key) const
{
    if (!key)
        return _nullLine;
    // The header row is searched like any other, so its own first cell works as a key and finds
    // it.
    for (const TableLine& line : _lines) {
        const char* text = cell(line.getRow(), static_cast<int>(_keyColumn));
        if (text && std::strcmp(text, key) == 0)
            return line;
    }
    return _nullLine;
}

const char* CSV::GetString(const char* key, const char* columnName) const
{
    const TableLine& line = (*this)[key];
    return line.isNull() ? kEmpty : GetString(line.getRow(), columnName);
}

bool CSV::FindPosByString(const char* text, int& row, int& column) const
{
    if (!text)
        return false;
    for (unsigned int r = 0; r < _rowCount; ++r) {
        for (unsigned int c = 0; c < _columnCount; ++c) {
            const char* found = cell(static_cast<int>(r), static_cast<int>(c));
            if (found && std::strcmp(found, text) == 0) {
                // Written only on a match, so the caller's values survive a failed search.
                row = static_cast<int>(r);
                column = static_cast<int>(c);
                return true;
            }
        }
    }
    return false;
}

int CSV::FindLineByString(const char* text) const
{
    int row = -1, column = -1;
    return FindPosByString(text, row, column) ? row : -1;
}

int CSV::FindColByString(const char* text) const
{
    int row = -1, column = -1;
    return FindPosByString(text, row, column) ? column : -1;
}

bool CSV::readLong(int row, int column, long& value) const
{
    const char* text = cell(row, column);
    if (!text)
        return false;
    // Stops at the first character that is not part of the number: "12abc" gives 12. An empty or
    // wordy cell gives 0 and still counts as read.
    value = std::strtol(text, nullptr, 10);
    return true;
}

// Reads the cell as a long and narrows it to the caller's type.
template <typename T>
static bool readNarrowed(const CSV& table, int row, int column, T& value)
{
    long number = 0;
    if (!table.Long(row, column, number))
        return false;
    // Values outside the target type are not rejected: 300 read through Byte becomes 44.
    value = static_cast<T>(number);
    return true;
}

bool CSV::Char(int row, int column, char& value) const
{
    // Reads a number, not a character: the cell "65" gives the char of value 65, and "A" gives 0.
    return readNarrowed(*this, row, column, value);
}

bool CSV::Byte(int row, int column, uint8_t& value) const
{
    return readNarrowed(*this, row, column, value);
}

bool CSV::Short(int row, int column, int16_t& value) const
{
    return readNarrowed(*this, row, column, value);
}

bool CSV::Word(int row, int column, uint16_t& value) const
{
    return readNarrowed(*this, row, column, value);
}

bool CSV::Int(int row, int column, int& value) const
{
    return readNarrowed(*this, row, column, value);
}

bool CSV::UInt(int row, int column, unsigned int& value) const
{
    return readNarrowed(*this, row, column, value);
}

bool CSV::Long(int row, int column, long& value) const
{
    return readLong(row, column, value);
}

bool CSV::DWord(int row, int column, uint32_t& value) const
{
    return readNarrowed(*this, row, column, value);
}

bool CSV::Float(int row, int column, float& value) const
{
    const char* text = cell(row, column);
    if (!text)
        return false;
    // Like strtol, this gives 0 for a cell without a number. The decimal point it accepts follows
    // the C locale.
    value = std::strtof(text, nullptr);
    return true;
}

bool CSV::Double(int row, int column, double& value) const
{
    const char* text = cell(row, column);
    if (!text)
        return false;
    value = std::strtod(text, nullptr);
    return true;
}
