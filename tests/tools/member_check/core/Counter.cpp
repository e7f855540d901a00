/*
 * Touches the fields of Counter and Row in many different ways, as input for a check that tells
 * reads from writes. step() writes through conditionals, references, pointers, lambdas and
 * helpers, while report() and rowSum() read only some of the fields back. An access added or
 * removed here changes what there is to find.
 */
#include "core/Counter.h"
#include "core/Table.h"

namespace fx {

namespace {
int Row::*const kColumns[] = {&Row::viaPointer};

void fill(char* into, int amount) { into[0] = static_cast<char>(amount); }
int nudge(Point* point) { return point ? point->x : 0; }

struct Slot {
    int* into;
};
}

Counter::Counter(int start)
    : fromConstant_(3), fromArgument_(start)
{
}

void Counter::step(bool left, int amount)
{
    setOnly_ = amount;
    ++hits_;
    total_ += amount;
    (left ? left_ : right_) = amount;
    (left ? condOnly_ : condOther_) = amount;
    int& reference = viaReference_;
    reference = amount;
    int* pointer = &viaPointerVar_;
    *pointer = amount;
    capturedRead_ = amount;
    auto read = [copy = capturedRead_]() { return copy; };
    auto write = [this]() { lambdaWrites_ = true; };
    write();
    askedByTestsOnly_ = read();
    pushedOnly_.push_back(amount);
    point_ = Point{amount, amount, amount};
    name_ = "counter";
    done_ = [] {};
    cells_[0] = amount;
    fill(buffer_, amount);
    target_ = &point_;
    Slot slot{&kept_};
    *slot.into = amount;
}

int Counter::report() const
{
    int sum = readOnly_ + fromConstant_ + fromArgument_ + left_ + right_ + condOther_;
    sum += static_cast<int>(sizedOnly_.size()) + point_.x + point_.y + point_.z;
    // done_ is empty until step() has run, and calling an empty std::function throws; the flag is
    // set in the same step().
    if (lambdaWrites_)
        done_();
    return sum + static_cast<int>(name_.c_str()[0]) + buffer_[1] + nudge(target_);
}

int rowSum(const Row& row)
{
    int sum = row.plain;
    for (int Row::*column : kColumns)
        sum += row.*column;
    return sum;
}

} // namespace fx
