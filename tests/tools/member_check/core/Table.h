#pragma once
// A row type and its table side by side at file scope: the table's initialiser writes the row's member.

struct Cell {
    int value;
};

inline constexpr Cell kCells[] = {{1}, {2}};
