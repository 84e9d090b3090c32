#pragma once
// Sockets on loopback for the test peers.

namespace oe::test {

// A listening TCP socket on 127.0.0.1 at a free port; answers the socket
// and puts the port into *port.
int ListenOnLoopback(int backlog, int* port);
// A port that was free a moment ago (for a peer that binds it itself).
int FreeLoopbackPort();

} // namespace oe::test
