#pragma once

#include <memory>

// Counts the bells the X server rings, heard from a connection of its own as a desktop
// hears them (XKB BellNotify events), not from anything the program says about itself.
// Only on X11; isValid() is false elsewhere.
class BellCounter
{
public:
    BellCounter();
    ~BellCounter();
    BellCounter(const BellCounter&) = delete;
    BellCounter& operator=(const BellCounter&) = delete;

    bool isValid() const;

    // The bells rung since the counter was made, up to everything the program has asked
    // of the server so far.
    int count();

private:
    struct Connections;
    std::unique_ptr<Connections> x_;
    int bells_ = 0;
};
