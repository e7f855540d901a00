#pragma once
// A small class with every kind of read and write the member check must tell apart.
#include <functional>
#include <string>
#include <vector>

namespace fx {

struct Point {
    int x = 0;
    int y = 0;
    int z = 0;
};

struct Row {
    int viaPointer = 0; // reached only through the table of member pointers
    int plain = 0;
};

class Counter {
public:
    explicit Counter(int start);
    void step(bool left, int amount);
    int report() const;
    int onlyTestsAsk() const { return askedByTestsOnly_; }
    std::vector<int>& items() { return items_; }

private:
    int setOnly_ = 0;          // written, never read
    int readOnly_ = 7;         // read, never written beyond its default
    int fromConstant_;         // set by the constructor from a constant: a default
    int fromArgument_;         // set by the constructor from its argument: a write
    int hits_ = 0;             // only ++
    int total_ = 0;            // only +=
    int left_ = 0;             // written through a conditional, read in report()
    int right_ = 0;
    int condOnly_ = 0;         // written through a conditional, never read
    int condOther_ = 0;
    int viaReference_ = 0;     // written through a local reference, never read
    int viaPointerVar_ = 0;    // written through a local pointer, never read
    int capturedRead_ = 0;     // read by a lambda's init-capture, written in step()
    bool lambdaWrites_ = false; // written inside a lambda, read in report()
    int askedByTestsOnly_ = 0; // written in step(); read only by a getter that nothing in the tree calls
    std::vector<int> pushedOnly_; // push_back only
    std::vector<int> sizedOnly_;  // size() only
    std::vector<int> items_;      // handed out by reference: written by one caller, read by another
    Point point_;
    std::string name_;         // assigned, then read through c_str()
    std::function<void()> done_;
    int cells_[2] = {};       // written element by element, never read
    char buffer_[4] = {};     // filled through the pointer it decays to, read in report()
    Point* target_ = nullptr; // set in step(), passed on as a pointer in report()
    int kept_ = 0;            // its address kept in a struct that step() writes through
};

int rowSum(const Row& row);

// A template's brace initialiser has no type until the template is used: the type it makes names the members.
template <typename T> struct Box {
    struct Item {
        T held;
    };
    Item* make(T value) { return new Item{value}; }
};

} // namespace fx
