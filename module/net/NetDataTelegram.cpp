/*
 * Numbers telegrams from one counter shared by construction and renewal, starting at 1.
 */
#include "module/net/NetDataTelegram.h"

namespace {

int nextMessageId()
{
    static int counter = 0;
    return ++counter;
}

} // namespace

NetDataTelegram::NetDataTelegram() : mid(nextMessageId())
{
}

void NetDataTelegram::updeteMid()
{
    mid = nextMessageId();
}
