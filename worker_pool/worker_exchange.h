#pragma once
// One request sent to a worker and its answer read back, within a deadline. What a worker sends is
// untrusted (it may have crashed halfway, or its reader may have been taken over by a crafted
// file): nothing it sends is believed before it is checked.
#include "storage/read_deadline.h"
#include "worker_pool/child_process.h"
#include "worker_pool/worker_protocol.h"

namespace quorvane {

// `worker`'s answer to `request`, by `deadline`. Raises EStorageError: kTimedOut ("took too long to
// read") when no whole answer came by then, kReaderStopped ("the reader stopped (signal N)", "(exit
// status N)", "(a wrong answer)") when the worker ended or sent what is no answer; the worker must
// then be ended.
TPdfAnswer Exchange(TChildProcess& worker, const TWorkerRequest& request, TReadClock::time_point deadline);

}  // namespace quorvane
