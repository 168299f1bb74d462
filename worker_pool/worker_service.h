#pragma once
// The worker's side of the channel: it reads requests and writes answers until the program closes
// its side.
#include <functional>

#include "worker_pool/worker_protocol.h"

namespace quorvane {

using TRequestHandler = std::function<TPdfAnswer(const TWorkerRequest&)>;

// Answers every request on the channel with `handler`, in order, until the channel closes (exit
// status 0) or brings what is no request (status 2). An allocation that fails ends the worker
// (abort): the pool takes that as a reader that stopped, and starts another.
int ServeRequests(const TRequestHandler& handler);

}  // namespace quorvane
