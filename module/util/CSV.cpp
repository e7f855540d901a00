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
    _headerRow = 0;
    _keyColumn = 0;
}

void CSV::parseBuffer()
{
    scan(false);
    _cells.assign(_rowStarts.back(), nullptr);
    _lines.clear();
    _lines.reserve(_rowCount);
    for (unsigned int row = 0; row < _rowCount; ++row)
        _lines.emplace_back(this, static_cast<int>(row));
    scan(true);
}

void CSV::scan(bool cut)
{
    // The text ends at its first zero byte; `write` trails `read`, so cutting in place is safe.
    const size_t end = std::strlen(_text);
    size_t read = 0;
    size_t write = 0;
    size_t cellStart = 0;
    size_t nextCellStart = 0;
    unsigned int row = 0;
    unsigned int column = 0;
    bool quoted = false;
    bool stopped = false;
    unsigned int rows = 0;
    unsigned int widest = 0;
    unsigned int cells = 0;
    if (!cut)
        _rowStarts.assign(1, 0);

    auto endCell = [&] {
        if (cut) {
            if (row >= _rowCount || column >= _rowStarts[row + 1] - _rowStarts[row]) {
                stopped = true; // only the unfinished last row of a text ending in a separator
                return;
            }
            _text[write++] = '\0';
            _cells[_rowStarts[row] + column] = _text + cellStart;
            cellStart = write;
        }
        ++column;
    };
    auto endRow = [&] {
        if (column > widest)
            widest = column;
        cells += column;
        if (!cut)
            _rowStarts.push_back(cells);
        ++rows;
        ++row;
        column = 0;
    };

    while (read < end && !stopped) {
        const char ch = _text[read];
        if (quoted) {
            if (ch == '"') {
                if (read + 1 < end && _text[read + 1] == '"') {
                    if (cut)
                        _text[write++] = '"';
                    read += 2;
                } else {
                    quoted = false;
                    ++read;
                }
                continue;
            }
            if (cut)
                _text[write++] = ch;
            ++read;
            continue;
        }
        if (ch == '"') {
            quoted = true;
            ++read;
        } else if (ch == _separator) {
            endCell();
            nextCellStart = ++read;
        } else if (endsRow(ch)) {
            endCell();
            if (stopped)
                break;
            endRow();
            ++read;
            if (read < end && endsRow(_text[read]))
                ++read;
            nextCellStart = read;
        } else {
            if (cut)
                _text[write++] = ch;
            ++read;
        }
    }
    if (!stopped && nextCellStart != end) {
        endCell();
        if (!stopped)
            endRow();
    }
    if (!cut) {
        _rowCount = rows;
        _columnCount = widest;
        if (quoted)
            qv::log("a CSV table ends inside a quoted cell: cut off?");
    }
}

const char* CSV::cell(int row, int column) const
{
    if (row < 0 || column < 0 || static_cast<unsigned int>(row) >= _rowCount)
        return nullptr;
    const unsigned int length = _rowStarts[row + 1] - _rowStarts[row];
    return static_cast<unsigned int>(column) < length ? _cells[_rowStarts[row] + column] : nullptr;
}

const char* CSV::GetString(int row, int column) const
{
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
    for (unsigned int column = 0; column < _columnCount; ++column) {
        const char* header = cell(static_cast<int>(_headerRow), static_cast<int>(column));
        if (header && std::strcmp(header, columnName) == 0)
            return static_cast<int>(column);
    }
    return -1;
}

const char* CSV::GetString(int row, const char* columnName) const
{
    const char* text = cell(row, columnNamed(columnName));
    return text ? text : kEmpty;
}

const CSV::TableLine& CSV::operator[](const char* key) const
{
    if (!key)
        return _nullLine;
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
    value = static_cast<T>(number);
    return true;
}

bool CSV::Char(int row, int column, char& value) const
{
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
