// Part of the test programs that load the module as the host does: before anything runs, the service
// addresses the module reads from the environment name a loopback port that refuses, so no request
// reaches the built-in port.

#include "tests/support/RefusingPort.h"

namespace {

const bool refused = [] {
    support::refuseServicesByEnvironment();
    return true;
}();

} // namespace
