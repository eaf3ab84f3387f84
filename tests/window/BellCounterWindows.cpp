#include "BellCounter.h"

// Windows rings its bell (MessageBeep) where no test can hear it; the tests count the
// entry's own beeped() signal there.
struct BellCounter::Connections
{
};

BellCounter::BellCounter() = default;
BellCounter::~BellCounter() = default;

bool BellCounter::isValid() const
{
    return false;
}

int BellCounter::count()
{
    return bells_;
}
