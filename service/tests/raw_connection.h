#pragma once

#include <string>

// Byte-level access to the service, for requests an HTTP client library refuses to send.

// Sends `bytes` over a TLS connection (certificate not checked) and returns what the
// service answered up to the end of the answer's headers; empty when nothing came back.
std::string exchangeOverTls(int port, const std::string& bytes);

// A plain TCP connection to the port on the loopback address, with 5 s send and receive
// time-outs; -1 when it cannot be made.
int connectLoopback(int port);

// Sends `bytes` over plain TCP to the TLS port and hangs up; the service must shrug it off.
void sendPlainBytes(int port, const std::string& bytes);
