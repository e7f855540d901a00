#pragma once
// A class whose writer exists only in a build with the overlay option on.

namespace fx {

class Overlay {
public:
    int tuned() const;
    void tune(int value);

private:
    int tuned_ = 0;
    int neverUsed_ = 0;
};

} // namespace fx
