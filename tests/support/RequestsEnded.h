#pragma once
// Waiting for the backend client's work to end, in place of a sleep before a "nothing happened"
// check or before a test tears its objects down.
class QObject;

namespace quenmora::test {

// Runs the event loop until the backend client (the one in the dependency container when none is
// given) has no request open: each request it sent has its answer read and handed on, together
// with the requests those answers started in turn, through the worker thread or a later turn of
// the loop. False when a request is still open (or the worker still busy) after timeoutMs.
bool requestsEnded(const QObject *client = nullptr, int timeoutMs = 10000);

// Runs the event loop until the client has no request open, whatever the worker thread is doing:
// for a test that holds the worker while the answers come in.
bool answersIn(const QObject *client = nullptr, int timeoutMs = 10000);

}  // namespace quenmora::test
