#pragma once
// Grants the client may send again after a lost reply carry a "grant_id"; a grant id already paid is
// answered again without paying, so a repeated grant pays once.

#include "server/Request.h"

namespace server {

/// Whether the request's "grant_id" was paid before (false without one).
bool grantPaidBefore(RequestContext& context);
/// Records the request's "grant_id" as paid (nothing without one).
void rememberGrant(RequestContext& context);

} // namespace server
