#pragma once
// Uses that name a member without a member expression (structured bindings), and member expressions that are no
// use in play (a static_assert, offsetof).
#include <string>

namespace fx {

struct Span {
    int from = 0; // read only through a structured binding's copy
    int to = 0;   // written only through a structured binding by reference
};

struct Step {
    int at = 0; // set by the table, never read
    int by = 0; // read through a range for's binding by const reference
};

struct Layout {
    int asserted = 0; // named only in a static_assert
    int placed = 0;   // named only in offsetof
};

struct Base {
    int shared = 0; // written in Base, read through a Derived
    void share(int value);
};

struct Derived : Base {
};

class Shapes {
public:
    int run(int value);

private:
    Span span_;         // bound by value and by reference: read and written
    Span spans_[2];     // written through a range for's binding by reference, never read
    int swappedA_ = 0;  // std::swap takes both by reference: read and written
    int swappedB_ = 0;
    std::string moved_; // moved from: read, and left empty
    std::string into_;
    int generic_ = 0;   // read only by a generic lambda, never written
    int captured_ = 0;  // written only through a lambda's [&held = captured_]
    Derived derived_;
};

} // namespace fx
