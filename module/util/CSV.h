#pragma once
// Comma-separated tables from asset files or server texts, cut into cells in place.

#include <cstdint>
#include <string>
#include <vector>

/// A table of text cells with lookups by index, by key (first column) and by column name (first row).
/// Cells are cut out of one text buffer: no per-cell allocation. Only the cells present are kept, row
/// by row, so a table never takes more pointers than its text has characters.
class CSV {
public:
    /// One row of a table; a row of -1 is the null line answered for a key that is not found.
    class TableLine {
    public:
        TableLine(const CSV* table, int row) : _table(table), _row(row) {}
        /// The row index, -1 for the null line.
        int getRow() const { return _row; }
        /// True for the null line.
        bool isNull() const { return _row < 0; }
        /// The cell of this row in the named column; an empty string when there is none.
        const char* GetString(const char* columnName) const;

    private:
        const CSV* _table;
        int _row;
    };

    /// The text of one cell, as callers keep it from a GetString result.
    class TableItem {
    public:
        explicit TableItem(const char* text) : _text(text ? text : "") {}
        const char* getText() const { return _text; }

    private:
        const char* _text;
    };

    /// An empty table with a comma as separator.
    CSV();
    ~CSV();
    CSV(const CSV&) = delete;
    CSV& operator=(const CSV&) = delete;

    /// Reads and parses an asset file; false (and an empty table) when it is missing, empty or starts with a zero byte.
    bool Load(const std::string& fileName);
    /// Parses the caller's zero-terminated text in place (the text is changed and must outlive the table); false when empty.
    bool parse(char* text);
    /// Empties the table and restores the defaults.
    void Clear();

    /// Number of rows.
    unsigned int rowCount() const { return _rowCount; }
    /// The row whose cells name the columns for lookups by column name (row 0 unless set; Load and Clear reset it).
    void setHeaderRow(unsigned int row) { _headerRow = row; }
    /// Number of cells of the widest row.
    unsigned int columnCount() const { return _columnCount; }

    /// The cell text; null when row or column is out of range, an empty string for a cell missing in a short row.
    const char* GetString(int row, int column) const;
    /// The row's cell in the column whose header cell equals the name; an empty string when there is none.
    const char* GetString(int row, const char* columnName) const;
    /// The cell in the named column of the row whose key cell equals the key; an empty string when there is none.
    const char* GetString(const char* key, const char* columnName) const;
    /// The first row whose key cell equals the key, or the null line.
    const TableLine& operator[](const char* key) const;

    /// The first cell equal to the text, rows first then columns; false when there is none.
    bool FindPosByString(const char* text, int& row, int& column) const;
    /// The row of the first cell equal to the text, or -1.
    int FindLineByString(const char* text) const;
    /// The column of the first cell equal to the text, or -1.
    int FindColByString(const char* text) const;

    // The cell read as a number; false (value untouched) when the cell is missing or out of range.
    bool Char(int row, int column, char& value) const;
    bool Byte(int row, int column, uint8_t& value) const;
    bool Short(int row, int column, int16_t& value) const;
    bool Word(int row, int column, uint16_t& value) const;
    bool Int(int row, int column, int& value) const;
    bool UInt(int row, int column, unsigned int& value) const;
    bool Long(int row, int column, long& value) const;
    bool DWord(int row, int column, uint32_t& value) const;
    bool Float(int row, int column, float& value) const;
    bool Double(int row, int column, double& value) const;

private:
    /// Counts rows and columns, then cuts the cells.
    void parseBuffer();
    struct Scan;
    /// One scan of the buffer; without `cut` it only counts, with it it writes the cells in place.
    void scan(bool cut);
    /// The cell, or null when missing or out of range.
    const char* cell(int row, int column) const;
    /// The column whose header cell equals the name, or -1.
    int columnNamed(const char* columnName) const;
    /// The cell read as a long through strtol.
    bool readLong(int row, int column, long& value) const;

    int _separator = ',';
    std::string _fileName;
    char* _text = nullptr;
    std::string _ownedText;
    bool _ownsBuffer = true;
    std::vector<const char*> _cells;       // the cells present, row by row
    std::vector<unsigned int> _rowStarts; // index in _cells of each row's first cell, and the end
    std::vector<TableLine> _lines;
    TableLine _nullLine{this, -1};
    unsigned int _rowCount = 0;
    unsigned int _columnCount = 0;
    unsigned int _headerRow = 0;
    unsigned int _keyColumn = 0;
};
