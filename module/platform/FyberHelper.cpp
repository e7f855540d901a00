/*
 * Builds the one shared gate with plain new, since std::make_shared cannot reach the private
 * constructor.
 */
#include "module/platform/FyberHelper.h"

std::shared_ptr<FyberHelper> FyberHelper::sharedHelper()
{
    static const std::shared_ptr<FyberHelper> instance(new FyberHelper());
    return instance;
}
